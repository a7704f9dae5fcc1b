#include "decaydata/readRadiations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "common/numberMask.hpp"
#include "decaydata/tests/smallDataSet.hpp"
#include "platform/console.hpp"

namespace {

using decaydata::RadiationSummary;
using decaydata::readRadiations;
using testsupport::TempTree;

// An index of one nuclide, Zz-1, from the pieces that the cases vary: half-life value and unit,
// radiation pointer P and count N, photon list size S and atomic mass.
std::string oneNuclideIndex(std::string_view value, std::string_view unit, std::string_view P,
                            std::string_view N, std::string_view S, std::string_view mass) {
    const std::string noBranch = "   0 0.0000E+00";
    return decaytest::indexHeader("   2   2") + "\r\n" +
           decaytest::indexLine({"Zz-1   ",  value,      unit,     "B-      ", P,        N,
                                 "     0",   "   0",     noBranch, noBranch,   noBranch, "0.00000",
                                 "0.000000", "0.000000", " ",      "  0",      S,        "   0",
                                 "    0",    "   0",     "  0",    " ",        mass}) +
           "\r\n";
}

// A one-nuclide data set in a temporary directory, opened; the scripted console is cleared.
struct OneNuclide {
    TempTree tree;
    platform::RecordFile index;
    platform::RecordFile radiation;

