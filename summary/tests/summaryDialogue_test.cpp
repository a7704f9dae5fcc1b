// The summary dialogue run in the scripted console on a two-nuclide data set: what the screen
// keeps after a rejected name (the beep, the rows it rewrites) and names typed too long for a
// row. Whole report screens are compared with golden screens in the program tests.
#include "summary/summaryDialogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "decaydata/dataFiles.hpp"
#include "platform/console.hpp"
#include "tests/support/tempTree.hpp"

namespace {

constexpr int OrvaneRows = 26; // the program's console

// Aa-1 emits seven types of radiation, has a daughter (Aa-2), a two-point beta spectrum and
// photons, so its report runs down to row 23: the Kerma line, 46 characters, stands where the
// not-in-database message (43 characters for Xx-1) is printed later.
// Its constants, from photon energies on the knots of the constant table (1 MeV, 30 keV, 500 keV):
// 1.0 x 5.43 + 0.1 x 0.866 + 0.2 x 2.89 = 6.0946 R cm^2/(mCi hr) and
// (1.0 x 35.6 + 0.1 x 5.68 + 0.2 x 18.9)E-18 = 3.9948E-17 Gy m^2/(Bq s).
// clang-format off
constexpr std::string_view IndexText =
    "   2   3                                                                                    "
    "                                                          \r\n"
    "Aa-1       1.00d B-            0    7     0   2   3 1.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   3   0    0   0  0     1.0000\r\n"
    "Aa-2       2.00d B-            7    1     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0     2.0000\r\n";
constexpr std::string_view RadiationText =
    "1 1.00000E+02 1.00000E+00\r\n"
    "2 1.00000E+01 3.00000E-02\r\n"
    "3 2.00000E+01 5.00000E-01\r\n"
    "4 1.00000E+01 2.00000E-01\r\n"
    "5 9.00000E+01 3.00000E-01\r\n"
    "6 1.00000E+00 9.00000E-01\r\n"
    "7 5.00000E+00 1.00000E-02\r\n"
    "5 1.00000E+02 1.00000E-01\r\n";
constexpr std::string_view BetaText =
    "    0.500\r\n"
    "      1.0\r\n"
    "      1.0\r\n";
// clang-format on

constexpr std::string_view Prompt = "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->";

class SummaryDialogue : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.write("t.ndx", IndexText);
        tree_.write("t.rad", RadiationText);
        tree_.write("t.bet", BetaText);
        decaydata::DataFiles &files = decaydata::dataFiles();
        ASSERT_TRUE(files.index.open(tree_.path("t.ndx").string(), 150).ok);
        ASSERT_TRUE(files.radiation.open(tree_.path("t.rad").string(), 25).ok);
        ASSERT_TRUE(files.beta.open(tree_.path("t.bet").string(), 9).ok);
        platform::consoleOpen(platform::Backend::Scripted, "summary_tests");
        platform::setScreenRows(OrvaneRows);
    }
    void TearDown() override {
        platform::consoleClose();
        decaydata::DataFiles &files = decaydata::dataFiles();
        files.index.close();
        files.radiation.close();
        files.beta.close();
    }

private:
    testsupport::TempTree tree_;
};

TEST_F(SummaryDialogue, FixtureReportReachesTheMessageRow) {
    platform::scriptKeys("aa-1\n\n");
    summary::summaryDialogue("", "t");
    EXPECT_EQ(platform::screenRowText(1), "                   Summary of Decay Data for Aa-1");
    EXPECT_EQ(platform::screenRowText(23), "      Kerma Constant = 3.995E-17 Gy m^2/(Bq s)");
    EXPECT_EQ(platform::screenRowText(24), Prompt);
}

// The rejected name went into the heading above the previous nuclide's figures ("Summary of Decay
// Data for Xx-1" over Aa-1's half-life). The report stays whole, heading included; only the
// message row names the rejected name.
TEST_F(SummaryDialogue, RejectedNameBeepsOnceAndRewritesOnlyRowsTwentyThreeAndTwentyFour) {
    platform::scriptKeys("aa-1\nxx-1\n\n");
    summary::summaryDialogue("", "t");
    EXPECT_EQ(platform::beepCount(), 1);
    EXPECT_EQ(platform::screenRowText(1), "                   Summary of Decay Data for Aa-1");
    EXPECT_EQ(platform::screenRowText(3).substr(0, 19), " Half-Life : 1.00 d");
    EXPECT_EQ(platform::screenRowText(22), "      Gamma Constant = 6.095E+00 R cm^2/(mCi hr)");
    EXPECT_EQ(platform::screenRowText(23), "Nuclide Xx-1 is not in database. Try again.");
    EXPECT_EQ(platform::screenRowText(24), Prompt);
}

TEST_F(SummaryDialogue, RegressionRejectedAnswerStayedAfterTheNextPrompt) {
    // The answer echoed after the prompt on row 24 was left standing there, as if typed again.
    platform::scriptKeys("aa-1\nxx-1\n");
    summary::summaryDialogue("", "t");
    EXPECT_EQ(platform::screenRowText(24), Prompt);
}

TEST_F(SummaryDialogue, EachRejectedNameBeeps) {
    platform::scriptKeys("xx-1\nyy-2\naa-1\nzz-3\n\n");
    summary::summaryDialogue("", "t");
    EXPECT_EQ(platform::beepCount(), 3);
}

TEST_F(SummaryDialogue, NameTooLongForARowIsCutNotWrapped) {
    const std::string typed(120, 'q');
    platform::scriptKeys(typed + "\n\n");
    summary::summaryDialogue("", "t");
    // No report to label: the title line stays.
    EXPECT_EQ(platform::screenRowText(1),
              "       ORVANE32: Radiation Summary of Radionuclides       Decay Toolkit");
    const std::string message = platform::screenRowText(23);
    EXPECT_EQ(message.size(), 79U);
    EXPECT_EQ(message.substr(0, 9), "Nuclide Q");
    EXPECT_EQ(message.substr(76), "...");
    // Nothing scrolled: the message and the prompt are on their rows.
    EXPECT_EQ(platform::screenRowText(24), Prompt);
    EXPECT_EQ(platform::beepCount(), 1);
}

} // namespace
