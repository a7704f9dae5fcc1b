// The data-set builder's assembly over evaluations made of arbitrary values: decay modes, beta
// shapes of every transition type, conversion and Auger electron lines, gamma, beta and electron
// continua, and the writing of the three files and their identity. Every written field is checked:
// each line has its file's length, every numeric field holds one number that fits its width and
// reads back, fractions lie in [0, 1] and sum to at most 1, energies and yields in the ranges the
// programs accept, pointers and counts inside the files; and the programs' own readers open the
// written set (layouts, identity) and read every record of it without refusing one.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "common/numberField.hpp"
#include "decaybuild/assembleDataSet.hpp"
#include "decaybuild/writeDataSet.hpp"
#include "decaydata/dataSetIdentity.hpp"
#include "decaydata/indexRecord.hpp"
#include "decaydata/layoutSignature.hpp"
#include "decaydata/readBetaSpectrum.hpp"
#include "decaydata/readCheckedRecord.hpp"
#include "decaydata/readRadiations.hpp"
#include "decaydata/recordLayouts.hpp"
#include "fuzz/fuzzSupport.hpp"

using fuzzsupport::check;
using namespace decaybuild;

namespace {

// The stamp handed to dataSetFiles; the identity read back from the written index header must
// carry exactly this text.
constexpr std::string_view Stamp = "20261212T000000Z-000000000000";

// The values are those the ENDF-6 reader lets through (decaybuild/readDecayTape.cpp), anywhere
// in its ranges: energies 0 to 1E10 eV, intensities times FD 0 to 100 per decay, branching ratios
// 0 to 1 (summing to at most 1.001), half-lives 1E-30 to 1E40 s (or 0, unknown), AWR 0 to 990, TYPE
// 0 to 3, decay types and radiation types of the format, nu-bar 0 to 100; the reader does not bound
// continuum probabilities or FC, so they are any finite number. Each value is drawn from a table of
// meaningful ones or from its range.
double someValue(FuzzedDataProvider &in, std::initializer_list<double> typical, double low,
                 double high) {
    // The pick runs to typical.size() inclusive, so the one extra value means "draw from the
    // range": with four typical values, picks 0 to 3 return a table entry and pick 4 falls
    // through. An exhausted provider returns the low end, 0, so a short input settles on the first
    // typical value.
    const auto pick = in.ConsumeIntegralInRange<std::size_t>(0, typical.size());
    if (pick < typical.size()) return typical.begin()[pick];
    return in.ConsumeFloatingPointInRange<double>(low, high);
}

double someEnergy(FuzzedDataProvider &in, std::initializer_list<double> typical) {
    return someValue(in, typical, 0.0, 1e10);
}

// A decay type of the format: 1 to 7 for one step, two or three digits for a chain of steps.
double someDecayType(FuzzedDataProvider &in) {
    // Entries such as 1.5 or 1.55 are the multi-digit chained types; the pick is bounded by size -
    // 1, so every result is a table entry and none comes from a range.
    constexpr double Types[] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 1.5, 2.6, 1.55, 2.4, 10.0, 3.4};
    return Types[in.ConsumeIntegralInRange<std::size_t>(0, std::size(Types) - 1)];
}

