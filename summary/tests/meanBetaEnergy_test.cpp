// Mean energy of beta spectra: the two integrals, the defined and undefined cases, and the
// printed line read through a small beta file.
//
// A and W are worked by hand: the slopes of the points by the monotone formulas, then each
// segment's h (f1 + f2) / 2 + h^2 (d1 - d2) / 12. They are compared to 1E-12, a few hundred
// rounding errors of the double operations involved.
#include "summary/meanBetaEnergy.hpp"

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/nuclideName.hpp"

#include "common/numberMask.hpp"
#include "decaydata/dataFiles.hpp"
#include "platform/console.hpp"

namespace {

using summary::BetaMeanStatus;
using summary::computeMeanBetaEnergy;

constexpr double HandTolerance = 1.0E-12;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct SpectrumCase {
    const char *label;
    std::size_t n;
    std::array<double, 4> energy; // [MeV]
    std::array<double, 4> value;
    double integral; // A
    double weighted; // W [MeV]
    BetaMeanStatus status;
    const char *mean; // mask text of W / A [MeV] when defined
};

// Four points (0.1, 1), (0.2, 2), (0.3, 2), (0.4, 0): slopes 15, 0, 0, -30 give
// A = 0.05 (3.25 + 4 + 2.5) = 0.4875; E x V = 0.1, 0.4, 0.6, 0 with slopes 3.5, 2.4, 0, -10 give
// W = 0.05 (0.518333 + 1.04 + 0.766667) = 0.11625.
// Symmetric peak: slopes 8, 0, -8 give A = 4/3; E x V = 0, 1, 0 with slopes 4, 0, -4 give 2/3.
// Repeated energy: hermiteSlopes refuses it, the zero slopes stay, trapezoids 2 + 0 and 1 + 0.
// clang-format off
constexpr BetaMeanStatus Defined = BetaMeanStatus::Defined;
constexpr BetaMeanStatus Zero = BetaMeanStatus::ZeroIntegral;
// clang-format off
constexpr std::array SpectrumCases{
    //           label               n  energy [MeV]          value
    //           A        W        status   mean
    SpectrumCase{"four points",      4, {0.1, 0.2, 0.3, 0.4}, {1, 2, 2, 0},
                 0.4875,  0.11625, Defined, " 2.385E-01"},
    SpectrumCase{"symmetric peak",   3, {0, 0.5, 1.0},        {0, 2, 0},
                 4.0 / 3, 2.0 / 3, Defined, " 5.000E-01"},
    SpectrumCase{"flat, two points", 2, {0, 1.0},             {2, 2},
                 2.0,     1.0,     Defined, " 5.000E-01"},
    SpectrumCase{"repeated energy",  3, {0, 1.0, 1.0},        {2, 2, 2},
                 2.0,     1.0,     Defined, " 5.000E-01"},
    SpectrumCase{"all values zero",  3, {0, 0.5, 1.0},        {0, 0, 0},
                 0,       0,       Zero,    ""},
    SpectrumCase{"one point",        1, {0.5},                {3},
                 0,       0,       Zero,    ""},
    SpectrumCase{"no points",        0, {},                   {},
                 0,       0,       Zero,    ""},
};
// clang-format on
// clang-format on

TEST(ComputeMeanBetaEnergy, WorkedSpectra) {
    for (const SpectrumCase &c : SpectrumCases) {
        SCOPED_TRACE(c.label);
        const summary::BetaMean mean =
            computeMeanBetaEnergy(std::span(c.energy.data(), c.n), std::span(c.value.data(), c.n));
        EXPECT_NEAR(mean.integral, c.integral, HandTolerance);
        EXPECT_NEAR(mean.weighted, c.weighted, HandTolerance);
        EXPECT_EQ(mean.status, c.status);
        if (c.status == BetaMeanStatus::Defined) {
            EXPECT_EQ(common::mask3(mean.mean), c.mean);
        } else {
            EXPECT_EQ(mean.mean, 0.0);
        }
    }
}

TEST(ComputeMeanBetaEnergy, UndefinedMeans) {
    struct Case {
        const char *label;
        std::array<double, 2> energy;
        std::array<double, 2> value;
        std::size_t valueCount;
        BetaMeanStatus status;
    };
    const std::array cases{
        Case{"NaN value", {0, 1}, {NaN, 1}, 2, BetaMeanStatus::NotFinite},
        // A overflows to infinity and W (infinity minus infinity in a slope term) to NaN.
        Case{"integrals overflow", {0, 1.0E10}, {1.0E308, 1.0E308}, 2, BetaMeanStatus::NotFinite},
        Case{"lists of unequal length", {0, 1}, {1, 1}, 1, BetaMeanStatus::UnequalLists},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const summary::BetaMean mean =
            computeMeanBetaEnergy(c.energy, std::span(c.value.data(), c.valueCount));
        EXPECT_EQ(mean.status, c.status);
        EXPECT_EQ(mean.mean, 0.0);
    }
}

// ------------------------------------------------------------------------------------------
// Printed line, spectra read from a beta file of 9-character records.

// Records 1-3: a flat spectrum of 2 points up to 1.0 MeV (points at 0 and at the endpoint);
// records 4-6: a spectrum of zeros.
constexpr std::string_view BetaFixture = "      1.0\r\n"
                                         "      2.0\r\n"
                                         "      2.0\r\n"
                                         "      1.0\r\n"
                                         "      0.0\r\n"
                                         "      0.0\r\n";

class MeanBetaEnergyLine : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("meanBeta_") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat");
        {
            std::ofstream out(path_, std::ios::binary);
            out << BetaFixture;
        }
        const platform::RecordFileStatus opened =
            decaydata::dataFiles().beta.open(path_.string(), 9);
        ASSERT_TRUE(opened.ok) << opened.message;
        platform::consoleOpen(platform::Backend::Scripted, "test");
    }
    void TearDown() override {
        platform::consoleClose();
        decaydata::dataFiles().beta.close();
        std::filesystem::remove(path_);
    }

