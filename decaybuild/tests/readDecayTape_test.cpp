// Reading ENDF-6 decay tapes: every record type of MF8/MT457, MF1/MT451 and MT452, several
// materials on one tape, and malformed tapes reported with file name and line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "decaybuild/readDecayTape.hpp"
#include "decaybuild/tests/endfFixtures.hpp"

using namespace decaybuild;
using namespace decaybuildtest;

namespace {

// Collects one run of the reader: the evaluations it accepted, the messages it reported, and its
// return value. The tests read that value as the number of materials left out and compare it with
// the count of messages.
struct TapeResult {
    std::vector<DecayEvaluation> evaluations;
    std::vector<std::string> problems;
    int leftOut = 0;
};

// The name set here is copied into each evaluation's fileName and starts every problem message.
// The malformed-tape tests therefore pass a file name of their own and check that messages begin
// with it.
TapeResult readTape(std::string_view text, std::string name = "fixture.endf") {
    EndfTape tape;
    tape.fileName = std::move(name);
    splitTapeLines(text, tape.lines);
    TapeResult r;
    r.leftOut = readDecayTape(tape, r.evaluations, r.problems);
    return r;
}

// Cuts the text at each '\n', so a final newline adds no empty last line. A '\r' before the
// newline stays in the line.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Both lineNumber and column count from 1, as the tape's columns do. The call overwrites
// text.size() characters in place, so the line's length is kept. For example, column 24 with a
// 10-character text overwrites columns 24 to 33, inside the third 11-column field (columns 23 to
// 33).
void replaceColumns(std::vector<std::string> &lines, int lineNumber, std::size_t column,
                    std::string_view text) {
    lines[static_cast<std::size_t>(lineNumber - 1)].replace(column - 1, text.size(), text);
}

// Puts a '\n' after every line, including the last, so linesOf(joined(lines)) gives the same lines
// back.
std::string joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &l : lines)
        text += l + "\n";
    return text;
}

} // namespace

// With only the tape's decay data checked, firstLine 15 is the HEAD record of MF8/MT457 in the
// Cs-137 layout listed in ReportsMalformedTapesWithFileAndLine.
TEST(ReadDecayTape, ReadsABetaEmitter) {
    const TapeResult r = readTape(Cs137Tape);
    // If the tape is left out, the streamed text shows the first message, so the failure explains
    // itself.
    ASSERT_EQ(r.leftOut, 0) << (r.problems.empty() ? "" : r.problems[0]);
    ASSERT_EQ(r.evaluations.size(), 1u);
    const DecayEvaluation &e = r.evaluations[0];
    EXPECT_EQ(e.fileName, "fixture.endf");
    EXPECT_EQ(e.firstLine, 15);
    EXPECT_EQ(e.mat, 5531);
    EXPECT_EQ(e.z(), 55);
    EXPECT_EQ(e.a(), 137);
    EXPECT_EQ(e.liso, 0);
    EXPECT_EQ(e.nst, 0);
    // Exact equality holds only if the reader turns each field into the same double that the
    // literal gives.
    EXPECT_EQ(e.halfLife_s, 9.4925e8);
    EXPECT_EQ(e.averageEnergy(0), 1.8684e5);
    EXPECT_EQ(e.averageEnergy(1), 1.6e3);
    EXPECT_EQ(e.libraryText, "ENDF/B-VII.1");
    // The tape gives two decay modes but only one spectrum, so modes and spectra are counted
    // separately.
    ASSERT_EQ(e.modes.size(), 2u);
    EXPECT_EQ(e.modes[0].rtyp, 1.0);
    EXPECT_EQ(e.modes[0].finalState, 1.0);
    EXPECT_EQ(e.modes[0].branching, 0.947);
    ASSERT_EQ(e.spectra.size(), 1u);
    const DecaySpectrum &s = e.spectra[0];
    EXPECT_EQ(s.styp, SpectrumType::BetaMinus);
    EXPECT_EQ(s.lcon, 0);
    EXPECT_EQ(s.fd, 1.0);
    EXPECT_EQ(s.erav_eV, 1.8684e5);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].energy_eV, 5.1397e5);
    EXPECT_EQ(s.lines[0].type, 2.0);
    EXPECT_EQ(s.lines[0].ri, 0.947);
    // valueCount is the entry's NT. The malformed case that sets NT to 4 on this entry is
    // rejected.
    EXPECT_EQ(s.lines[0].valueCount, 6);
    EXPECT_EQ(s.lines[1].energy_eV, 1.17563e6);
    EXPECT_FALSE(e.hasNubar);
}

