// Decay modes: every RTYP of the decay library, its code, and the daughter it leads to.
#include <gtest/gtest.h>

#include <string_view>

#include "decaybuild/decayModes.hpp"

using namespace decaybuild;

namespace {

struct ModeCase {
    double rtyp;
    std::string_view steps;
    std::string_view code;
    int dz; // daughter Z - parent Z
    int da; // daughter A - parent A
    bool fission;
};

// Every RTYP value found in the ENDF/B-VII.1 decay sublibrary, with the daughter worked out by
// hand from the steps (beta- Z+1; EC/beta+ Z-1; alpha Z-2, A-4; neutron A-1; proton Z-1, A-1).
constexpr ModeCase ModeCases[] = {
    // rtyp    steps    code  dz  da  fission
    {1.0, "1", "B-", 1, 0, false},         {1.1, "11", "2B", 2, 0, false},
    {1.4, "14", "BA", -1, -4, false},      {1.5, "15", "BN", 1, -1, false},
    {1.55, "155", "B2", 1, -2, false},     {1.555, "1555", "B3", 1, -3, false},
    {1.5555, "15555", "B4", 1, -4, false}, {2.0, "2", "EC", -1, 0, false},
    {2.4, "24", "EA", -3, -4, false},      {2.6, "26", "EF", -1, 0, true},
    {2.7, "27", "EP", -2, -1, false},      {2.77, "277", "E2", -3, -2, false},
    {3.0, "3", "IT", 0, 0, false},         {4.0, "4", "A ", -2, -4, false},
    {5.0, "5", "N ", 0, -1, false},        {5.5, "55", "2N", 0, -2, false},
    {6.0, "6", "SF", 0, 0, true},          {7.0, "7", "P ", -1, -1, false},
    {7.7, "77", "2P", -2, -2, false},
};

} // namespace

TEST(DecayModes, EveryLibraryModeHasStepsCodeAndDaughter) {
    for (const ModeCase &c : ModeCases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(modeSteps(c.rtyp), c.steps);
        EXPECT_EQ(modeCode(c.steps), c.code);
        const DaughterOf d = daughterOf(50, 120, c.steps);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.fission, c.fission);
        if (!c.fission) {
            EXPECT_EQ(d.z - 50, c.dz);
            EXPECT_EQ(d.a - 120, c.da);
        }
    }
}

TEST(DecayModes, RefusesValuesThatAreNoDecayType) {
    for (double rtyp : {0.0, -1.0, 8.0, 10.0, 1.8, 1.05}) {
        SCOPED_TRACE(rtyp);
        EXPECT_EQ(modeSteps(rtyp), "");
    }
    EXPECT_FALSE(daughterOf(50, 120, "").valid);
    // A combination outside the table takes the code of its first step.
    EXPECT_EQ(modeCode("45"), "A ");
}

TEST(DecayModes, SplitsElectronCaptureByItsPositrons) {
    // Branching 0.61 by EC/beta+, of which 0.176 positrons per decay, and 0.39 by beta-
    // (Cu-64-like): EC 0.434, B- 0.39, B+ 0.176.
    DecayEvaluation e;
    e.za = 29064;
    e.modes = {DecayMode{2.0, 0.0, 1.675e6, 0.0, 0.61, 0.0},
               DecayMode{1.0, 0.0, 0.579e6, 0.0, 0.39, 0.0}};
    DecaySpectrum ec;
    ec.styp = SpectrumType::ElectronCapture;
    ec.fd = 1.0;
    DiscreteLine line;
    line.rtyp = 2.0;
    line.ri = 0.61;
    line.ris = 0.176;
    ec.lines.push_back(line);
    e.spectra.push_back(ec);
    const auto shares = modeShares(e);
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0].code, "EC");
    EXPECT_NEAR(shares[0].branching, 0.434, 1e-12);
    EXPECT_EQ(shares[1].code, "B-");
    EXPECT_EQ(shares[2].code, "B+");
    EXPECT_NEAR(shares[2].branching, 0.176, 1e-12);
    EXPECT_EQ(decayModeField(shares), "ECB-B+  ");
}

TEST(DecayModes, MergesModesOfOneCodeAndKeepsTheThreeLargest) {
    DecayEvaluation e;
    e.za = 33090;
    // Two beta- entries (to two final states) merge into one B-; four codes, three written.
    e.modes = {DecayMode{1.0, 0.0, 0, 0, 0.30, 0}, DecayMode{1.5, 0.0, 0, 0, 0.40, 0},
               DecayMode{1.0, 1.0, 0, 0, 0.25, 0}, DecayMode{1.55, 0.0, 0, 0, 0.04, 0},
               DecayMode{1.555, 0.0, 0, 0, 0.01, 0}};
    const auto shares = modeShares(e);
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_EQ(shares[0].code, "B-");
    EXPECT_DOUBLE_EQ(shares[0].branching, 0.55);
    EXPECT_EQ(decayModeField(shares), "B-BNB2  ");
}
