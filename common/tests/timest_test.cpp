#include "common/timest.hpp"

#include <gtest/gtest.h>

#include "platform/console.hpp"

namespace {

// Worked values, multiplied out by hand:
//   14.262 d x 86400 s/d                = 1232236.8 s
//   5.27 y x 31556952 s/y                = 166305137.04 s
//   30.08 y x 365.2425 d/y               = 10986.4944 d
//   3.0 m x 6.9444444E-4 d/m             = 2.08333332E-3 d
// The routines must return the double product of the value read and the factor, so they are
// compared exactly with that product, and within one part in 10^12 with the hand result.
TEST(Timest, SecondsWorkedValues) {
    EXPECT_EQ(common::Timest("  14.262", "d "), 14.262 * 86400.0);
    EXPECT_NEAR(common::Timest("  14.262", "d "), 1232236.8, 1232236.8 * 1e-12);
    EXPECT_EQ(common::Timest("    5.27", "y "), 5.27 * 31556952.0);
    EXPECT_NEAR(common::Timest("    5.27", "y "), 166305137.04, 166305137.04 * 1e-12);
}

TEST(Timest, DaysWorkedValues) {
    EXPECT_EQ(common::TimestDays("   30.08", "y "), 30.08 * 365.2425);
    EXPECT_NEAR(common::TimestDays("   30.08", "y "), 10986.4944, 10986.4944 * 1e-12);
    EXPECT_EQ(common::TimestDays("     3.0", "m "), 3.0 * 6.9444444E-4);
    EXPECT_NEAR(common::TimestDays("     3.0", "m "), 2.08333332E-3, 2.08333332E-3 * 1e-12);
}

struct FactorCase {
    const char *label;
    std::string_view unit;
    double factor;
};

// Factors whose exact double value matters: single-precision constants differ from the decimal
// text in the 8th digit or so, and the one-letter codes must not be confused with the two-letter
// codes that start with the same letter.
// clang-format off
constexpr FactorCase SecondsCases[] = {
    // label                       unit  factor [s per unit]
    {"yoctosecond is single",      "ys", static_cast<double>(1e-24f)},
    {"millisecond is single",      "ms", static_cast<double>(1e-3f)},
    {"second",                     "s",  1.0},
    {"minute, not millisecond",    "m",  60.0},
    {"hour",                       "h",  3600.0},
    {"year of 365.2425 days",      "y",  31556952.0},
    {"million years, not minutes", "my", 3.1556952E13},
    {"10^24 years",                "yy", 3.1556952E31},
    {"upper-case S is unknown",    "S",  0.0},
    {"untrimmed code is unknown",  "s ", 0.0},
};
// clang-format on

// clang-format off
constexpr FactorCase DaysCases[] = {
    // label                           unit  factor [d per unit]
    {"yoctosecond, 7 digits",          "ys", 1.157407E-29},
    {"second",                         "s ", 1.157407E-5},
    {"minute",                         "m ", 6.9444444E-4},
    {"hour",                           "h ", 4.1666667E-2},
    {"day",                            "d ", 1.0},
    {"million years",                  "my", 3.652425E8},
    {"10^15 years, 365.2425 d/y",      "py", 3.652425E17},
    {"10^18 years, 365.25 d/y single", "ey", static_cast<double>(3.6525E20f)},
    {"10^24 years, 365.25 d/y single", "yy", static_cast<double>(3.6525E26f)},
    {"one-letter code without blank",  "s",  0.0},
    {"upper-case S",                   "S ", 0.0},
};
// clang-format on

TEST(Timest, UnitFactors) {
    for (const FactorCase &c : SecondsCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(common::secondsPerUnit(c.unit), c.factor);
    }
    for (const FactorCase &c : DaysCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(common::daysPerUnit(c.unit), c.factor);
    }
}

class TimestMessages : public ::testing::Test {
protected:
    void SetUp() override { platform::consoleOpen(platform::Backend::Scripted, "test"); }
};

TEST_F(TimestMessages, SecondsVariantTrimsTheUnit) {
    EXPECT_EQ(common::Timest("2", " h "), 7200.0);
    EXPECT_EQ(platform::screenText(), "");
}

TEST_F(TimestMessages, UnknownUnitInSecondsVariant) {
    platform::scriptKeys("x");
    EXPECT_EQ(common::Timest("  1.5E3", "S "), 1500.0); // unconverted
    EXPECT_EQ(platform::screenRowText(1), "Error in Timest; can not translate time units S");
    EXPECT_EQ(platform::scriptKeysLeft(), 0u); // the key was waited for
    EXPECT_EQ(platform::cursorRow(), 2);
}

TEST_F(TimestMessages, TwoBlankUnitEndsTheMessageWithTheBlanks) {
    platform::scriptKeys("x");
    EXPECT_EQ(common::Timest("3", "  "), 3.0);
    // The unit is shown as passed; its two blanks end the row and are not part of the row text.
    EXPECT_EQ(platform::screenRowText(1), "Error in Timest; can not translate time units");
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);
}

TEST_F(TimestMessages, UnknownUnitInDaysVariant) {
    platform::scriptKeys("x");
    EXPECT_EQ(common::TimestDays("     2.0", "s"), 2.0);
    EXPECT_EQ(platform::screenRowText(1), "Error in Timest; can not translate time units: s");
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);
}

TEST_F(TimestMessages, ValueWithoutDigitsIsZero) {
    EXPECT_EQ(common::Timest("   .    ", "y "), 0.0);
    EXPECT_EQ(common::TimestDays("        ", "ky"), 0.0);
    platform::scriptKeys("x");
    EXPECT_EQ(common::TimestDays("   -    ", "xx"), 0.0);
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);
}

} // namespace