TEST(ReadDecayTape, ReadsConversionCoefficientsNubarAndContinua) {
    const TapeResult ba = readTape(Ba137mTape);
    ASSERT_EQ(ba.evaluations.size(), 1u);
    const DecayEvaluation &b = ba.evaluations[0];
    EXPECT_EQ(b.lis, 1);
    EXPECT_EQ(b.liso, 1);
    const DiscreteLine &gamma = b.spectra[0].lines[0];
    // Twelve values per entry carry the internal-conversion coefficients. With six, as in Cs-137,
    // ricc, rick and ricl are not read.
    EXPECT_EQ(gamma.valueCount, 12);
    EXPECT_EQ(gamma.ricc, 0.1124);
    EXPECT_EQ(gamma.rick, 0.0915);
    EXPECT_EQ(gamma.ricl, 0.0165);

    const TapeResult cf = readTape(Cf252Tape);
    ASSERT_EQ(cf.evaluations.size(), 1u);
    const DecayEvaluation &c = cf.evaluations[0];
    // hasNubar comes from the MF1/MT452 section of the Cf-252 tape. Cs-137 has no such section, so
    // its flag stays false.
    EXPECT_TRUE(c.hasNubar);
    EXPECT_EQ(c.nubar, 3.7676);
    ASSERT_EQ(c.spectra.size(), 2u);
    EXPECT_EQ(c.spectra[1].styp, SpectrumType::FissionFragments);
    // The fission-fragment spectrum keeps an average energy but has no discrete entries.
    EXPECT_TRUE(c.spectra[1].lines.empty());
    EXPECT_EQ(c.spectra[1].erav_eV, 1.8e8);

    const TapeResult mn = readTape(Mn68Tape);
    ASSERT_EQ(mn.evaluations.size(), 1u);
    const DecaySpectrum &g = mn.evaluations[0].spectra[0];
    // LCON 1 means a continuum alone. Its TAB1 has one interpolation range, law 1, ending at point
    // 4, over four energy-probability pairs.
    EXPECT_EQ(g.lcon, 1);
    EXPECT_TRUE(g.hasContinuum);
    EXPECT_EQ(g.fc, 2.0);
    EXPECT_EQ(g.continuum.rtyp, 1.0);
    EXPECT_EQ(g.continuum.law, std::vector<long long>{1});
    EXPECT_EQ(g.continuum.rangeEnd, std::vector<long long>{4});
    EXPECT_EQ(g.continuum.energy_eV, (std::vector<double>{0.0, 1e6, 2e6, 3e6}));
    EXPECT_EQ(g.continuum.probability, (std::vector<double>{0.0, 6e-7, 4e-7, 0.0}));
}

