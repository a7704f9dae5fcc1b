// Gamma and air-kerma rate constants of photon lists, as numbers and as printed report lines.
//
// Reference constants were checked with an independent Python evaluation of the same log-log
// curve (Hermite basis functions, weighted harmonic-mean interior slopes, limited three-point end
// slopes) through the 25 table rows. They are compared as the 4-digit texts of the report's
// "##.###^^^^" mask, which is what the user sees; none of them lies near a rounding boundary.
#include "summary/photonConstants.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/numberMask.hpp"
#include "platform/console.hpp"
#include "decaydata/hermiteCurve.hpp"

namespace {

using decaydata::PhotonLine;
using decaydata::computePhotonConstants;
using summary::photonConstants;

struct Line {
    double energyMeV; // [MeV]
    double yield;     // [per decay]
};

std::vector<PhotonLine> photonList(std::span<const Line> lines) {
    std::vector<PhotonLine> list;
    for (const Line &l : lines)
        list.push_back({std::log(l.energyMeV), l.yield});
    return list;
}

struct LineCase {
    const char *label;
    std::size_t n;
    std::array<Line, 2> lines;
    const char *gamma; // mask text [R cm^2/(mCi hr)]
    const char *kerma; // mask text [Gy m^2/(Bq s)]
    int ierr;
};

// Exactly 10 MeV and exactly 0.01 MeV are the end knots and are not extrapolated; 12 MeV extends
// the 8-10 MeV segment. Two lines of one energy sum like one line with the summed yield.
// clang-format off
constexpr std::array ConstantCases{
    //       label                  n  lines (MeV, yield)            gamma         kerma        Ierr
    LineCase{"1.0 MeV: table row",  1, {{{1.0, 1}}},                 " 5.430E+00", " 3.560E-17", 0},
    LineCase{"0.662 MeV",           1, {{{0.662, 1}}},               " 3.789E+00", " 2.484E-17", 0},
    LineCase{"1.1732 + 1.3325 MeV", 2, {{{1.1732, 1}, {1.3325, 1}}}, " 1.297E+01", " 8.506E-17", 0},
    LineCase{"0.07 MeV",            1, {{{0.07, 1}}},                " 3.642E-01", " 2.389E-18", 0},
    LineCase{"0.5 MeV, 0.3 + 0.2",  2, {{{0.5, 0.3}, {0.5, 0.2}}},   " 1.445E+00", " 9.450E-18", 0},
    LineCase{"0.5 MeV, 0.5",        1, {{{0.5, 0.5}}},               " 1.445E+00", " 9.450E-18", 0},
    LineCase{"exactly 10 MeV",      1, {{{10.0, 1}}},                " 2.830E+01", " 1.860E-16", 0},
    LineCase{"exactly 0.01 MeV",    1, {{{0.01, 1}}},                " 9.000E+00", " 5.900E-17", 0},
    LineCase{"12 MeV",              1, {{{12.0, 1}}},                " 3.298E+01", " 2.185E-16", 1},
    LineCase{"12 + 15 MeV",         2, {{{12.0, 1}, {15.0, 1}}},     " 7.296E+01", " 4.864E-16", 2},
};
// clang-format on

TEST(ComputePhotonConstants, InterpolatedAndSummedOverTheLines) {
    for (const LineCase &c : ConstantCases) {
        SCOPED_TRACE(c.label);
        const auto list = photonList(std::span(c.lines.data(), c.n));
        const decaydata::PhotonConstantSums sums = computePhotonConstants(list);
        EXPECT_EQ(common::mask3(sums.gamma), c.gamma);
        EXPECT_EQ(common::mask3(sums.kerma), c.kerma);
        EXPECT_EQ(sums.ierr, c.ierr);
    }
}

TEST(ComputePhotonConstants, LineOrderChangesOnlyRounding) {
    const std::array<Line, 3> forward{{{0.662, 0.85}, {0.032, 0.06}, {1.25, 0.4}}};
    const std::array<Line, 3> backward{{forward[2], forward[1], forward[0]}};
    const auto a = computePhotonConstants(photonList(forward));
    const auto b = computePhotonConstants(photonList(backward));
    // Three terms summed in another order differ by a few units in the last place at most.
    EXPECT_NEAR(a.gamma, b.gamma, 1.0E-14 * a.gamma);
    EXPECT_NEAR(a.kerma, b.kerma, 1.0E-14 * a.kerma);
    EXPECT_EQ(a.ierr, 0);
    EXPECT_EQ(b.ierr, 0);
}

TEST(ComputePhotonConstants, EmptyListGivesStatusMinus4AndZeroSums) {
    const decaydata::PhotonConstantSums sums = computePhotonConstants({});
    EXPECT_EQ(sums.ierr, -4);
    EXPECT_EQ(sums.gamma, 0.0);
    EXPECT_EQ(sums.kerma, 0.0);
}

TEST(ComputePhotonConstants, RegressionNoLimitOfAThousandLines) {
    // 2000 lines of 1 MeV with yield 0.002 each: 4 photons per decay, 4 x 5.43 = 21.72.
    const std::vector<PhotonLine> list(2000, PhotonLine{std::log(1.0), 0.002});
    const decaydata::PhotonConstantSums sums = computePhotonConstants(list);
    EXPECT_EQ(sums.ierr, 0);
    EXPECT_EQ(common::mask3(sums.gamma), " 2.172E+01");
    EXPECT_EQ(common::mask3(sums.kerma), " 1.424E-16");
}

TEST(PhotonConstantTable, EachCurveTurnsOnceNearSixtyKeV) {
    // Both constants fall to a minimum at 60 keV and rise again: one change of direction each.
    std::vector<double> x;
    std::vector<double> gamma;
    std::vector<double> kerma;
    for (const decaydata::PhotonConstantRow &row : decaydata::PhotonConstantTable) {
        x.push_back(std::log(row.energy));
        gamma.push_back(std::log(row.gamma));
        kerma.push_back(std::log(row.kerma * 1.0E-18));
    }
    std::vector<double> d(x.size());
    EXPECT_EQ(decaydata::hermiteSlopes(x, gamma, d), 1);
    EXPECT_EQ(decaydata::hermiteSlopes(x, kerma, d), 1);
}

// ------------------------------------------------------------------------------------------
// Printed lines

class PhotonConstantsReport : public ::testing::Test {
protected:
    void SetUp() override { platform::consoleOpen(platform::Backend::Scripted, "test"); }
    void TearDown() override { platform::consoleClose(); }
};

TEST_F(PhotonConstantsReport, TwoConstantsFromColumnSeven) {
    const std::array<Line, 1> lines{{{1.0, 1}}};
    photonConstants(photonList(lines), "Co-60  ");
    EXPECT_EQ(platform::screenRowText(1), "      Gamma Constant = 5.430E+00 R cm^2/(mCi hr)");
    EXPECT_EQ(platform::screenRowText(2), "      Kerma Constant = 3.560E-17 Gy m^2/(Bq s)");
    EXPECT_EQ(platform::screenRowText(3), "");
    EXPECT_EQ(platform::cursorRow(), 3);
    EXPECT_EQ(platform::cursorColumn(), 1);
}

TEST_F(PhotonConstantsReport, ExtrapolationCountLineFirst) {
    const std::array<Line, 1> lines{{{12.0, 1}}};
    photonConstants(photonList(lines), "Xx-99  ");
    EXPECT_EQ(platform::screenRowText(1), "Ierr =  1");
    EXPECT_EQ(platform::screenRowText(2), "      Gamma Constant = 3.298E+01 R cm^2/(mCi hr)");
    EXPECT_EQ(platform::screenRowText(3), "      Kerma Constant = 2.185E-16 Gy m^2/(Bq s)");
}

TEST_F(PhotonConstantsReport, ZeroGammaConstantSaysNoPhotons) {
    struct Case {
        const char *label;
        std::vector<PhotonLine> list;
        const char *nuclide;
        const char *line;
    };
    const std::array cases{
        Case{"empty list, trailing blanks trimmed",
             {},
             "P-32   ",
             "  No photons emitted by P-32 with energy > 10 keV"},
        Case{"lines of zero yield, full-width name",
             {PhotonLine{std::log(0.5), 0.0}},
             "Am-242m",
             "  No photons emitted by Am-242m with energy > 10 keV"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        platform::consoleOpen(platform::Backend::Scripted, "test");
        photonConstants(c.list, c.nuclide);
        EXPECT_EQ(platform::screenRowText(1), c.line);
        EXPECT_EQ(platform::screenRowText(2), "");
        EXPECT_EQ(platform::cursorRow(), 2);
    }
}

} // namespace
