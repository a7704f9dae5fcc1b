// Beta branch shapes: the Fermi function against its non-relativistic limit, the unique forbidden
// shape factors against their closed forms, and mean energies against published values.
#include <gsl/gsl_sf_gamma.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "decaybuild/betaShape.hpp"

using namespace decaybuild;

TEST(LogAbsGamma, AgreesWithGslComplexLogGamma) {
    // The real part of GSL's complex log-gamma (Lanczos approximation, independent of the
    // recurrence and Stirling series used here) over the arguments the Fermi functions need:
    // gamma_k from 0.5 to 4, y from -1E4 to 1E4.
    for (double x : {0.45, 0.8, 0.99997, 1.0, 1.5, 1.9, 2.7, 3.99}) {
        for (double y : {-1e4, -300.0, -20.0, -1.0, -1e-3, 0.0, 1e-3, 0.7, 5.0, 60.0, 2500.0}) {
            SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
            gsl_sf_result lnr, arg;
            ASSERT_EQ(gsl_sf_lngamma_complex_e(x, y, &lnr, &arg), 0);
            EXPECT_NEAR(logAbsGamma(x, y), lnr.val, 1e-12 * std::max(1.0, std::fabs(lnr.val)));
        }
    }
    EXPECT_TRUE(std::isnan(logAbsGamma(0.0, 1.0)));
}

TEST(FermiFunction, ApproachesTheNonRelativisticFormulaForZOne) {
    // For |Z| = 1, gamma = sqrt(1 - alpha^2) differs from 1 by 2.7E-5, and F0 reduces to the
    // point-charge formula 2 pi y / (1 - exp(-2 pi y)), y = alpha Z W / p, to within a few 1E-4
    // (the factor (2pR)^(2 gamma - 2) is 1.0003 at p R ~ 3E-3).
    const double radius = nuclearRadius(1);
    for (int z : {1, -1}) {
        for (double W : {1.01, 1.2, 2.0, 5.0, 20.0}) {
            SCOPED_TRACE(std::to_string(z) + " " + std::to_string(W));
            const double p = std::sqrt(W * W - 1.0);
            const double y = FineStructure * z * W / p;
            const double pointCharge =
                2.0 * std::numbers::pi * y / (1.0 - std::exp(-2.0 * std::numbers::pi * y));
            EXPECT_NEAR(fermiFunction(z, W, radius) / pointCharge, 1.0, 1e-3);
        }
    }
    EXPECT_DOUBLE_EQ(fermiFunction(0, 1.5, radius), 1.0);
}

TEST(FermiFunction, AttractsElectronsAndRepelsPositrons) {
    const double radius = nuclearRadius(137);
    EXPECT_GT(fermiFunction(56, 1.3, radius), 2.0);
    EXPECT_LT(fermiFunction(-56, 1.3, radius), 0.5);
    // p W F0 tends to a finite limit for electrons as p -> 0 and to 0 for positrons.
    const double limit = momentumFermiProduct(56, 1.0, radius);
    EXPECT_GT(limit, 0.0);
    EXPECT_NEAR(momentumFermiProduct(56, 1.0 + 1e-10, radius) / limit, 1.0, 1e-3);
    EXPECT_EQ(momentumFermiProduct(-56, 1.0, radius), 0.0);
}

TEST(UniqueShapeFactor, ReducesToItsClosedFormsWithoutCharge) {
    // At Z = 0 all Coulomb functions lambda_k are 1 (F_(k-1) = 1 for gamma_k = k), leaving the
    // Konopinski-Uhlenbeck polynomials in p and q.
    const double radius = nuclearRadius(90);
    for (double W : {1.1, 2.0, 4.0}) {
        const double q = 0.7;
        const double p = std::sqrt(W * W - 1.0);
        const double p2 = p * p, q2 = q * q;
        SCOPED_TRACE(W);
        EXPECT_DOUBLE_EQ(uniqueShapeFactor(0, 0, W, radius, q), 1.0);
        EXPECT_NEAR(uniqueShapeFactor(1, 0, W, radius, q), p2 + q2, 1e-12 * (p2 + q2));
        const double c2 = p2 * p2 + 10.0 / 3.0 * p2 * q2 + q2 * q2;
        EXPECT_NEAR(uniqueShapeFactor(2, 0, W, radius, q), c2, 1e-12 * c2);
        const double c3 = p2 * p2 * p2 + 7 * p2 * p2 * q2 + 7 * p2 * q2 * q2 + q2 * q2 * q2;
        EXPECT_NEAR(uniqueShapeFactor(3, 0, W, radius, q), c3, 1e-12 * c3);
    }
}