TEST(ReadDecayTape, ReadsTheCovarianceListAfterAContinuum) {
    // The Mn-68 tape with LCOV = 1 on its beta- continuum (line 28, L2) and a covariance LIST
    // (LB = 2, two energy-value pairs) after the TAB1's points (line 30).
    std::vector<std::string> lines = linesOf(Mn68Tape);
    replaceColumns(lines, 28, 34, "          1");
    lines.insert(
        lines.begin() + 30,
        {" 0.000000+0 0.000000+0          0          2          4          22568 8457   16",
         " 0.000000+0 1.000000-2 2.000000+6 2.000000-2                      2568 8457   17"});
    // The later lines keep their old sequence numbers, so the reader is expected to accept the
    // break in sequence.
    const TapeResult r = readTape(joined(lines));
    ASSERT_EQ(r.evaluations.size(), 1u) << (r.problems.empty() ? "" : r.problems[0]);
    const ContinuousSpectrum &c = r.evaluations[0].spectra[1].continuum;
    EXPECT_EQ(c.covarianceFlag, 1);
    EXPECT_EQ(c.covarianceLB, 2);
    EXPECT_EQ(c.covariance, (std::vector<double>{0.0, 1e-2, 2e6, 2e-2}));

    // Without the LIST the section ends too early.
    std::vector<std::string> missing = linesOf(Mn68Tape);
    // Same LCOV = 1 with no LIST after it. The reader then runs into the section's end while still
    // expecting the covariance record.
    replaceColumns(missing, 28, 34, "          1");
    const TapeResult bad = readTape(joined(missing));
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_NE(bad.problems[0].find("the section ends before the record is complete"),
              std::string::npos)
        << bad.problems[0];
}

TEST(ReadDecayTape, ReadsSeveralMaterialsOfOneTape) {
    // One tape: the first tape without its TEND line, then the second without its identification.
    std::vector<std::string> first = linesOf(Cs137Tape), second = linesOf(Na22Tape);
    // Dropping the first tape's last line removes its TEND, so the second material follows its
    // MEND directly.
    first.pop_back();
    // The second tape's identification line would otherwise sit between materials.
    second.erase(second.begin());
    first.insert(first.end(), second.begin(), second.end());
    const TapeResult r = readTape(joined(first));
    EXPECT_EQ(r.leftOut, 0);
    ASSERT_EQ(r.evaluations.size(), 2u);
    EXPECT_EQ(r.evaluations[0].z(), 55);
    EXPECT_EQ(r.evaluations[1].z(), 11);
    EXPECT_EQ(r.evaluations[1].firstLine, 29 + 14); // 29 lines of the first tape, then line 14
}

// A passing read shows that the carriage returns are not counted as columns. An 81-column line is
// not among the lengths that LeavesOutAMaterialWhoseColumnsAreShifted shows the reader accepts.
TEST(ReadDecayTape, AcceptsCrLfLineEnds) {
    std::string text;
    for (const std::string &l : linesOf(Cs137Tape))
        text += l + "\r\n";
    const TapeResult r = readTape(text);
    EXPECT_EQ(r.leftOut, 0);
    EXPECT_EQ(r.evaluations.size(), 1u);
}

namespace {

using Edit = std::function<void(std::vector<std::string> &)>;

// The edit changes a fresh copy of the Cs-137 lines. The line number is where the message points,
// which can be the first line of the record holding the edited field rather than the edited line
// itself.
struct MalformedCase {
    std::string_view label;
    Edit edit;
    int line;                  // line the message names
    std::string_view fragment; // part of the message
};

} // namespace

