// One nuclide from one evaluation: names, modes, daughters, radiation records, spectra, energies
// and the checks against the evaluation's own averages.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/timest.hpp"
#include "decaybuild/betaShape.hpp"
#include "decaybuild/buildNuclide.hpp"
#include "decaybuild/electronLines.hpp"
#include "decaybuild/tests/endfFixtures.hpp"
#include "decaybuild/tests/fixtureEvaluations.hpp"
#include "decaydata/readBetaSpectrum.hpp"
#include "summary/meanBetaEnergy.hpp"

using namespace decaybuild;
using namespace decaybuildtest;

namespace {

std::vector<RadiationLine> ofCode(const NuclideBuild &n, int code) {
    std::vector<RadiationLine> lines;
    for (const RadiationLine &r : n.radiations)
        if (r.code == code) lines.push_back(r);
    return lines;
}

// The written spectrum's mean energy as the summary program takes it, on the grid energies.
double writtenSpectrumMean(const NuclideBuild &n) {
    const auto &grid = decaydata::betaEnergyGrid();
    std::vector<double> energy;
    for (std::size_t j = 1; j < n.spectrum.size(); ++j)
        energy.push_back(grid[j]);
    energy.push_back(n.spectrumEndpoint_MeV);
    return summary::computeMeanBetaEnergy(energy, n.spectrum).mean;
}

} // namespace

TEST(BuildNuclide, BetaEmitterWithTwoBranches) {
    const NuclideBuild n = buildNuclide(evaluationOf(Cs137Tape));
    EXPECT_EQ(n.name, "Cs-137 ");
    EXPECT_EQ(n.modeField, "B-      ");
    // 9.4925E8 +- 2E5 s: 30.08 y reads back 1.7E4 s off, within a tenth of the uncertainty.
    EXPECT_EQ(n.halfLife.value, "   30.08");
    EXPECT_EQ(n.halfLife.unit, "y ");
    EXPECT_NEAR(common::Timest(n.halfLife.value, n.halfLife.unit).value, 9.4925e8, 2e4);
    // AWR x neutron mass: 135.7327 x 1.00866491595.
    EXPECT_NEAR(n.atomicMass_g_per_mol, 136.90881, 1e-4);

    // Daughters: Ba-137m (RFS 1) with 0.947, Ba-137 with 0.053, largest first.
    ASSERT_EQ(n.daughters.size(), 2u);
    EXPECT_EQ(n.daughters[0].z, 56);
    EXPECT_EQ(n.daughters[0].liso, 1);
    EXPECT_DOUBLE_EQ(n.daughters[0].branching, 0.947);
    EXPECT_EQ(n.daughters[1].liso, 0);

    // One beta- record per branch with its intensity and the mean of its shape: ENSDF gives
    // 174.3 keV (unique first forbidden) and 416.3 keV (allowed); 0.5 % for the corrections
    // left out.
    const auto betas = ofCode(n, RadiationCode::BetaMinus);
    ASSERT_EQ(betas.size(), 2u);
    EXPECT_DOUBLE_EQ(betas[0].yield, 94.7);
    EXPECT_NEAR(betas[0].energy_MeV / 0.1743, 1.0, 5e-3);
    EXPECT_DOUBLE_EQ(betas[1].yield, 5.3);
    EXPECT_NEAR(betas[1].energy_MeV / 0.4163, 1.0, 5e-3);
    EXPECT_NEAR(n.electronEnergy_MeV, 0.947 * betas[0].energy_MeV + 0.053 * betas[1].energy_MeV,
                1e-12);
    EXPECT_EQ(n.alphaEnergy_MeV, 0.0);
    EXPECT_EQ(n.photonEnergy_MeV, 0.0);

    // The file's ERAV (186.84 keV) agrees within 1 %: the file's types are kept.
    EXPECT_TRUE(n.betaMinus.present);
    EXPECT_LT(std::fabs(n.betaMinus.relativeDifference()), 0.01);
    EXPECT_TRUE(n.betaShapeNote.empty());

    // Spectrum: grid points below the 1.17563 MeV endpoint (G(111) = 1.1 MeV is the last), then
    // the endpoint with 0.
    ASSERT_TRUE(n.hasSpectrum);
    EXPECT_EQ(n.spectrumEndpoint_MeV, 1.17563);
    EXPECT_EQ(n.spectrum.size(), 112u);
    EXPECT_EQ(n.spectrum.back(), 0.0);
    EXPECT_GT(n.spectrum.front(), 0.0);
    EXPECT_NEAR(n.spectrumMean_MeV, n.electronEnergy_MeV, 1e-12);
    EXPECT_NEAR(writtenSpectrumMean(n) / n.spectrumMean_MeV, 1.0, 0.02);
}

