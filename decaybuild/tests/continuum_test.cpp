// Continuous spectra: integrals under the histogram and lin-lin laws, and lines that keep them.
#include <gtest/gtest.h>

#include <vector>

#include "decaybuild/continuum.hpp"

using namespace decaybuild;

namespace {

// A triangle from 0 to 4 MeV with its top at 2 MeV (per eV): lin-lin area 1 and mean 2 MeV; the
// declared histogram law gives area 5E-7 x 2E6 = 1 on [2, 4) MeV with mean 3 MeV.
ContinuousSpectrum triangle() {
    ContinuousSpectrum c;
    c.rangeEnd = {3};
    c.law = {1};
    c.energy_eV = {0.0, 2e6, 4e6};
    c.probability = {0.0, 5e-7, 0.0};
    return c;
}

} // namespace

TEST(Continuum, IntegratesUnderEitherLaw) {
    const ContinuousSpectrum c = triangle();
    const ContinuumMoments linlin = continuumMoments(c, ContinuumLaw::LinLin);
    EXPECT_NEAR(linlin.integral, 1.0, 1e-12);
    EXPECT_NEAR(linlin.energyIntegral_eV, 2e6, 1e-6);
    const ContinuumMoments histogram = continuumMoments(c, ContinuumLaw::AsDeclared);
    EXPECT_NEAR(histogram.integral, 1.0, 1e-12);
    EXPECT_NEAR(histogram.energyIntegral_eV, 3e6, 1e-6);
}

TEST(Continuum, MixedRangesFollowTheirOwnLaws) {
    // First interval histogram (INT 1), second lin-lin (INT 2): 1E-6 x 1E6 + (1E-6 + 0) / 2 x 1E6.
    ContinuousSpectrum c;
    c.rangeEnd = {2, 3};
    c.law = {1, 2};
    c.energy_eV = {0.0, 1e6, 2e6};
    c.probability = {1e-6, 1e-6, 0.0};
    EXPECT_NEAR(continuumMoments(c, ContinuumLaw::AsDeclared).integral, 1.5, 1e-12);
}

TEST(Continuum, LinesKeepNumberAndEnergy) {
    // A falling spectrum over 100 intervals, grouped 2 % wide and into one single line.
    ContinuousSpectrum c;
    c.rangeEnd = {101};
    c.law = {1};
    for (int i = 0; i <= 100; ++i) {
        c.energy_eV.push_back(1e4 + 1e4 * i);
        c.probability.push_back(i == 100 ? 0.0 : 1e-6 * (100 - i));
    }
    for (ContinuumLaw law : {ContinuumLaw::AsDeclared, ContinuumLaw::LinLin}) {
        const ContinuumMoments total = continuumMoments(c, law);
        for (double width : {0.02, 1000.0}) {
            SCOPED_TRACE(width);
            const std::vector<ContinuumLine> lines = continuumLines(c, law, width);
            double number = 0.0, energy = 0.0;
            for (const ContinuumLine &l : lines) {
                number += l.number;
                energy += l.number * l.energy_eV;
            }
            EXPECT_NEAR(number, total.integral, 1e-12 * total.integral);
            EXPECT_NEAR(energy, total.energyIntegral_eV, 1e-12 * total.energyIntegral_eV);
            if (width > 1.0)
                EXPECT_EQ(lines.size(), 1u);
            else
                EXPECT_LT(lines.size(), 100u);
        }
    }
}

TEST(Continuum, EndpointAndValues) {
    const ContinuousSpectrum c = triangle();
    EXPECT_EQ(continuumEndpoint_eV(c), 4e6);
    EXPECT_NEAR(continuumValueLinLin(c, 1e6), 2.5e-7, 1e-20);
    EXPECT_EQ(continuumValueLinLin(c, 5e6), 0.0);
    ContinuousSpectrum open = c;
    open.probability = {1e-7, 2e-7, 3e-7};
    EXPECT_EQ(continuumEndpoint_eV(open), 4e6); // no zero at the end: the last point
}