TEST(ReadDecayTape, ReportsMalformedTapesWithFileAndLine) {
    // Lines of the Cs-137 tape: 1 identification, 2-12 MF1/MT451, 13 SEND, 14 FEND, 15 HEAD of
    // MF8/MT457, 16-17 half-life and average energies, 18-20 spin and decay modes, 21-22 the
    // spectrum's LIST, 23-26 two discrete entries, 27 SEND, 28 FEND, 29 MEND, 30 TEND.
    const std::vector<MalformedCase> cases = {
        {"non-numeric field", [](auto &l) { replaceColumns(l, 24, 24, "9.47O000-1"); }, 24,
         "field 3 is not a number"},
        {"truncated file", [](auto &l) { l.resize(24); }, 24, "ends inside MAT 5531 (truncated)"},
        {"sections out of order",
         [](auto &l) {
             for (int n = 2; n <= 13; ++n)
                 replaceColumns(l, n, 71, " 9");
         },
         15, "MF 8 MT 457 follows MF 9 MT 451: sections out of order"},
        {"NER overruns the section", [](auto &l) { replaceColumns(l, 21, 56, "          9"); }, 21,
         "NER = 9 overruns the section"},
        {"NPL overruns the section", [](auto &l) { replaceColumns(l, 16, 45, "         90"); }, 16,
         "NPL = 90 does not fit the section"},
        {"missing SEND line", [](auto &l) { l.erase(l.begin() + 26); }, 27,
         "a file ends (FEND) inside a section"},
        {"control fields not numbers", [](auto &l) { replaceColumns(l, 20, 67, "55X1"); }, 20,
         "control fields"},
        {"entry with too few values", [](auto &l) { replaceColumns(l, 23, 45, "          4"); }, 23,
         "NT = 4"},
        {"no decay section", [](auto &l) { l.erase(l.begin() + 14, l.begin() + 28); }, 2,
         "has no MF8/MT457 decay data section"},
        // Well formed, but values no decay can have.
        {"half-life of 1E50 s", [](auto &l) { replaceColumns(l, 16, 1, " 1.00000+50"); }, 16,
         "half-life 1E+50 s is not 1E-30 to 1E40 s"},
        {"AWR of 1E308 (an atomic mass no index field holds)",
         [](auto &l) { replaceColumns(l, 15, 12, "1.00000+308"); }, 15, "HEAD record is not valid"},
        {"negative half-life", [](auto &l) { replaceColumns(l, 16, 1, "-9.492500+8"); }, 16,
         "half-life -9.4925E+08 s"},
        {"average energy of -1 eV", [](auto &l) { replaceColumns(l, 17, 1, "-1.000000+0"); }, 16,
         "average energy -1 eV is not 0 to 1E10 eV"},
        {"RTYP outside the decay types", [](auto &l) { replaceColumns(l, 19, 1, " 9.900000+0"); },
         18, "RTYP = 9.9 is not a decay type"},
        {"branching ratio of 5", [](auto &l) { replaceColumns(l, 19, 45, " 5.000000+0"); }, 18,
         "branching ratio 5 is not 0 to 1"},
        {"STYP 3, no radiation type", [](auto &l) { replaceColumns(l, 21, 12, " 3.000000+0"); }, 21,
         "STYP = 3"},
        {"average spectrum energy of 1E11 eV",
         [](auto &l) { replaceColumns(l, 22, 23, " 1.00000+11"); }, 21,
         "average energy 1E+11 eV is not 0 to 1E10 eV"},
        {"line energy of 1E11 eV", [](auto &l) { replaceColumns(l, 23, 1, " 1.00000+11"); }, 23,
         "line energy 1E+11 eV is not 0 to 1E10 eV"},
        {"TYPE of -9.9999E+99", [](auto &l) { replaceColumns(l, 24, 12, "-9.99990+99"); }, 23,
         "TYPE = -9.9999E+99 is not 0, 1, 2 or 3"},
        {"line RTYP outside the decay types",
         [](auto &l) { replaceColumns(l, 24, 1, " 8.000000+0"); }, 23,
         "RTYP = 8 is not a decay type"},
        {"intensity of 1E300 per decay", [](auto &l) { replaceColumns(l, 24, 23, " 1.0000+300"); },
         23, "intensity times FD is not 0 to 100 per decay"},
        {"negative intensity", [](auto &l) { replaceColumns(l, 26, 23, "-5.300000-2"); }, 25,
         "intensity times FD is not 0 to 100 per decay"},
    };
    // Each case edits a new copy of the tape, so edits never add up across cases.
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> lines = linesOf(Cs137Tape);
        c.edit(lines);
        const TapeResult r = readTape(joined(lines), "dec-055_Cs_137.endf");
        // The tape has one material, so a single message and one material left out are expected,
        // and no evaluation is kept.
        EXPECT_EQ(r.leftOut, 1);
        EXPECT_TRUE(r.evaluations.empty());
        ASSERT_EQ(r.problems.size(), 1u);
        const std::string where = "dec-055_Cs_137.endf, line " + std::to_string(c.line);
        // rfind from position 0 returns 0 only when the message starts with the file name and
        // line, so this is a prefix test.
        EXPECT_EQ(r.problems[0].rfind(where, 0), 0u) << r.problems[0];
        EXPECT_NE(r.problems[0].find(c.fragment), std::string::npos) << r.problems[0];
    }
}

