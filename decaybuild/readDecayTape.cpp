// ENDF-6 tape structure and the decay data sections.
#include "decaybuild/readDecayTape.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "decaybuild/decayModes.hpp"

namespace decaybuild {

namespace {

// One section of a material, as found by the structure scan in readDecayTape: the control fields
// of its first line, and the line range that cursorOf turns into a SectionCursor. Until the SEND
// line is seen, end stays equal to begin.
struct Section {
    EndfControl control;
    std::size_t begin = 0; // first data line
    std::size_t end = 0;   // one past the last data line (the SEND line)
};

// The material that the scan of readDecayTape is inside. It is reset to a fresh value at the first
// line of each material.
struct Material {
    int mat = 0;
    std::size_t firstLine = 0;
    std::vector<Section> sections;
    bool open = false; // a section has begun and its SEND line has not been seen
    // Once set, the scan skips every line up to the next MEND line. Only the first problem is kept
    // in problem, because breakMaterial never overwrites it.
    bool broken = false;
    std::string problem;
};

std::string lineMessage(const EndfTape &tape, std::size_t index, std::string_view what) {
    return tape.fileName + ", line " + std::to_string(index + 1) + ": " + std::string(what);
}

bool isBlankLine(std::string_view line) {
    // An empty line counts as blank too, because find_first_not_of then returns npos.
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A line of an ENDF-6 tape ends at column 75 (MT) or at column 80 (a sequence number in 76-80);
// blanks after that are harmless. Any other length means that its fields do not stand in their
// 11-column slots (a copy that lost or gained characters in the line), and reading it by columns
// would take parts of two numbers for one. Returns what is wrong, or an empty text.
std::string columnProblem(std::string_view line) {
    std::size_t length = line.size();
    // Trailing blanks are dropped only down to column 75, so 82 columns ending in two blanks count
    // as 80 and pass. A line of 70 columns is not shortened at all and is reported as ending at
    // column 70.
    while (length > 75 && (line[length - 1] == ' ' || line[length - 1] == '\t'))
        --length;
    if (length == 75 || length == 80) return {};
    if (length < 75)
        return "the line ends at column " + std::to_string(length) +
               ", before its control fields (MAT, MF, MT in columns 67-75) end";
    return "the line is " + std::to_string(length) +
           " columns long, not 75 or 80: its fields are out of their columns";
}

// Sets error to a message about the line at index and returns false.
bool failAt(SectionCursor &cursor, std::size_t index, const std::string &what, std::string &error) {
    // The cursor's next is moved back to index before the message is built from the cursor, so the
    // text names the line where the faulty record began rather than the line where reading
    // stopped.
    cursor.next = index;
    error = endfMessage(cursor, what);
    return false;
}

bool isWhole(double v) {
    // NaN and the infinities fail isfinite before floor is compared, so they are never whole.
    return std::isfinite(v) && v == std::floor(v);
}

// The values a sound evaluation can hold. The largest absolute intensity in ENDF/B-VII.1 is 27
// conversion electrons per decay (Hf-177m); a hundred leaves room without letting a damaged
// field through.
constexpr double MaxIntensity = 100.0; // per decay
constexpr double MaxEnergy_eV = 1e10;
// A half-life of exactly 0 is not held to these bounds: readDecaySection lets it through before
// the range check.
constexpr double MinHalfLife_s = 1e-30;
constexpr double MaxHalfLife_s = 1e40;
// The index holds atomic masses up to 1000 g/mol, about 990 neutron masses; the heaviest
// nuclides weigh about 300.
constexpr double MaxAtomicWeightRatio = 990.0;
constexpr double MaxNubar = 100.0; // neutrons per fission
// Branching ratios given to 5 or 6 digits may sum a little above 1; the programs allow as much.
constexpr double MaxBranchingExcess = 1e-3;

bool within(double v, double low, double high) {
    // Both bounds are inclusive: within(0, 0, 1E10) holds.
    return v >= low && v <= high; // false for NaN
}

bool isEnergy(double v) {
    return within(v, 0.0, MaxEnergy_eV);
}

// A decay type: the steps of a decay (digits 1 to 7), or 10, unknown.
bool isDecayType(double rtyp) {
    // RTYP 10 is accepted as it stands; any other value must give modeSteps a non-empty result.
    return rtyp == 10.0 || !modeSteps(rtyp).empty();
}

std::string numberText(double v) {
    char buffer[32];
    // %.6G keeps six significant digits, drops trailing zeros and switches to an exponent for
    // large or small values: 1E10 prints as "1E+10", and 0.5 prints as "0.5". 32 characters hold
    // any double in this form.
    std::snprintf(buffer, sizeof buffer, "%.6G", v);
    return buffer;
}

SectionCursor cursorOf(const EndfTape &tape, const Section &s) {
    // The cursor starts at the section's head record and stops at its SEND line, which no reader
    // consumes.
    SectionCursor c;
    c.tape = &tape;
    c.next = s.begin;
    c.end = s.end;
    c.control = s.control;
    return c;
}

// MF1/MT451: the library and version from the third descriptive text line, columns 5-22
// ("----ENDF/B-VII.1 ..."), with its leading dashes dropped.
bool readDescription(SectionCursor &cursor, DecayEvaluation &e, std::string &error) {
    ContRecord head, c1, c2, c3;
    // The head record and three CONT records come before the descriptive text. NWD, the count of
    // text lines, is N1 of the third CONT.
    if (!readCont(cursor, head, error) || !readCont(cursor, c1, error) ||
        !readCont(cursor, c2, error) || !readCont(cursor, c3, error))
        return false;
    const long long nwd = c3.n1;
    // Each text record takes one line, so an NWD larger than the lines left before SEND cannot be
    // right. The loop is never started with such a count.
    if (nwd < 0 || static_cast<std::size_t>(nwd) > cursor.end - cursor.next)
        return failAt(cursor, cursor.next - 1,
                      "NWD = " + std::to_string(nwd) + " overruns the section", error);
    for (long long k = 0; k < nwd; ++k) {
        std::string_view text;
        if (!readText(cursor, text, error)) return false;
        // Offset 4 with at most 18 characters is columns 5-22. "----ENDF/B-VII.1   " becomes
        // "ENDF/B-VII.1". A text of 4 characters or fewer leaves libraryText unchanged.
        if (k == 2 && text.size() > 4) {
            std::string_view lib = text.substr(4, std::min<std::size_t>(18, text.size() - 4));
            while (!lib.empty() && (lib.front() == '-' || lib.front() == ' '))
                lib.remove_prefix(1);
            while (!lib.empty() && lib.back() == ' ')
                lib.remove_suffix(1);
            e.libraryText = std::string(lib);
        }
    }
    return true; // the dictionary that follows is not needed
}

// MF1/MT452: the mean number of neutrons per fission, as a polynomial in the incident energy
// (LNU = 1; its constant term is the value for spontaneous fission) or as a table (LNU = 2; its
// first value).
bool readNubar(SectionCursor &cursor, DecayEvaluation &e, std::string &error) {
    // Kept so that a bad LNU or nu-bar is reported at the head record, not at the line where
    // reading ended.
    const std::size_t at = cursor.next;
    ContRecord head;
    if (!readCont(cursor, head, error)) return false;
    // L2 of the head record is LNU. With LNU = 1, the coefficients follow as a LIST and the first
    // one is the constant term. With LNU = 2, a TAB1 follows and its first y value is taken.
    if (head.l2 == 1) {
        ListRecord list;
        if (!readList(cursor, list, error)) return false;
        if (list.values.empty()) {
            error = endfMessage(cursor, "nu-bar polynomial without coefficients");
            return false;
        }
        e.nubar = list.values[0];
    } else if (head.l2 == 2) {
        Tab1Record table;
        if (!readTab1(cursor, table, error)) return false;
        e.nubar = table.y[0];
    } else {
        return failAt(cursor, at, "LNU = " + std::to_string(head.l2) + " is neither 1 nor 2",
                      error);
    }
    // Spontaneous fission gives 2 to 4.5 neutrons; the radiation file's energy field carries it.
    if (!within(e.nubar, 0.0, MaxNubar))
        return failAt(cursor, at, "nu-bar " + numberText(e.nubar) + " is not 0 to 100", error);
    // hasNubar is set only after the value has passed the range check, so a rejected value is
    // never flagged as present.
    e.hasNubar = true;
    return true;
}

bool readSpectrum(SectionCursor &cursor, DecaySpectrum &s, std::string &error) {
    const std::size_t at = cursor.next;
    ListRecord head;
    if (!readList(cursor, head, error)) return false;
    // Used for faults in the fields of the spectrum head, which are all reported at its first
    // line.
    const auto failAtHead = [&](const std::string &what) {
        return failAt(cursor, at, what, error);
    };
    // The six values FD, dFD, ERAV, dERAV, FC and dFC are taken by index below, so NPL must be
    // exactly 6.
    if (head.head.n1 != 6)
        return failAtHead("spectrum LIST has NPL = " + std::to_string(head.head.n1) + ", not 6");
    s.stypValue = head.head.c2;
    // The value is checked while it is still a double, so 2.5 is rejected before the cast to int
    // could turn it into 2. STYP 3 is excluded along with anything outside 0 to 10.
    if (!isWhole(s.stypValue) || s.stypValue < 0 || s.stypValue > 10 || s.stypValue == 3)
        return failAtHead("STYP = " + std::to_string(s.stypValue) + " is not a radiation type");
    s.styp = static_cast<int>(s.stypValue);
    // LCON decides which parts follow the head. The discrete lines are read unless LCON is 1, and
    // the continuum table is read unless LCON is 0; with 2, both are read.
    if (head.head.l1 < 0 || head.head.l1 > 2)
        return failAtHead("LCON = " + std::to_string(head.head.l1) + " is not 0, 1 or 2");
    s.lcon = static_cast<int>(head.head.l1);
    const long long ner = head.head.n2;
    if (ner < 0) return failAtHead("NER = " + std::to_string(ner) + " is negative");
    s.fd = head.values[0];
    s.dfd = head.values[1];
    s.erav_eV = head.values[2];
    s.derav_eV = head.values[3];
    s.fc = head.values[4];
    s.dfc = head.values[5];
    if (!isEnergy(s.erav_eV))
        return failAtHead("average energy " + numberText(s.erav_eV) + " eV is not 0 to 1E10 eV");
    if (s.lcon != 1) {
        // A discrete entry takes at least two lines, its LIST head and one line of values, so with
        // 40 lines left NER may be at most 20. This keeps a damaged count from resizing the vector
        // to an enormous size.
        if (static_cast<unsigned long long>(ner) > (cursor.end - cursor.next) / 2)
            return failAtHead("NER = " + std::to_string(ner) + " overruns the section");
        s.lines.resize(static_cast<std::size_t>(ner));
        // One ListRecord is reused for every entry.
        ListRecord entry;
        for (DiscreteLine &line : s.lines) {
            const std::size_t entryAt = cursor.next;
            if (!readList(cursor, entry, error)) return false;
            const long long nt = entry.head.n1;
            // NT from 6 to 12 matches the twelve slots in fields. The loop fills as many slots as
            // the entry holds values, and valueCount records NT.
            if (nt < 6 || nt > 12)
                return failAt(cursor, entryAt,
                              "discrete entry has NT = " + std::to_string(nt) + ", not 6 to 12",
                              error);
            line.energy_eV = entry.head.c1;
            line.dEnergy_eV = entry.head.c2;
            line.valueCount = static_cast<int>(nt);
            // The slots are in the order that the values stand in an ENDF-6 discrete entry.
            double *fields[12] = {&line.rtyp, &line.type,  &line.ri,   &line.dri,
                                  &line.ris,  &line.dris,  &line.ricc, &line.dricc,
                                  &line.rick, &line.drick, &line.ricl, &line.dricl};
            for (std::size_t k = 0; k < entry.values.size(); ++k)
                *fields[k] = entry.values[k];
            const auto failAtEntry = [&](const std::string &what) {
                return failAt(cursor, entryAt, what, error);
            };
            if (!isEnergy(line.energy_eV))
                return failAtEntry("line energy " + numberText(line.energy_eV) +
                                   " eV is not 0 to 1E10 eV");
            if (!isWhole(line.type) || !within(line.type, 0.0, 3.0))
                return failAtEntry("TYPE = " + numberText(line.type) + " is not 0, 1, 2 or 3");
            // RTYP 0 passes, because a line need not name the decay type it comes from.
            if (line.rtyp != 0.0 && !isDecayType(line.rtyp))
                return failAtEntry("RTYP = " + numberText(line.rtyp) + " is not a decay type");
            // RI and RIS are relative, and FD scales them to per decay: FD 0.01 with RI 100 gives
            // 1 per decay. A negative or NaN product fails too.
            if (!within(line.ri * s.fd, 0.0, MaxIntensity) ||
                !within(line.ris * s.fd, 0.0, MaxIntensity))
                return failAtEntry("intensity times FD is not 0 to 100 per decay");
        }
    }
    // The continuum TAB1 follows the discrete entries. Its C1 is taken as RTYP and its L2 as the
    // covariance flag.
    if (s.lcon != 0) {
        Tab1Record table;
        if (!readTab1(cursor, table, error)) return false;
        s.hasContinuum = true;
        ContinuousSpectrum &c = s.continuum;
        c.rtyp = table.head.c1;
        c.covarianceFlag = static_cast<int>(table.head.l2);
        c.rangeEnd = std::move(table.rangeEnd);
        c.law = std::move(table.law);
        c.energy_eV = std::move(table.x);
        c.probability = std::move(table.y);
        for (const double energy : c.energy_eV)
            if (!isEnergy(energy))
                return failAt(cursor, at,
                              "continuum energy " + numberText(energy) + " eV is not 0 to 1E10 eV",
                              error);
        // A nonzero covariance flag means that one more LIST follows. Its L2 and its values are
        // stored without any check.
        if (c.covarianceFlag != 0) {
            ListRecord cov;
            if (!readList(cursor, cov, error)) return false;
            c.covarianceLB = cov.head.l2;
            c.covariance = std::move(cov.values);
        }
    }
    return true;
}

} // namespace

bool readDecaySection(SectionCursor &cursor, DecayEvaluation &e, std::string &error) noexcept {
    const std::size_t headAt = cursor.next;
    // One-based, like the line numbers in messages.
    e.firstLine = static_cast<long long>(headAt) + 1;
    ContRecord head;
    if (!readCont(cursor, head, error)) return false;
    e.za = head.c1;
    e.awr = head.c2;
    e.lis = static_cast<int>(head.l1);
    e.liso = static_cast<int>(head.l2);
    e.nst = static_cast<int>(head.n1);
    const long long nsp = head.n2;
    // ZA is 1000 Z + A, so every real nuclide lies below 200000. NST may only be 0 or 1.
    if (!isWhole(e.za) || e.za < 1 || e.za >= 200000 || !within(e.awr, 0.0, MaxAtomicWeightRatio) ||
        e.liso < 0 || e.lis < 0 || nsp < 0 || (e.nst != 0 && e.nst != 1))
        return failAt(cursor, headAt, "HEAD record is not valid (ZA, AWR, LIS, LISO, NST, NSP)",
                      error);
    ListRecord list;
    std::size_t at = cursor.next;
    if (!readList(cursor, list, error)) return false;
    // NC2 counts pairs of average energy and uncertainty, so it must be even and at least 2.
    if (list.head.n1 < 2 || list.head.n1 % 2 != 0)
        return failAt(cursor, at,
                      "average energies: NC2 = " + std::to_string(list.head.n1) +
                          " is not an even count",
                      error);
    e.halfLife_s = list.head.c1;
    e.dHalfLife_s = list.head.c2;
    e.averageEnergies_eV = std::move(list.values);
    if (e.halfLife_s != 0.0 && !within(e.halfLife_s, MinHalfLife_s, MaxHalfLife_s))
        return failAt(cursor, at,
                      "half-life " + numberText(e.halfLife_s) + " s is not 1E-30 to 1E40 s", error);
    // The step of 2 checks only the energies. The uncertainties at the odd positions are stored
    // unchecked.
    for (std::size_t k = 0; k < e.averageEnergies_eV.size(); k += 2)
        if (!isEnergy(e.averageEnergies_eV[k]))
            return failAt(cursor, at,
                          "average energy " + numberText(e.averageEnergies_eV[k]) +
                              " eV is not 0 to 1E10 eV",
                          error);
    at = cursor.next;
    if (!readList(cursor, list, error)) return false;
    const long long ndk = list.head.n2;
    // Each decay mode takes six values. Requiring NPL of at least 6 NDK keeps the reads through v
    // inside list.values: NDK 3 needs NPL 18 or more.
    if (ndk < 0 || list.head.n1 < 6 * ndk)
        return failAt(cursor, at,
                      "decay modes: NDK = " + std::to_string(ndk) +
                          " does not match NPL = " + std::to_string(list.head.n1),
                      error);
    e.spin = list.head.c1;
    e.parity = list.head.c2;
    e.modes.resize(static_cast<std::size_t>(ndk));
    for (std::size_t k = 0; k < e.modes.size(); ++k) {
        const double *v = &list.values[6 * k];
        // The six values of a mode fill DecayMode in the order they stand in the list.
        e.modes[k] = DecayMode{v[0], v[1], v[2], v[3], v[4], v[5]};
        if (!isDecayType(e.modes[k].rtyp))
            return failAt(cursor, at,
                          "RTYP = " + numberText(e.modes[k].rtyp) + " is not a decay type", error);
        if (!within(e.modes[k].branching, 0.0, 1.0))
            return failAt(cursor, at,
                          "branching ratio " + numberText(e.modes[k].branching) + " is not 0 to 1",
                          error);
    }
    double branchingSum = 0.0;
    for (const DecayMode &m : e.modes)
        branchingSum += m.branching;
    // Sums that are rounded a little above 1 pass: 0.6 + 0.4005 = 1.0005 is accepted, but 1.002 is
    // rejected.
    if (branchingSum > 1.0 + MaxBranchingExcess)
        return failAt(cursor, at,
                      "branching ratios sum to " + numberText(branchingSum) + ", above 1", error);
    // Each spectrum takes at least one line, so an NSP above the remaining lines cannot fit. The
    // resize below is never given such a count.
    if (static_cast<unsigned long long>(nsp) > cursor.end - cursor.next) {
        error = endfMessage(cursor, "NSP = " + std::to_string(nsp) + " overruns the section");
        return false;
    }
    e.spectra.resize(static_cast<std::size_t>(nsp));
    for (DecaySpectrum &s : e.spectra)
        if (!readSpectrum(cursor, s, error)) return false;
    // Readers never consume the SEND line, so a section whose counts account for all of its lines
    // leaves the cursor exactly at end.
    if (cursor.next != cursor.end) {
        error = endfMessage(cursor, std::to_string(cursor.end - cursor.next) +
                                        " lines follow the last spectrum");
        return false;
    }
    return true;
}

bool holdsEndfSections(const EndfTape &tape) noexcept {
    for (const std::string_view line : tape.lines) {
        EndfControl c;
        // One line that passes the column check, with positive MAT, MF and MT, is enough. The tape
        // identification line has MF 0 and does not count.
        if (columnProblem(line).empty() && readControl(line, c) && c.mat > 0 && c.mf > 0 &&
            c.mt > 0)
            return true;
    }
    return false;
}

int readDecayTape(const EndfTape &tape, std::vector<DecayEvaluation> &evaluations,
                  std::vector<std::string> &problems) noexcept {
    int leftOut = 0;
    const std::vector<std::string_view> &lines = tape.lines;
    std::size_t n = lines.size();
    // Trailing blank lines would fail the column check and break the last material, so they are
    // cut off before the scan.
    while (n > 0 && isBlankLine(lines[n - 1]))
        --n;

    Material m;
    bool inMaterial = false;
    // Called at MEND, at a TEND inside a material, and at the end of the file. A section that is
    // still open at that point never got its SEND line. The m.sections.back() below is reached
    // only when open is set, so a section exists.
    auto finish = [&](std::size_t endIndex) {
        inMaterial = false;
        if (!m.broken && m.open) {
            m.broken = true;
            m.problem =
                lineMessage(tape, endIndex,
                            "section MF " + std::to_string(m.sections.back().control.mf) + " MT " +
                                std::to_string(m.sections.back().control.mt) + " has no SEND line");
        }
        if (m.broken) {
            problems.push_back(m.problem);
            ++leftOut;
            return;
        }
        DecayEvaluation e;
        e.fileName = tape.fileName;
        e.mat = m.mat;
        bool haveDecay = false;
        std::string error;
        // Sections are read in tape order, and sections other than MF1/MT451, MF1/MT452 and
        // MF8/MT457 are passed over. The first failure leaves the whole material out, and no
        // partial evaluation is kept.
        for (const Section &s : m.sections) {
            SectionCursor cursor = cursorOf(tape, s);
            bool ok = true;
            if (s.control.mf == 1 && s.control.mt == 451) {
                ok = readDescription(cursor, e, error);
            } else if (s.control.mf == 1 && s.control.mt == 452) {
                ok = readNubar(cursor, e, error);
            } else if (s.control.mf == 8 && s.control.mt == 457) {
                ok = readDecaySection(cursor, e, error);
                haveDecay = ok;
            }
            if (!ok) {
                problems.push_back(error);
                ++leftOut;
                return;
            }
        }
        // A material without a decay section is reported at its first line.
        if (!haveDecay) {
            problems.push_back(lineMessage(tape, m.firstLine,
                                           "MAT " + std::to_string(m.mat) +
                                               " has no MF8/MT457 decay data section"));
            ++leftOut;
            return;
        }
        evaluations.push_back(std::move(e));
    };
    // Only the first problem of a material is kept; later ones in the same material are ignored.
    auto breakMaterial = [&](std::size_t index, const std::string &what) {
        if (!m.broken) {
            m.broken = true;
            m.problem = lineMessage(tape, index, what);
        }
    };

    std::size_t i = 0;
    EndfControl c;
    // The tape identification line: MF 0, MT 0 and any MAT but -1 (some copies leave it blank).
    if (n > 0 && columnProblem(lines[0]).empty() && readControl(lines[0], c) && c.mf == 0 &&
        c.mt == 0 && c.mat != -1)
        i = 1;
    bool ended = false;
    for (; i < n; ++i) {
        // A line with a column problem, or with control fields that cannot be read, breaks the
        // current material. Between materials, it starts a broken material with MAT 0, which then
        // takes in every line up to the next MEND.
        std::string problem = columnProblem(lines[i]);
        if (problem.empty() && !readControl(lines[i], c))
            problem = "the control fields (columns 67-75) are missing or not numbers";
        if (!problem.empty()) {
            if (!inMaterial) {
                inMaterial = true;
                m = Material{};
                m.firstLine = i;
            }
            breakMaterial(i, problem);
            continue;
        }
        // Lines after TEND are never read.
        if (c.mat == -1) { // TEND
            if (inMaterial) {
                breakMaterial(i, "the tape ends (TEND) inside MAT " + std::to_string(m.mat) +
                                     " without its MEND line");
                finish(i);
            }
            ended = true;
            break;
        }
        if (c.mat == 0) { // MEND
            // A MEND outside any material is passed over.
            if (inMaterial) finish(i);
            continue;
        }
        if (!inMaterial) {
            inMaterial = true;
            m = Material{};
            m.mat = c.mat;
            m.firstLine = i;
        }
        // A broken material checks nothing more: MAT changes and section order are ignored until
        // MEND.
        if (m.broken) continue; // skip to the MEND line
        if (c.mat != m.mat) {
            breakMaterial(i, "MAT changes from " + std::to_string(m.mat) + " to " +
                                 std::to_string(c.mat) + " without a MEND line");
            continue;
        }
        // FEND is MF 0 with MT 0. Any other MT under MF 0 is an error, and so is a FEND while a
        // section is open.
        if (c.mf == 0) { // FEND
            if (c.mt != 0)
                breakMaterial(i, "MF 0 with MT " + std::to_string(c.mt));
            else if (m.open)
                breakMaterial(i, "a file ends (FEND) inside a section");
            continue;
        }
        if (c.mt == 0) { // SEND
            // The SEND must carry the MF of the open section. Its index becomes end, so the cursor
            // stops before it.
            if (!m.open || m.sections.back().control.mf != c.mf) {
                breakMaterial(i, "SEND line for MF " + std::to_string(c.mf) +
                                     " without an open section");
                continue;
            }
            m.sections.back().end = i;
            m.open = false;
            continue;
        }
        // Inside an open section, every line must carry that section's MF and MT.
        if (m.open) {
            const EndfControl &s = m.sections.back().control;
            if (s.mf != c.mf || s.mt != c.mt)
                breakMaterial(i, "MF " + std::to_string(c.mf) + " MT " + std::to_string(c.mt) +
                                     " begins before section MF " + std::to_string(s.mf) + " MT " +
                                     std::to_string(s.mt) + " has its SEND line");
            continue;
        }
        if (!m.sections.empty()) {
            const EndfControl &s = m.sections.back().control;
            // Sections must rise strictly by MF, then MT, so a duplicate section breaks the
            // material too. MF1/MT452 after MF8/MT457 fails here.
            if (c.mf < s.mf || (c.mf == s.mf && c.mt <= s.mt)) {
                breakMaterial(i, "MF " + std::to_string(c.mf) + " MT " + std::to_string(c.mt) +
                                     " follows MF " + std::to_string(s.mf) + " MT " +
                                     std::to_string(s.mt) + ": sections out of order");
                continue;
            }
        }
        Section s;
        s.control = c;
        // begin is the section's first line, so the head record is the first record the cursor
        // reads.
        s.begin = i;
        s.end = i;
        m.sections.push_back(s);
        m.open = true;
    }
    // Without TEND, a material still open at the end of the file is taken as truncated and
    // reported at the last non-blank line.
    if (!ended && inMaterial) {
        breakMaterial(n == 0 ? 0 : n - 1,
                      "the file ends inside MAT " + std::to_string(m.mat) + " (truncated)");
        finish(n == 0 ? 0 : n - 1);
    }
    // Only the materials left out are counted; evaluations grows by the ones that were read.
    return leftOut;
}

} // namespace decaybuild