namespace {

struct MeanCase {
    std::string_view label;
    double endpoint_MeV;
    int daughterCharge; // negative for positrons
    int massNumber;
    int uniqueOrder;
    double mean_MeV; // published mean energy
};

// Mean energies of single-branch emitters as ENSDF gives them (Nuclear Data Sheets evaluations,
// computed there with the LOGFT program's allowed and unique shapes). The shapes here leave out
// radiative and exchange corrections, worth about 0.1 %, hence the tolerance of 0.3 %.
constexpr MeanCase MeanCases[] = {
    // label        endpoint  Z'   A    L  mean
    {"P-32", 1.7106, 16, 32, 0, 0.6950},         {"C-14", 0.156476, 7, 14, 0, 0.04947},
    {"Sr-90", 0.5460, 39, 90, 1, 0.1958},        {"Y-90", 2.2798, 40, 90, 1, 0.9327},
    {"Na-22 beta+", 0.5456, -10, 22, 0, 0.2155}, {"F-18 beta+", 0.6335, -8, 18, 0, 0.2498},
};

} // namespace

TEST(BranchMoments, MeanEnergiesMatchPublishedValues) {
    for (const MeanCase &c : MeanCases) {
        SCOPED_TRACE(c.label);
        const BranchMoments m = branchMoments(
            BetaBranch{c.endpoint_MeV, c.daughterCharge, c.massNumber, c.uniqueOrder});
        ASSERT_TRUE(m.ok);
        EXPECT_NEAR(m.meanEnergy_MeV / c.mean_MeV, 1.0, 3e-3);
    }
}

TEST(BranchMoments, AgreeWithASimpleSumOverTheShape) {
    // A trapezoidal sum over 200000 points, independent of the adaptive quadrature; the square-root
    // behaviour at T = 0 limits it to about 1E-5.
    for (const BetaBranch &b : {BetaBranch{1.7106, 16, 32, 0}, BetaBranch{0.546, 39, 90, 1},
                                BetaBranch{0.5456, -10, 22, 0}, BetaBranch{1.31107, 20, 40, 2}}) {
        SCOPED_TRACE(b.endpoint_MeV);
        const BranchMoments m = branchMoments(b);
        ASSERT_TRUE(m.ok);
        const int n = 200000;
        const double h = b.endpoint_MeV / n;
        double area = 0.0, moment = 0.0;
        for (int i = 0; i <= n; ++i) {
            const double t = i * h;
            const double w = (i == 0 || i == n) ? 0.5 : 1.0;
            const double v = betaShape(b, t);
            area += w * v * h;
            moment += w * t * v * h;
        }
        EXPECT_NEAR(area / m.area, 1.0, 1e-4);
        EXPECT_NEAR(moment / area / m.meanEnergy_MeV, 1.0, 1e-4);
    }
}

TEST(BranchMoments, RefuseAnEmptyBranch) {
    EXPECT_FALSE(branchMoments(BetaBranch{0.0, 20, 40, 0}).ok);
    EXPECT_EQ(betaShape(BetaBranch{1.0, 20, 40, 0}, 1.0), 0.0);
    EXPECT_EQ(betaShape(BetaBranch{1.0, 20, 40, 0}, -0.1), 0.0);
    EXPECT_GT(betaShape(BetaBranch{1.0, 20, 40, 0}, 0.0), 0.0); // electrons start at a finite value
    EXPECT_EQ(betaShape(BetaBranch{1.0, -20, 40, 0}, 0.0), 0.0); // positrons at zero
}