// The Cs-137 material gets the non-numeric field and the two tapes are joined as in
// ReadsSeveralMaterialsOfOneTape. Only the Na-22 material survives.
TEST(ReadDecayTape, KeepsTheGoodMaterialsOfATapeWithABadOne) {
    std::vector<std::string> first = linesOf(Cs137Tape), second = linesOf(Na22Tape);
    replaceColumns(first, 24, 24, "9.47O000-1");
    first.pop_back();
    second.erase(second.begin());
    first.insert(first.end(), second.begin(), second.end());
    const TapeResult r = readTape(joined(first));
    EXPECT_EQ(r.leftOut, 1);
    ASSERT_EQ(r.evaluations.size(), 1u);
    EXPECT_EQ(r.evaluations[0].z(), 11);
}

// Branching ratios each within 0 to 1 but summing well above 1 (alpha 0.99 beside fission 0.0309)
// would give daughters whose fractions the programs refuse.
TEST(ReadDecayTape, ReportsBranchingRatiosSummingAbove1) {
    std::vector<std::string> lines = linesOf(Cf252Tape);
    // Finds, as a 0-based index, the decay-mode line whose text begins with these three fields.
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind(" 4.000000+0 0.000000+0 6.216900+6", 0) != 0)
        ++at;
    // Stops the test before indexing if the tape lacks that line.
    ASSERT_LT(at, lines.size());
    // Adds 1 because replaceColumns counts lines from 1. Columns 45 to 55 are the fifth field,
    // which gets 0.99.
    replaceColumns(lines, static_cast<int>(at) + 1, 45, " 9.900000-1");
    const TapeResult r = readTape(joined(lines), "dec-098_Cf_252.endf");
    EXPECT_EQ(r.leftOut, 1);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("branching ratios sum to 1.02092, above 1"), std::string::npos)
        << r.problems[0];
}

// A nu-bar beyond any fission (a damaged MF1/MT452) would be written as the neutrons per fission
// of the spontaneous-fission record, a field the programs refuse above 10000.
TEST(ReadDecayTape, ReportsANubarNoFissionHas) {
    std::vector<std::string> lines = linesOf(Cf252Tape);
    std::size_t at = 0;
    // The nu-bar line is found by its first field, 3.7676, the value
    // ReadsConversionCoefficientsNubarAndContinua expects.
    while (at < lines.size() && lines[at].rfind(" 3.767600+0", 0) != 0)
        ++at;
    ASSERT_LT(at, lines.size());
    // Overwrites that first field with 1E+30, keeping the line's width.
    replaceColumns(lines, static_cast<int>(at) + 1, 1, " 1.00000+30");
    const TapeResult r = readTape(joined(lines), "dec-098_Cf_252.endf");
    EXPECT_EQ(r.leftOut, 1);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("nu-bar 1E+30 is not 0 to 100"), std::string::npos)
        << r.problems[0];
}