DiscreteLine someLine(FuzzedDataProvider &in, double fd) {
    DiscreteLine line;
    line.energy_eV = someEnergy(in, {1e3, 3e4, 1.1732e6, 2.5e6, 5.5e6, 1e7, 0.0, 88.0e3});
    // Half the lines carry no decay type (0); the rest take one from the format's table.
    line.rtyp = in.ConsumeBool() ? 0.0 : someDecayType(in);
    line.type = static_cast<double>(in.ConsumeIntegralInRange<int>(0, 3));
    // Intensities times FD within 0 to 100 per decay.
    const double most = fd > 0.0 ? 100.0 / fd : 0.0;
    line.ri = someValue(in, {1.0, 0.5, 1e-4, 0.0}, 0.0, most);
    // Typical values ignore the bound, so they are clamped here: ri = 1 with fd = 200 gives 200,
    // cut back to most = 0.5. With fd = 0 the product is 0, so ri = 1 stays while most is 0.
    if (line.ri * fd > 100.0) line.ri = most;
    line.ris = in.ConsumeBool() ? 0.0 : in.ConsumeFloatingPointInRange<double>(0.0, most);
    // Conversion coefficients reach 1e6, well past physical sizes, to stress the assembler's
    // electron lines.
    line.ricc = someValue(in, {0.0, 0.1, 2.0, 100.0}, 0.0, 1e6);
    line.rick = someValue(in, {0.0, 0.08, 1.5}, 0.0, 1e6);
    line.ricl = someValue(in, {0.0, 0.01, 0.4}, 0.0, 1e6);
    // Both record widths, 12 and 6 values, reach the assembler.
    line.valueCount = in.ConsumeBool() ? 12 : 6;
    return line;
}

ContinuousSpectrum someContinuum(FuzzedDataProvider &in) {
    ContinuousSpectrum c;
    c.rtyp = in.ConsumeBool() ? 1.0 : someDecayType(in);
    // Zero points is allowed: the continuum then has a single range ending at 0 and no energies.
    const auto points = in.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t k = 0; k < points; ++k) {
        c.energy_eV.push_back(someEnergy(in, {0.0, 1e3, 1e5, 5e5, 1e6, 3e6}));
        // Probabilities may be negative or near the double limits, since the reader bounds
        // neither.
        c.probability.push_back(someValue(in, {1e-6, 0.0, 1e-3, 2e-7, -1e-6}, -1e300, 1e300));
    }
    // One interpolation range covering every point, with a law from 0 to 6.
    c.rangeEnd.push_back(static_cast<long long>(points));
    c.law.push_back(in.ConsumeIntegralInRange<long long>(0, 6));
    return c;
}

