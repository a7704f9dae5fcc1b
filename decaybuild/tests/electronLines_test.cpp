// Conversion or Auger: electron lines against the gamma rays of their decay.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "decaybuild/electronLines.hpp"

using namespace decaybuild;

TEST(BindingEnergies, ComeFromXraylib) {
    // Ba K and L1 edges, 37.441 and 5.989 keV in the tables of Bearden and Burr (Rev. Mod. Phys.
    // 39 (1967) 125); xraylib's own values may differ by a few eV.
    EXPECT_NEAR(bindingEnergy_eV(56, 0), 37441.0, 5.0);
    EXPECT_NEAR(bindingEnergy_eV(56, 1), 5989.0, 5.0);
    EXPECT_EQ(bindingEnergy_eV(0, 0), 0.0);
    EXPECT_EQ(bindingEnergy_eV(56, SubshellCount), 0.0);
}

namespace {

struct ElectronCase {
    std::string_view label;
    double energy_eV;
    ElectronKind kind;
};

} // namespace

TEST(ElectronLines, ConversionLinesLieAGammaRayBelowASubshell) {
    // The 661.657 keV gamma ray of Ba-137m (Z = 56); conversion energies are the gamma energy
    // less xraylib's binding energies, so the K line is found exactly and shifts of 5 and 25 eV
    // test the 10 eV tolerance.
    const double gamma = 661657.0;
    const double k = bindingEnergy_eV(56, 0), l1 = bindingEnergy_eV(56, 1),
                 l3 = bindingEnergy_eV(56, 3), m5 = bindingEnergy_eV(56, 8);
    const std::vector<GammaLine> gammas{{32000.0, 56}, {gamma, 56}};
    const double kEdge = k;
    const ElectronCase cases[] = {
        {"K line", gamma - k, ElectronKind::Conversion},
        {"L1 line", gamma - l1, ElectronKind::Conversion},
        {"L3 line", gamma - l3, ElectronKind::Conversion},
        {"M5 line", gamma - m5, ElectronKind::Conversion},
        {"K line 5 eV off", gamma - k + 5.0, ElectronKind::Conversion},
        {"K line 25 eV off, too fast for Auger", gamma - k + 25.0, ElectronKind::UnmatchedAboveK},
        {"L Auger", 3670.0, ElectronKind::Auger},
        {"K Auger", 26400.0, ElectronKind::Auger},
    };
    for (const ElectronCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(classifyElectron(c.energy_eV, gammas, kEdge), c.kind);
    }
}

TEST(ElectronLines, OnlyTheAtomThatEmitsTheGammaRayCounts) {
    // The same energies against a gamma ray emitted by Cs (Z = 55): Ba binding energies do not
    // apply, and Cs's put the K line 1.456 keV away.
    const std::vector<GammaLine> gammas{{661657.0, 55}};
    EXPECT_EQ(classifyElectron(661657.0 - bindingEnergy_eV(56, 0), gammas, 37441.0),
              ElectronKind::UnmatchedAboveK);
    EXPECT_EQ(classifyElectron(661657.0 - bindingEnergy_eV(55, 0), gammas, 37441.0),
              ElectronKind::Conversion);
    EXPECT_EQ(classifyElectron(3000.0, std::vector<GammaLine>{}, 37441.0), ElectronKind::Auger);
}

TEST(ElectronLines, LinesPerShellOfAConvertedGammaRayAreConversionLines) {
    // Cf-252's alpha decay to Cm-248 (Z = 96) as its evaluation gives it: a 43.399 keV gamma ray,
    // 0.148 per decay, with alpha_total 1014 (0.150 conversion electrons per decay); electron lines
    // at 19.62, 24.47 and 38.01 keV, 0.059, 0.049 and 0.031 per decay, 23.78, 18.93 and 5.39 keV
    // below it. xraylib's Cm edges are L2 23.651, L3 18.970, M1 to M5 6.337 to 4.009 keV: no
    // subshell within 10 eV, but each lies within one shell's span. The L Auger line at 10.73 keV
    // is 32.67 keV below the gamma ray, within no shell.
    const GammaIndex gammas =
        indexGammas({{43399.0, 96, 0.150}, {100200.0, 96, 0.0}}, bindingEnergy_eV(98, 0));
    struct Row {
        std::string_view label;
        double energy_eV;
        double intensity; // per decay
        ElectronKind kind;
    };
    const Row rows[] = {
        {"L2 line", 19620.0, 0.059, ElectronKind::ConversionByShell},
        {"L3 line", 24470.0, 0.049, ElectronKind::ConversionByShell},
        {"M line", 38010.0, 0.031, ElectronKind::ConversionByShell},
        {"L Auger line", 10732.0, 0.040, ElectronKind::Auger},
        {"more electrons than the gamma ray converts", 19620.0, 0.2, ElectronKind::Auger},
        {"intensity unknown", 19620.0, 0.0, ElectronKind::Auger},
        // Below the 100.2 keV gamma ray by an L binding energy, but the file gives that gamma ray
        // no conversion coefficient.
        {"a gamma ray without conversion coefficient", 76400.0, 0.001, ElectronKind::Auger},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(classifyElectron(r.energy_eV, gammas, r.intensity), r.kind);
    }
}