// A copy of a library may drop the sequence numbers (lines end at column 75), leave the material
// number of the identification line blank, and carry text files beside the evaluations.
TEST(ReadDecayTape, ReadsLinesEndingAtColumn75AndABlankIdentificationMaterial) {
    std::vector<std::string> lines = linesOf(Cs137Tape);
    // Cutting every line to 75 columns drops the sequence-number columns 76 to 80.
    for (std::string &l : lines)
        l.resize(75);
    // Columns 67 to 70 of the identification line hold its material number; four blanks leave it
    // empty.
    replaceColumns(lines, 1, 67, "    ");
    const TapeResult r = readTape(joined(lines));
    // front() is reached only when the tape was left out, and the read is then expected to have
    // reported a message.
    ASSERT_EQ(r.leftOut, 0) << r.problems.front();
    ASSERT_EQ(r.evaluations.size(), 1u);
    EXPECT_EQ(r.evaluations[0].halfLife_s, 9.4925e8);
    EXPECT_EQ(r.evaluations[0].spectra[0].lines.size(), 2u);
    // Blanks after the last column are harmless.
    lines[20] += "     ";
    EXPECT_EQ(readTape(joined(lines)).evaluations.size(), 1u);
}

TEST(ReadDecayTape, LeavesOutAMaterialWhoseColumnsAreShifted) {
    // As in two evaluations of one copy of a library: numbers moved by a column or two, so that a
    // field holds parts of two numbers, and lines of 74, 76 or 79 columns.
    struct ShiftCase {
        std::string_view label;
        int line;
        std::size_t column; // where characters are inserted (positive) or removed
        int shift;
        std::string_view fragment;
    };
    // Every other line is cut to 75 columns, so each case gives exactly one line of another
    // length: 77 after inserting two blanks, 76 after one, and 74 after losing one.
    constexpr ShiftCase Cases[] = {
        {"two blanks inserted in a HEAD record", 15, 30, 2, "77 columns long, not 75 or 80"},
        {"one blank too many in a LIST", 16, 23, 1, "76 columns long"},
        {"a blank lost", 17, 34, -1, "ends at column 74"},
    };
    for (const ShiftCase &c : Cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> lines = linesOf(Cs137Tape);
        for (std::string &l : lines)
            l.resize(75);
        std::string &l = lines[static_cast<std::size_t>(c.line - 1)];
        // A positive shift inserts that many blanks before the column, moving later fields right.
        // A negative shift erases characters there, moving them left.
        if (c.shift > 0)
            l.insert(c.column - 1, static_cast<std::size_t>(c.shift), ' ');
        else
            l.erase(c.column - 1, static_cast<std::size_t>(-c.shift));
        // Expects the material to be left out with one message that names this file and the edited
        // line.
        const TapeResult r = readTape(joined(lines), "dec-003_Li_008.endf");
        EXPECT_TRUE(r.evaluations.empty());
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].rfind("dec-003_Li_008.endf, line " + std::to_string(c.line), 0), 0u)
            << r.problems[0];
        EXPECT_NE(r.problems[0].find(c.fragment), std::string::npos) << r.problems[0];
    }
}

// holdsEndfSections must reject a text note, an empty file and an identification line alone. A
// single section line is enough for it to treat the text as a tape.
TEST(ReadDecayTape, TellsTextFilesFromTapes) {
    const struct {
        std::string_view label;
        std::string text;
        bool tape;
    } cases[] = {
        {"an evaluation", std::string(Cs137Tape), true},
        {"a release note",
         "ENDF/B-VIII.1 Decay Sublibrary README\n=====\n\nThe final release of the decay "
         "sublibrary, with metadata updates in the headers of all files (see the change log).\n",
         false},
        {"an empty file", "", false},
        {"an identification line alone", linesOf(Cs137Tape)[0] + "\n", false},
        {"one section line", linesOf(Cs137Tape)[14] + "\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EndfTape tape;
        // Only the lines are filled in; the file name is left empty because holdsEndfSections is
        // given no messages to write.
        splitTapeLines(c.text, tape.lines);
        EXPECT_EQ(holdsEndfSections(tape), c.tape);
    }
}