DecayEvaluation someEvaluation(FuzzedDataProvider &in, int index) {
    DecayEvaluation e;
    e.fileName = "fuzz" + std::to_string(index) + ".endf";
    e.firstLine = 1;
    e.mat = 100 + index;
    const int z = in.ConsumeIntegralInRange<int>(0, 120);
    // A runs from Z upward, or from 1 when Z is 0, so A is never below Z nor 0; z = 27, a = 60
    // gives za = 27060.
    const int a = in.ConsumeIntegralInRange<int>(z == 0 ? 1 : z, 300);
    e.za = 1000.0 * z + a;
    e.awr = someValue(in, {a * 0.99, 0.0}, 0.0, 990.0);
    e.liso = in.ConsumeIntegralInRange<int>(0, 4);
    e.lis = e.liso;
    // nst is 1 on one pick out of four (0 to 3) and 0 otherwise.
    e.nst = in.ConsumeIntegralInRange<int>(0, 3) == 0 ? 1 : 0;
    // The typical values include 0 (unknown) and both ends of the accepted range.
    e.halfLife_s = someValue(in, {3.15e7, 1.0, 1e-9, 1e20, 0.0, 1e-30, 1e40}, 1e-30, 1e40);
    // Exactly six average energies per evaluation.
    for (int k = 0; k < 6; ++k)
        e.averageEnergies_eV.push_back(someEnergy(in, {0.0, 1e5, 1e6, 5e6}));
    const auto modes = in.ConsumeIntegralInRange<std::size_t>(0, 4);
    for (std::size_t k = 0; k < modes; ++k) {
        DecayMode m;
        m.rtyp = someDecayType(in);
        m.finalState = static_cast<double>(in.ConsumeIntegralInRange<int>(0, 2));
        m.q_eV = someEnergy(in, {1e6, 2.8e6, 0.0});
        m.branching = someValue(in, {1.0, 0.5, 0.25, 1e-6, 0.0}, 0.0, 1.0);
        e.modes.push_back(m);
    }
    // The reader refuses ratios that sum above 1 by more than 1E-3.
    double sum = 0.0;
    for (const DecayMode &m : e.modes)
        sum += m.branching;
    // Normalising only above 1.001 mirrors the reader's tolerance: 0.5 + 1.0 = 1.5 becomes 1/3 and
    // 2/3, while a sum of exactly 1.001 is kept as is.
    if (sum > 1.001)
        for (DecayMode &m : e.modes)
            m.branching /= sum;
    const auto spectra = in.ConsumeIntegralInRange<std::size_t>(0, 4);
    for (std::size_t k = 0; k < spectra; ++k) {
        DecaySpectrum s;
        constexpr int Types[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
        s.styp = Types[in.ConsumeIntegralInRange<std::size_t>(0, std::size(Types) - 1)];
        // stypValue mirrors styp, so the two never disagree.
        s.stypValue = s.styp;
        s.lcon = in.ConsumeIntegralInRange<int>(0, 2);
        s.fd = someValue(in, {1.0, 0.01, 0.0, 100.0}, 0.0, 1e6);
        // fc is unbounded by the reader, so it may be negative.
        s.fc = someValue(in, {1.0, 0.5, 0.0}, -1e6, 1e6);
        s.erav_eV = someEnergy(in, {0.0, 1e5, 1e6});
        // lcon 0 gives lines only, 1 a continuum only, 2 both.
        if (s.lcon != 1) {
            const auto lines = in.ConsumeIntegralInRange<std::size_t>(0, 6);
            for (std::size_t l = 0; l < lines; ++l)
                s.lines.push_back(someLine(in, s.fd));
        }
        s.hasContinuum = s.lcon != 0;
        if (s.hasContinuum) s.continuum = someContinuum(in);
        e.spectra.push_back(std::move(s));
    }
    e.hasNubar = in.ConsumeBool();
    // nu-bar is drawn even when hasNubar is false, so the assembler must ignore it then.
    e.nubar = someValue(in, {3.76, 0.0, 100.0}, 0.0, 100.0);
    e.libraryText = "ENDF/B-VII.1";
    return e;
}

// A numeric field as written: one number, nothing after it but blanks, finite.
double numberIn(std::string_view record, decaydata::FieldSpec f) {
    const std::string_view text = decaydata::fieldText(record, f);
    // A record shorter than the field's end yields a shorter text, caught here before parsing.
    check(text.size() == static_cast<std::size_t>(f.width), "a field cut short");
    const common::NumberField n = common::readNumber(text);
    check(n.status == common::NumberStatus::Ok, "a numeric field without a readable number");
    // Only blanks may follow the parsed number; "1.0 2.0" in one field fails.
    check(text.substr(n.position).find_first_not_of(' ') == std::string_view::npos,
          "text after the number of a field");
    check(std::isfinite(n.value), "a field that does not read back as a finite number");
    return n.value;
}

void writeLines(const std::string &path, const std::vector<std::string> &lines) {
    // Binary mode keeps the "\r\n" endings byte for byte; trunc drops an earlier run's file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string &line : lines)
        out << line << "\r\n";
}

void checkIndexRecord(std::string_view record, long long last, long long radiationRecords,
                      long long betaRecords) {
    namespace F = decaydata::IndexField;
    // Every numeric field is parsed once first, so a malformed field fails before any range check
    // reads it.
    for (const decaydata::FieldSpec f :
         {F::HalfLifeValue,  F::RadiationPointer, F::RadiationCount, F::BetaPointer,  F::BetaCount,
          F::Daughter1,      F::Branch1,          F::Daughter2,      F::Branch2,      F::Daughter3,
          F::Branch3,        F::AlphaEnergy,      F::ElectronEnergy, F::PhotonEnergy, F::Count1,
          F::PhotonListSize, F::Count3,           F::Count4,         F::Count5,       F::Count6,
          F::AtomicMass})
        (void)numberIn(record, f);
    // Evaluations may carry half-life 0, yet every written half-life must be positive.
    check(numberIn(record, F::HalfLifeValue) > 0.0, "a half-life that is not positive");
    const double p = numberIn(record, F::RadiationPointer), n = numberIn(record, F::RadiationCount);
    // p = 10 with n = 5 needs at least 15 radiation lines.
    check(p >= 0 && n >= 0 && p + n <= static_cast<double>(radiationRecords),
          "radiation records outside the radiation file");
    const double b = numberIn(record, F::BetaPointer), nb = numberIn(record, F::BetaCount);
    // NB is 0, or 2 up to the grid size; b = 0 with nb = 3 needs at least 4 beta lines.
    check(nb == 0 || (nb >= 2 && nb <= decaydata::BetaGridPoints &&
                      b + 1 + nb <= static_cast<double>(betaRecords)),
          "a beta block outside the beta file or the grid");
    double sum = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double d = numberIn(record, F::Daughters[k]);
        const double br = numberIn(record, F::Branches[k]);
        // A daughter is none (0), the fission record, or a nuclide record from 2 to the last index
        // line.
        check(d == 0 || d == decaydata::FissionRecordNumber ||
                  (d >= 2 && d <= static_cast<double>(last)),
              "a daughter outside the nuclide records");
        // Written as a negated range test so a NaN also fails; the whole record is printed with
        // it.
        if (!(br >= 0.0 && br <= 1.0))
            fuzzsupport::fail("a branching fraction outside [0, 1]: " + std::string(record));
        sum += br;
    }
    // The tolerance allows rounding of three fractions written in fixed-width fields.
    check(sum <= 1.0 + 1e-4, "branching fractions summing above 1");
    for (const decaydata::FieldSpec f : {F::AlphaEnergy, F::ElectronEnergy, F::PhotonEnergy}) {
        const double e = numberIn(record, f);
        check(e >= 0.0 && e <= 1e4, "an energy per decay outside 0 to 10000 MeV");
    }
    // Count4 and Count5 must repeat N and NB exactly.
    check(numberIn(record, F::Count4) == n, "the record count field unlike N");
    check(numberIn(record, F::Count5) == nb, "the point count field unlike NB");
    check(numberIn(record, F::AtomicMass) >= 0.0, "a negative atomic mass");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<DecayEvaluation> evaluations;
    // One to four evaluations, numbered 0 to 3 in their file names and MAT numbers.
    const int count = in.ConsumeIntegralInRange<int>(1, 4);
    for (int k = 0; k < count; ++k)
        evaluations.push_back(someEvaluation(in, k));

    std::vector<std::string> problems;
    // Problems are collected, not checked; a set with no rows has nothing written, so the run
    // ends.
    DataSet set = assembleDataSet(evaluations, 1, problems);
    if (set.rows.empty()) return 0;
    // files holds the index, radiation and beta lines, then the lines written below as orvane.ini.
    const std::vector<OutputFile> files = dataSetFiles(set, "fz", std::string(Stamp));
    const std::vector<std::string> &index = files[0].lines, &radiation = files[1].lines,
                                   &beta = files[2].lines;
    // Index record r is line r - 1; record 1 is the header, so nuclide records run 2 to last.
    const auto last = static_cast<long long>(index.size());
    const auto radiationRecords = static_cast<long long>(radiation.size());
    const auto betaRecords = static_cast<long long>(beta.size());

    // Record 1: the range and the identity of the set.
    check(index[0].size() == decaydata::IndexRecordLength, "an index line of another length");
    check(numberIn(index[0], decaydata::IndexHeader::FirstRecord) == 2, "first record");
    check(numberIn(index[0], decaydata::IndexHeader::LastRecord) == static_cast<double>(last),
          "last record");
    const decaydata::DataSetIdentity identity = decaydata::readDataSetIdentity(index[0]);
    check(identity.status == decaydata::IdentityStatus::Present &&
              identity.radiationRecords == radiationRecords &&
              identity.betaRecords == betaRecords && identity.stamp == Stamp,
          "an identity that does not read back");
    for (long long r = 2; r <= last; ++r) {
        const std::string &record = index[static_cast<std::size_t>(r - 1)];
        check(record.size() == decaydata::IndexRecordLength, "an index line of another length");
        checkIndexRecord(record, last, radiationRecords, betaRecords);
    }
    for (const std::string &line : radiation) {
        check(line.size() == decaydata::RadiationRecordLength,
              "a radiation line of another length");
        const double type = numberIn(line, decaydata::RadiationField::Type);
        check(type >= 1 && type <= 9, "a radiation type outside 1-9");
        const double yield = numberIn(line, decaydata::RadiationField::Yield);
        const double energy = numberIn(line, decaydata::RadiationField::Energy);
        // Type 9 yields are at most 1; every other type is allowed up to 1e4.
        check(yield > 0.0 && (type == 9 ? yield <= 1.0 : yield <= 1e4),
              "a yield outside its range");
        check(energy >= 0.0 && energy <= 1e4, "a radiation energy outside 0 to 10000 MeV");
    }
    for (const std::string &line : beta) {
        check(line.size() == decaydata::BetaRecordLength, "a beta line of another length");
        const double value = numberIn(line, decaydata::BetaField::Value);
        check(value >= 0.0, "a negative beta value");
    }

    // The programs' readers on the written files.
    const std::string &dir = fuzzsupport::scratchDirectory();
    writeLines(dir + "/fz.ndx", index);
    writeLines(dir + "/fz.rad", radiation);
    writeLines(dir + "/fz.bet", beta);
    // The identity screen below reads the set against this file.
    writeLines(dir + "/orvane.ini", files[3].lines);
    platform::RecordFile ndx, rad, bet;
    check(ndx.open(dir + "/fz.ndx", decaydata::IndexRecordLength).ok, "index does not open");
    // A file with no lines may fail to open; that is accepted only when nothing was written to it.
    check(rad.open(dir + "/fz.rad", decaydata::RadiationRecordLength).ok || radiation.empty(),
          "radiation file does not open");
    check(bet.open(dir + "/fz.bet", decaydata::BetaRecordLength).ok || beta.empty(),
          "beta file does not open");
    check(!decaydata::layoutScreen(decaydata::IniKey::Index, ndx).failed(), "index layout");
    if (!radiation.empty())
        check(!decaydata::layoutScreen(decaydata::IniKey::Radiation, rad).failed(),
              "radiation layout");
    if (!beta.empty())
        check(!decaydata::layoutScreen(decaydata::IniKey::Beta, bet).failed(), "beta layout");
    // The identity screen needs all three files, so it runs only when both data files have lines.
    if (!radiation.empty() && !beta.empty())
        check(!decaydata::dataSetIdentityScreen(ndx, &rad, &bet, dir + "/orvane.ini").failed(),
              "the written set is refused as mixed");
    for (long long r = 2; r <= last; ++r) {
        decaydata::IndexRecord fields;
        std::string message;
        // A refused record stops the run with the reader's message and the raw line.
        if (!decaydata::readIndexRecord(ndx, r, fields, message))
            fuzzsupport::fail("an index record refused: " + message + "\n" +
                              index[static_cast<std::size_t>(r - 1)]);
        // Radiation records are read only for nuclides that point at some; an incomplete summary
        // is a failure.
        if (fields.radiationCount > 0) {
            const decaydata::RadiationSummary summary = decaydata::readRadiations(ndx, rad, r);
            if (!summary.complete)
                fuzzsupport::fail("radiation records refused: " + summary.message);
        }
        // The beta block is read from the record's own pointer and count, as the programs read it.
        if (fields.betaCount > 0) {
            decaydata::BetaSpectrum spectrum;
            check(
                decaydata::readBetaSpectrum(bet, fields.betaPointer, fields.betaCount, spectrum).ok,
                "a beta block refused");
        }
    }
    return 0;
}