TEST(BuildNuclide, TakesAnotherUniqueOrderOnlyWhereItBringsTheEvaluationWithinOnePercent) {
    // The Cs-137 tape with its ERAV (line 22, field 3) changed: to what an allowed shape of the
    // 514 keV branch gives, to a value no shape reaches, and with the intensities no longer
    // adding up to the branching (line 24, field 3: 0.947 -> 0.5).
    const double allowed = branchMoments(BetaBranch{0.51397, 56, 137, 0}).meanEnergy_MeV;
    const double other = branchMoments(BetaBranch{1.17563, 56, 137, 0}).meanEnergy_MeV;
    char erav[16];
    std::snprintf(erav, sizeof erav, "%11.5E", (0.947 * allowed + 0.053 * other) * 1e6);
    std::string eravField(erav);
    eravField.erase(eravField.find('E'), 1); // Fortran form without E
    eravField.insert(0, 11 - eravField.size(), ' ');
    const NuclideBuild changed =
        buildNuclide(evaluationOf(editedTape(Cs137Tape, 22, 23, eravField)));
    EXPECT_NE(changed.betaShapeNote.find("taken as allowed"), std::string::npos)
        << changed.betaShapeNote;
    EXPECT_LT(std::fabs(changed.betaMinus.relativeDifference()), 1e-3);

    const NuclideBuild unreachable =
        buildNuclide(evaluationOf(editedTape(Cs137Tape, 22, 23, " 5.000000+4")));
    EXPECT_NE(unreachable.betaShapeNote.find("no unique order"), std::string::npos);
    EXPECT_GT(unreachable.betaMinus.relativeDifference(), 1.0);

    const std::string halfIntensity =
        editedTape(editedTape(Cs137Tape, 22, 23, " 5.000000+4"), 24, 23, " 5.000000-1");
    const NuclideBuild shortfall = buildNuclide(evaluationOf(halfIntensity));
    EXPECT_NE(shortfall.betaShapeNote.find("intensities do not add up"), std::string::npos);
}