    OneNuclide(const std::string &indexText, const std::string &radiationText) {
        tree.write("one.ndx", indexText);
        tree.write("one.rad", radiationText);
        EXPECT_TRUE(index.open(tree.path("one.ndx").string(), 150).ok);
        EXPECT_TRUE(radiation.open(tree.path("one.rad").string(), 25).ok);
        platform::consoleOpen(platform::Backend::Scripted, "decaydata_tests");
    }
    RadiationSummary read() const { return readRadiations(index, radiation, 2); }
};

// One radiation record and what it adds. code = the type whose totals it enters (0: none);
// yield [per decay] and energy [MeV per decay] by hand from the record (yield / 100, times E).
struct RecordCase {
    std::string_view label;
    std::string_view record;
    int code;
    double yield;
    double energy;
    bool listed; // enters the photon list as (ln E, yield)
    double energyMeV;
};
// clang-format off
constexpr RecordCase RecordCases[] = {
    // label                              record                       code yield   energy        listed E [MeV]
    {"gamma ray of exactly 10 keV",       "1 5.00000E+01 1.00000E-02", 1,   0.5,    0.005,        true,  0.01},
    {"gamma ray of 9.99 keV, not listed", "1 5.00000E+01 9.99000E-03", 1,   0.5,    0.004995,     false, 0.00999},
    {"X-ray of 18.4 keV",                 "2 4.19000E+00 1.83670E-02", 2,   0.0419, 0.0007695773, true,  0.018367},
    {"annihilation photons, yield 200",   "3 2.00000E+02 5.11000E-01", 3,   2.0,    1.022,        true,  0.511},
    {"positron: a particle, not listed",  "4 1.93000E+01 2.49800E-01", 4,   0.193,  0.0482114,    false, 0.2498},
    {"beta particle",                     "5 1.00000E+02 6.94980E-01", 5,   1.0,    0.69498,      false, 0.69498},
    {"conversion electron, free format",  "6 8.8            0.119467", 6,   0.088,  0.010513096,  false, 0.119467},
    {"Auger electron",                    "7 1.03000E+01 2.05000E-03", 7,   0.103,  0.00021115,   false, 0.00205},
    {"alpha particle",                    "8 8.48000E+01 5.48556E+00", 8,   0.848,  4.65175488,   false, 5.48556},
    {"fission record: ignored",           "9 3.09200E-02 3.76800E+00", 0,   0,      0,            false, 0},
    {"yield 0: skipped silently",         "1 0.00000E+00 6.61657E-01", 0,   0,      0,            false, 0},
    {"negative yield: skipped silently",  "5-1.00000E+00 1.00000E-01", 0,   0,      0,            false, 0},
    {"blank yield reads as 0",            "1             6.61657E-01", 0,   0,      0,            false, 0},
};
// clang-format on

TEST(ReadRadiations, EachRecordEntersItsTypeAndThePhotonList) {
    for (const auto &row : RecordCases) {
        SCOPED_TRACE(row.label);
        ASSERT_EQ(row.record.size(), 25u);
        OneNuclide set(oneNuclideIndex("       1", "d ", "      0", "    1", "   1", "    1.0000"),
                       std::string(row.record) + "\r\n");
        const RadiationSummary s = set.read();
        EXPECT_TRUE(s.complete) << s.message;
        for (int code = 1; code <= decaydata::RadiationTypeCount; ++code) {
            SCOPED_TRACE(code);
            const auto &total = s.totals[static_cast<std::size_t>(code)];
            if (code == row.code) {
                EXPECT_EQ(total.count, 1);
                EXPECT_DOUBLE_EQ(total.yield, row.yield);
                EXPECT_NEAR(total.energy, row.energy, 1e-12);
            } else {
                EXPECT_EQ(total.count, 0);
                EXPECT_EQ(total.yield, 0.0);
                EXPECT_EQ(total.energy, 0.0);
            }
        }
        ASSERT_EQ(s.photons.size(), row.listed ? 1u : 0u);
        if (row.listed) {
            EXPECT_DOUBLE_EQ(s.photons[0].logEnergy, std::log(row.energyMeV));
            EXPECT_DOUBLE_EQ(s.photons[0].yield, row.yield);
        }
        // Nothing of these records is worth a message.
        EXPECT_EQ(platform::screenText(), "");
    }
}

// A record of an unknown type code between two good ones is returned with the loop index i, the
// record number P + i, the count N, the code and the yield per decay (the summary program shows
// them); nothing is printed and no key awaited. The records after it are still read.
TEST(ReadRadiations, UnknownTypeCodeIsReturnedForTheDiagnosticLine) {
    const std::string rad = "5 1.00000E+02 1.00000E-01\r\n"
                            "5 1.00000E+02 1.00000E-01\r\n"
                            "5 1.00000E+02 1.00000E-01\r\n" // records of another nuclide
                            "1 5.00000E+01 6.61657E-01\r\n"
                            "  5.00000E+00 1.00000E-01\r\n" // blank code reads as 0
                            "5 1.00000E+02 1.00000E-01\r\n";
    OneNuclide set(oneNuclideIndex("       1", "d ", "      3", "    3", "   1", "    1.0000"),
                   rad);
    platform::scriptKeys("x");
    const RadiationSummary s = set.read();
    EXPECT_TRUE(s.complete) << s.message;
    EXPECT_EQ(platform::scriptKeysLeft(), 1u);
    EXPECT_EQ(platform::screenText(), "");

    ASSERT_EQ(s.unknownCodes.size(), 1u);
    EXPECT_EQ(s.unknownCodes[0].i, 2);
    EXPECT_EQ(s.unknownCodes[0].record, 5);
    EXPECT_EQ(s.unknownCodes[0].count, 3);
    EXPECT_EQ(s.unknownCodes[0].code, 0);
    EXPECT_EQ(s.unknownCodes[0].yieldPerDecay, 5.0 * 0.01);

    EXPECT_EQ(s.totals[1].count, 1);
    EXPECT_EQ(s.totals[5].count, 1);
    EXPECT_EQ(s.photons.size(), 1u);
}

TEST(ReadRadiations, LettersAndZeroAreUnknownCodes) {
    for (std::string_view code : {"a", "-", "0"}) {
        SCOPED_TRACE(code);
        OneNuclide set(oneNuclideIndex("       1", "d ", "      0", "    1", "   1", "    1.0000"),
                       std::string(code) + " 1.00000E+02 1.00000E-01\r\n");
        const RadiationSummary s = set.read();
        ASSERT_EQ(s.unknownCodes.size(), 1u);
        EXPECT_EQ(s.unknownCodes[0].i, 1);
        for (const auto &total : s.totals)
            EXPECT_EQ(total.count, 0);
    }
}

// Specific activity ln 2 x N_A / (T A) x 1E-12 [TBq/g].
struct ActivityCase {
    std::string_view label;
    std::string_view value;
    std::string_view unit;
    std::string_view mass;
    double tbqPerGram;
    double tolerance;
};
// clang-format off
constexpr ActivityCase ActivityCases[] = {
    // P-32, 14.262 d = 1232236.8 s, 31.97 g/mol. Computed independently in Python with Avogadro's
    // number and the 1E-12 factor rounded to single precision; with double constants the result
    // would be 10597.626536, 1.2E-4 lower, so the tolerance tells the two apart.
    // label                             value       unit  mass          TBq/g               tolerance
    {"P-32, 14.262 d, 31.97 g/mol",      "  14.262", "d ", "     31.97", 10597.626652793957, 1e-7},
    // 1 d, 1 g/mol: 0.693147 x 6.0231E23 / 86400 x 1E-12, same independent computation.
    {"one day, 1 g/mol",                 "       1", "d ", "    1.0000", 4832052.941769053,  1e-3},
    {"left-justified half-life text",    "14.262  ", "d ", "     31.97", 10597.626652793957, 1e-7},
    {"atomic mass 0, any half-life",     "  14.262", "d ", "         0", 0.0,                0.0},
    {"blank atomic mass",                "  14.262", "d ", "          ", 0.0,                0.0},
    {"half-life 0 with a mass gives 0",  "       0", "s ", "     31.97", 0.0,                0.0},
    {"half-life without digits gives 0", "    ----", "d ", "     31.97", 0.0,                0.0},
};
// clang-format on

TEST(ReadRadiations, SpecificActivity) {
    for (const auto &row : ActivityCases) {
        SCOPED_TRACE(row.label);
        OneNuclide set(oneNuclideIndex(row.value, row.unit, "      0", "    0", "   0", row.mass),
                       "");
        const RadiationSummary s = set.read();
        EXPECT_TRUE(s.complete) << s.message;
        EXPECT_NEAR(s.specificActivity, row.tbqPerGram, row.tolerance);
        EXPECT_EQ(platform::screenText(), "");
    }
}

TEST(ReadRadiations, NuclideWithoutRadiationRecords) {
    decaytest::SmallDataSet set;
    platform::consoleOpen(platform::Backend::Scripted, "decaydata_tests");
    const RadiationSummary s = readRadiations(set.index, set.radiation, 3); // Ni-59, N = 0
    EXPECT_TRUE(s.complete) << s.message;
    for (const auto &total : s.totals) {
        EXPECT_EQ(total.count, 0);
        EXPECT_EQ(total.yield, 0.0);
        EXPECT_EQ(total.energy, 0.0);
    }
    EXPECT_TRUE(s.photons.empty());
    // 76 ky = 76 x 3.1556952E10 s, 58.9343 g/mol; computed independently as for P-32.
    EXPECT_NEAR(s.specificActivity, 0.0029537154548211274, 1e-15);
}

// The block of Tc-99m in the small data set: four records, two of them photons of 10 keV and more.
TEST(ReadRadiations, BlockOfTheSmallDataSet) {
    decaytest::SmallDataSet set;
    platform::consoleOpen(platform::Backend::Scripted, "decaydata_tests");
    const RadiationSummary s = readRadiations(set.index, set.radiation, 6);
    EXPECT_TRUE(s.complete) << s.message;
    EXPECT_EQ(s.totals[1].count, 1);
    EXPECT_EQ(s.totals[2].count, 2);
    EXPECT_EQ(s.totals[6].count, 1);
    // By hand: 0.0419 + 0.0048 X-rays per decay.
    EXPECT_DOUBLE_EQ(s.totals[2].yield, 0.0467);
    ASSERT_EQ(s.photons.size(), 2u);
    EXPECT_DOUBLE_EQ(s.photons[0].logEnergy, std::log(0.140511));
    EXPECT_DOUBLE_EQ(s.photons[0].yield, 0.8906);
    EXPECT_DOUBLE_EQ(s.photons[1].logEnergy, std::log(0.018367));

    // Cf-252: two alpha groups; the fission record is left to the extractor.
    const RadiationSummary cf = readRadiations(set.index, set.radiation, 2);
    EXPECT_EQ(cf.totals[8].count, 2);
    EXPECT_DOUBLE_EQ(cf.totals[8].yield, 0.968);
    EXPECT_EQ(platform::screenText(), "");
}

// The photon list size of the index sizes the list but does not cut it: a nuclide whose S is
// too small keeps every photon.
TEST(ReadRadiations, PhotonListLongerThanItsIndexSize) {
    const std::string rad = "1 1.00000E+01 1.00000E-01\r\n"
                            "2 1.00000E+01 2.00000E-02\r\n"
                            "3 2.00000E+02 5.11000E-01\r\n";
    OneNuclide set(oneNuclideIndex("       1", "d ", "      0", "    3", "   1", "    1.0000"),
                   rad);
    const RadiationSummary s = set.read();
    ASSERT_EQ(s.photons.size(), 3u);
    EXPECT_DOUBLE_EQ(s.photons[2].yield, 2.0);
}

// Pointers and counts that do not fit the radiation file (8 records here): what lies in the file
// is read, the rest is reported.
struct BlockCase {
    std::string_view label;
    std::string_view P;
    std::string_view N;
    int betaCount;            // code-5 records read, one per record in the file
    std::string_view message; // after "<path>" is put in for {rad}/{ndx}
};
// clang-format off
constexpr BlockCase BlockCases[] = {
    // label                          P          N         read
    {"block runs past the end",       "      5", "    6",  3,
     "Radiation records 6-11 of Zz-1 run past the end of {rad} (8 records)."},
    {"block starts past the end",     "     20", "    2",  0,
     "Radiation records 21-22 of Zz-1 run past the end of {rad} (8 records)."},
    {"huge count",                    "      0", "99999",  8,
     "Radiation records 1-99999 of Zz-1 run past the end of {rad} (8 records)."},
    {"negative count",                "      0", "   -4",  0,
     "The radiation count of Zz-1 (record 2 of {ndx}) is -4."},
    {"negative pointer",              "     -2", "    4",  2,
     "The radiation pointer of Zz-1 (record 2 of {ndx}) is -2."},
};
// clang-format on

TEST(ReadRadiations, BlockOutsideTheFileIsReadAsFarAsItGoes) {
    std::string rad;
    for (int k = 0; k < 8; ++k)
        rad += "5 1.00000E+02 1.00000E-01\r\n";
    for (const auto &row : BlockCases) {
        SCOPED_TRACE(row.label);
        OneNuclide set(oneNuclideIndex("       1", "d ", row.P, row.N, "   0", "    1.0000"), rad);
        const RadiationSummary s = set.read();
        EXPECT_FALSE(s.complete);
        EXPECT_EQ(s.totals[5].count, row.betaCount);
        std::string expected(row.message);
        if (auto at = expected.find("{rad}"); at != std::string::npos) {
            expected.replace(at, 5, set.radiation.path());
        }
        if (auto at = expected.find("{ndx}"); at != std::string::npos) {
            expected.replace(at, 5, set.index.path());
        }
        EXPECT_EQ(s.message, expected);
    }
}

TEST(ReadRadiations, UnreadableIndexRecord) {
    decaytest::SmallDataSet set;
    const RadiationSummary s = readRadiations(set.index, set.radiation, 40);
    EXPECT_FALSE(s.complete);
    EXPECT_EQ(s.message, "Record 40 is beyond the end of " + set.index.path() + " (6 records).");
}

} // namespace
