#include "decaydata/readBetaSpectrum.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "decaydata/tests/smallDataSet.hpp"

namespace {

using decaydata::betaEnergyGrid;
using decaydata::BetaSpectrum;
using decaydata::readBetaSpectrum;
using testsupport::TempTree;

// Grid points at the decade starts and the ends, by hand from the first decade (1.0E-4 .. 9.0E-4
// MeV) and its powers of ten. DOUBLE_EQ's 4 units in the last place allow for the rounding of
// 10^k x G(j) (G(150) is 3.0E-4 x 1E5, one unit below 30).
TEST(BetaEnergyGrid, DecadesOfTwentySevenPoints) {
    const auto &G = betaEnergyGrid();
    struct Point {
        int j;
        double mev;
    };
    constexpr Point Points[] = {{1, 0.0},    {2, 1.0E-4}, {9, 1.8E-4}, {28, 9.0E-4}, {29, 1E-3},
                                {56, 1E-2},  {83, 0.1},   {109, 0.9},  {110, 1.0},   {111, 1.1},
                                {137, 10.0}, {138, 11.0}, {149, 28.0}, {150, 30.0}};
    for (const auto &p : Points) {
        SCOPED_TRACE(p.j);
        EXPECT_DOUBLE_EQ(G[static_cast<std::size_t>(p.j)], p.mev);
    }
    for (std::size_t j = 2; j < G.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_LT(G[j - 1], G[j]);
    }
}

// A beta file holding one block at pointer 0: the endpoint, then NB values 1, 2, 3, ...
std::string betaBlock(std::string_view endpoint, int points) {
    std::string text = std::string(endpoint) + "\r\n";
    for (int j = 1; j <= points; ++j) {
        std::string value = std::to_string(j);
        value.resize(9, ' ');
        text += value + "\r\n";
    }
    return text;
}

// Where the last point goes. Expected energies by hand: the endpoint when it lies beyond G(NB-1),
// otherwise G(NB-1) x 1.001.
struct LastPointCase {
    std::string_view label;
    int NB;
    std::string_view endpoint; // record B + 1, 9 characters
    double lastMeV;
};
// clang-format off
constexpr LastPointCase LastPointCases[] = {
    // label                               NB   endpoint     last [MeV]
    {"endpoint beyond G(109) = 0.9",       110, "1.710E+00", 1.71},
    {"endpoint equal to G(109)",           110, "9.000E-01", 0.9009},
    {"endpoint below G(109)",              110, "5.000E-01", 0.9009},
    {"150 points, endpoint beyond 28 MeV", 150, "2.950E+01", 29.5},
    {"150 points, endpoint below 28 MeV",  150, "2.000E+01", 28.028},
    {"two points, endpoint beyond 0",      2,   "5.000E-05", 5.0E-5},
    {"two points, endpoint 0",             2,   "0.000E+00", 0.0},
    {"blank endpoint reads as 0",          3,   "         ", 1.001E-4},
};
// clang-format on

TEST(ReadBetaSpectrum, LastPointAtTheEndpointOrJustPastTheGrid) {
    const auto &G = betaEnergyGrid();
    for (const auto &row : LastPointCases) {
        SCOPED_TRACE(row.label);
        TempTree tree;
        tree.write("b.bet", betaBlock(row.endpoint, row.NB));
        platform::RecordFile beta;
        ASSERT_TRUE(beta.open(tree.path("b.bet").string(), 9).ok);
        BetaSpectrum spectrum;
        const auto status = readBetaSpectrum(beta, 0, row.NB, spectrum);
        ASSERT_TRUE(status.ok) << status.message;
        const auto n = static_cast<std::size_t>(row.NB);
        ASSERT_EQ(spectrum.energy.size(), n);
        ASSERT_EQ(spectrum.value.size(), n);
        EXPECT_DOUBLE_EQ(spectrum.energy[n - 1], row.lastMeV);
        for (std::size_t j = 1; j < n; ++j)
            EXPECT_EQ(spectrum.energy[j - 1], G[j]);
        for (std::size_t j = 1; j <= n; ++j)
            EXPECT_EQ(spectrum.value[j - 1], double(j));
    }
}

TEST(ReadBetaSpectrum, BlockOfTheSmallDataSet) {
    decaytest::SmallDataSet set;
    BetaSpectrum spectrum;
    const auto status = readBetaSpectrum(set.beta, 0, 3, spectrum); // P-32
    ASSERT_TRUE(status.ok) << status.message;
    ASSERT_EQ(spectrum.energy.size(), 3u);
    EXPECT_EQ(spectrum.energy[0], 0.0);
    EXPECT_EQ(spectrum.energy[1], 1.0E-4);
    EXPECT_EQ(spectrum.energy[2], 1.711);
    EXPECT_EQ(spectrum.value[0], 1.0);
    EXPECT_EQ(spectrum.value[1], 0.5);
    EXPECT_EQ(spectrum.value[2], 0.0);
}

// Blocks that cannot be placed on the grid or do not lie in the file (7 records here) are
// refused with one line, and the spectrum is left empty.
struct RefusedCase {
    std::string_view label;
    long long B;
    long long NB;
    std::string_view message; // "{bet}" stands for the file's path
};
// clang-format off
constexpr RefusedCase RefusedCases[] = {
    // label                    B   NB   message
    {"one point",               0,  1,   "Beta spectrum of 1 points cannot be used (2 to 150 points are needed)."},
    {"no points",               0,  0,   "Beta spectrum of 0 points cannot be used (2 to 150 points are needed)."},
    {"negative count",          0,  -2,  "Beta spectrum of -2 points cannot be used (2 to 150 points are needed)."},
    {"beyond the grid",         0,  151, "Beta spectrum of 151 points cannot be used (2 to 150 points are needed)."},
    {"negative pointer",        -1, 3,   "Beta pointer -1 lies before the start of {bet}."},
    {"last value past the end", 3,  4,   "Beta spectrum records 4-8 run past the end of {bet} (7 records)."},
    {"block past the end",      40, 2,   "Beta spectrum records 41-43 run past the end of {bet} (7 records)."},
};
// clang-format on

TEST(ReadBetaSpectrum, RefusesBlocksThatCannotBeRead) {
    TempTree tree;
    tree.write("b.bet", betaBlock("1.000E+00", 6));
    platform::RecordFile beta;
    ASSERT_TRUE(beta.open(tree.path("b.bet").string(), 9).ok);
    for (const auto &row : RefusedCases) {
        SCOPED_TRACE(row.label);
        BetaSpectrum spectrum;
        spectrum.energy.assign(2, 1.0);
        spectrum.value.assign(2, 1.0);
        const auto status = readBetaSpectrum(beta, row.B, row.NB, spectrum);
        EXPECT_FALSE(status.ok);
        std::string expected(row.message);
        if (auto at = expected.find("{bet}"); at != std::string::npos) {
            expected.replace(at, 5, beta.path());
        }
        EXPECT_EQ(status.message, expected);
        EXPECT_TRUE(spectrum.energy.empty());
        EXPECT_TRUE(spectrum.value.empty());
    }
    // The block that just fits is read.
    BetaSpectrum spectrum;
    EXPECT_TRUE(readBetaSpectrum(beta, 0, 6, spectrum).ok);
}

} // namespace