TEST(BuildNuclide, TypeFarOutsideOneToThreeTakesTheNearestOrderWithoutOverflow) {
    // The tape reader refuses such a TYPE; an evaluation from elsewhere may still hold one, and
    // rounding it to a whole number before clamping overflowed.
    const struct {
        double type;
        double same; // the TYPE whose build it must equal
    } cases[] = {{-9.9999e99, 1.0}, {9.9999e99, 3.0}, {std::nan(""), 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        DecayEvaluation far = evaluationOf(Cs137Tape), near = evaluationOf(Cs137Tape);
        far.spectra[0].lines[0].type = c.type;
        near.spectra[0].lines[0].type = c.same;
        EXPECT_EQ(buildNuclide(far).betaMinus.relativeDifference(),
                  buildNuclide(near).betaMinus.relativeDifference());
    }
}

TEST(BuildNuclide, ElectronCaptureAndPositronEmitter) {
    const NuclideBuild n = buildNuclide(evaluationOf(Na22Tape));
    EXPECT_EQ(n.name, "Na-22  ");
    // Positrons per decay 0.9033 + 0.00055 of the branching 1: B+ first, then EC.
    EXPECT_EQ(n.modeField, "B+EC    ");
    EXPECT_EQ(ofCode(n, RadiationCode::Gamma).size(), 1u);
    const auto xrays = ofCode(n, RadiationCode::XRay);
    ASSERT_EQ(xrays.size(), 1u);
    EXPECT_DOUBLE_EQ(xrays[0].energy_MeV, 0.000848);
    const auto annihilation = ofCode(n, RadiationCode::Annihilation);
    ASSERT_EQ(annihilation.size(), 1u);
    EXPECT_DOUBLE_EQ(annihilation[0].yield, 179.93);
    EXPECT_DOUBLE_EQ(annihilation[0].energy_MeV, 0.5109989);

    // Positron records: RIS x FD x 100, mean energy of a shape with endpoint ER - 1.022 MeV
    // (ENSDF: 215.5 keV for the 545.6 keV branch, 835.6 keV for the unique second-forbidden
    // 1820 keV one).
    const auto positrons = ofCode(n, RadiationCode::Positron);
    ASSERT_EQ(positrons.size(), 2u);
    EXPECT_DOUBLE_EQ(positrons[0].yield, 90.33);
    EXPECT_NEAR(positrons[0].energy_MeV / 0.2155, 1.0, 3e-3);
    EXPECT_DOUBLE_EQ(positrons[1].yield, 0.055);
    EXPECT_NEAR(positrons[1].energy_MeV / 0.8356, 1.0, 5e-3);
    EXPECT_TRUE(n.positrons.present);
    EXPECT_LT(std::fabs(n.positrons.relativeDifference()), 0.01);

    ASSERT_TRUE(n.hasSpectrum);
    EXPECT_NEAR(n.spectrumEndpoint_MeV, 2.8423 - 2 * ElectronMass_MeV, 1e-12);
    EXPECT_EQ(n.spectrum.front(), 0.0); // positrons start from zero
    // Photons: 1.274537 x 0.99941 + 0.000848 x 0.00056 + 0.5109989 x 1.7993 [MeV per decay].
    EXPECT_NEAR(n.photonEnergy_MeV, 1.274537 * 0.99941 + 0.000848 * 0.00056 + 0.5109989 * 1.7993,
                1e-12);
}

TEST(BuildNuclide, AlphaEmitterWithSpontaneousFission) {
    const NuclideBuild n = buildNuclide(evaluationOf(Cf252Tape));
    EXPECT_EQ(n.modeField, "A SF    ");
    const auto alphas = ofCode(n, RadiationCode::Alpha);
    ASSERT_EQ(alphas.size(), 2u);
    EXPECT_NEAR(alphas[0].yield, 0.96908 * 0.158 * 100, 1e-12);
    EXPECT_DOUBLE_EQ(alphas[0].energy_MeV, 6.0756);
    EXPECT_NEAR(n.alphaEnergy_MeV, 0.96908 * (0.158 * 6.0756 + 0.842 * 6.1181), 1e-12);
    // One fission record: the fraction per decay (not per 100) and nu-bar from MF1/MT452.
    const auto fission = ofCode(n, RadiationCode::Fission);
    ASSERT_EQ(fission.size(), 1u);
    EXPECT_DOUBLE_EQ(fission[0].yield, 0.03092);
    EXPECT_DOUBLE_EQ(fission[0].energy_MeV, 3.7676);
    EXPECT_FALSE(n.nubarFromSystematics);
    // Daughters: Cm-248 and fission.
    ASSERT_EQ(n.daughters.size(), 2u);
    EXPECT_EQ(n.daughters[0].z, 96);
    EXPECT_EQ(n.daughters[0].a, 248);
    EXPECT_TRUE(n.daughters[1].fission);
    EXPECT_DOUBLE_EQ(n.daughters[1].branching, 0.03092);
    EXPECT_FALSE(n.hasSpectrum);
}

TEST(BuildNuclide, NubarFromSystematicsWithoutMT452) {
    // 2.3783 + 0.14957 (98 - 94) + 0.056995 (252 - 240) = 3.66052.
    EXPECT_NEAR(nubarSystematics(98, 252), 3.66052, 1e-5);
    EXPECT_EQ(nubarSystematics(80, 200), 0.0);
    DecayEvaluation e = evaluationOf(Cf252Tape);
    e.hasNubar = false;
    const NuclideBuild n = buildNuclide(e);
    EXPECT_TRUE(n.nubarFromSystematics);
    EXPECT_NEAR(ofCode(n, RadiationCode::Fission).at(0).energy_MeV, 3.66052, 1e-5);
}

TEST(BuildNuclide, IsomerWithConversionAndAugerElectrons) {
    const NuclideBuild n = buildNuclide(evaluationOf(Ba137mTape));
    EXPECT_EQ(n.name, "Ba-137m");
    EXPECT_EQ(n.modeField, "IT      ");
    EXPECT_EQ(n.halfLife.value, "   2.552");
    EXPECT_EQ(n.halfLife.unit, "m ");
    // 624.216 and 655.668 keV lie at the K and L1 binding energies below the 661.657 keV gamma
    // ray; 3.67 and 26.4 keV match nothing and lie below the Ba K edge.
    const auto conversion = ofCode(n, RadiationCode::Conversion);
    ASSERT_EQ(conversion.size(), 2u);
    EXPECT_DOUBLE_EQ(conversion[0].energy_MeV, 0.624216);
    EXPECT_DOUBLE_EQ(conversion[1].energy_MeV, 0.655668);
    const auto auger = ofCode(n, RadiationCode::Auger);
    ASSERT_EQ(auger.size(), 2u);
    EXPECT_DOUBLE_EQ(auger[0].energy_MeV, 0.00367);
    EXPECT_EQ(n.electronLines, 4);
    EXPECT_EQ(n.conversionLines, 2);
    EXPECT_EQ(n.augerLines, 2);
    EXPECT_EQ(n.unmatchedAboveK, 0);
    EXPECT_EQ(n.shiftedMatches, 0);
    EXPECT_NEAR(n.conversionYield, 0.0779 + 0.0140, 1e-12);
    EXPECT_NEAR(n.conversionExpected, 0.8996 * 0.1124, 1e-12);
    // Records sorted by type code, then energy.
    for (std::size_t i = 1; i < n.radiations.size(); ++i) {
        const RadiationLine &a = n.radiations[i - 1], &b = n.radiations[i];
        EXPECT_TRUE(a.code < b.code || (a.code == b.code && a.energy_MeV <= b.energy_MeV));
    }
    EXPECT_FALSE(n.hasSpectrum);
}

TEST(BuildNuclide, ContinuumOnlyNuclide) {
    const NuclideBuild n = buildNuclide(evaluationOf(Mn68Tape));
    // Beta continuum, lin-lin: one record of 1 x 100 per 100 decays at the mean 2 MeV.
    const auto betas = ofCode(n, RadiationCode::BetaMinus);
    ASSERT_EQ(betas.size(), 1u);
    EXPECT_NEAR(betas[0].yield, 100.0, 1e-9);
    EXPECT_NEAR(betas[0].energy_MeV, 2.0, 1e-12);
    EXPECT_TRUE(n.betaContinuum.present);
    EXPECT_NEAR(n.betaContinuum.computed_MeV, 2.0, 1e-12);
    // Gamma continuum: FC = 2 photons per decay with 1.4 MeV mean (lin-lin), as lines.
    double photons = 0.0, energy = 0.0;
    for (const RadiationLine &g : ofCode(n, RadiationCode::Gamma)) {
        photons += g.yield / 100.0;
        energy += g.yield / 100.0 * g.energy_MeV;
    }
    EXPECT_NEAR(photons, 2.0, 1e-9);
    EXPECT_NEAR(energy, 2.8, 1e-9);
    EXPECT_NEAR(n.photonEnergy_MeV, 2.8, 1e-9);
    EXPECT_NEAR(n.electronEnergy_MeV, 2.0, 1e-9);
    // The beta spectrum is the continuum itself in particles per MeV: 0.25 at 1 MeV (G(110)),
    // 0.5 at 2 MeV (G(118)), 0.45 at 2.2 MeV (G(119)) on the falling side, endpoint 4 MeV.
    ASSERT_TRUE(n.hasSpectrum);
    EXPECT_EQ(n.spectrumEndpoint_MeV, 4.0);
    const auto &grid = decaydata::betaEnergyGrid();
    ASSERT_EQ(grid[110], 1.0);
    EXPECT_NEAR(n.spectrum[109], 0.25, 1e-12);
    ASSERT_EQ(grid[118], 2.0);
    EXPECT_NEAR(n.spectrum[117], 0.5, 1e-12);
    EXPECT_NEAR(n.spectrum[118], 0.45, 1e-12);
    EXPECT_NEAR(writtenSpectrumMean(n) / 2.0, 1.0, 0.02);
}

TEST(BuildNuclide, AverageEnergiesWhenThereAreNoSpectra) {
    DecayEvaluation e = evaluationOf(Cf252Tape);
    e.spectra.clear();
    const NuclideBuild n = buildNuclide(e);
    EXPECT_TRUE(n.energiesFromAverages);
    // E_LP 5 keV, E_EM 1.2 keV, E_HP 100 MeV counts as alpha energy only when alpha is the only
    // heavy-particle mode; fission is another.
    EXPECT_DOUBLE_EQ(n.electronEnergy_MeV, 0.005);
    EXPECT_DOUBLE_EQ(n.photonEnergy_MeV, 0.0012);
    EXPECT_EQ(n.alphaEnergy_MeV, 0.0);
    e.modes.pop_back(); // alpha only
    EXPECT_DOUBLE_EQ(buildNuclide(e).alphaEnergy_MeV, 100.0);
}