private:
    std::filesystem::path path_;
};

TEST_F(MeanBetaEnergyLine, DefinedAndUndefinedMeans) {
    struct Case {
        const char *label;
        long long B, NB;
        const char *line;
    };
    constexpr std::array cases{
        Case{"flat spectrum to 1 MeV", 0, 2, "   Average energy of beta spectrum = 5.000E-01 MeV"},
        Case{"spectrum of zeros", 3, 2,
             "   Average energy of beta spectrum = not defined (spectrum integral is 0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        platform::consoleOpen(platform::Backend::Scripted, "test");
        summary::meanBetaEnergy(c.B, c.NB);
        EXPECT_EQ(platform::screenRowText(1), c.line);
        EXPECT_EQ(platform::screenRowText(2), "");
        EXPECT_EQ(platform::cursorRow(), 2);
    }
}

TEST_F(MeanBetaEnergyLine, NoPointsPrintNothing) {
    summary::meanBetaEnergy(0, 0);
    EXPECT_EQ(platform::screenText(), "");
    EXPECT_EQ(platform::cursorRow(), 1);
}

TEST_F(MeanBetaEnergyLine, UnreadableSpectrumSaysWhyInFullWithinTheScreen) {
    struct Case {
        const char *label;
        long long B, NB;
        const char *reason; // the start of the reader's message
    };
    constexpr std::array cases{
        Case{"one point", 0, 1, "Beta spectrum of 1 points cannot be used"},
        Case{"block beyond the end of the file", 100, 2, "Beta spectrum records 101-103 run past"},
    };
    const std::string prefix = "   Average energy of beta spectrum: ";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        platform::consoleOpen(platform::Backend::Scripted, "test");
        summary::meanBetaEnergy(c.B, c.NB);
        // The reason may take more than one row, none wider than 79 columns, and is not cut.
        std::string text;
        for (int row = 1; row < platform::cursorRow(); ++row) {
            const std::string line = platform::screenRowText(row);
            EXPECT_LE(line.size(), 79U);
            text += (row == 1 ? line : " " + std::string(common::trimBlanks(line)));
        }
        EXPECT_EQ(text.substr(0, prefix.size() + std::string(c.reason).size()), prefix + c.reason);
        EXPECT_EQ(text.back(), '.');
        EXPECT_EQ(text.find("..."), std::string::npos);
    }
}

} // namespace
