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
    EXPECT_EQ(common::Timest("  14.262", "d ").value, 14.262 * 86400.0);
    EXPECT_NEAR(common::Timest("  14.262", "d ").value, 1232236.8, 1232236.8 * 1e-12);
    EXPECT_EQ(common::Timest("    5.27", "y ").value, 5.27 * 31556952.0);
    EXPECT_NEAR(common::Timest("    5.27", "y ").value, 166305137.04, 166305137.04 * 1e-12);
}

TEST(Timest, DaysWorkedValues) {
    EXPECT_EQ(common::TimestDays("   30.08", "y ").value, 30.08 * 365.2425);
    EXPECT_NEAR(common::TimestDays("   30.08", "y ").value, 10986.4944, 10986.4944 * 1e-12);
    EXPECT_EQ(common::TimestDays("     3.0", "m ").value, 3.0 * 6.9444444E-4);
    EXPECT_NEAR(common::TimestDays("     3.0", "m ").value, 2.08333332E-3, 2.08333332E-3 * 1e-12);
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

// An unknown unit is returned, not shown: the value unconverted, the status and the line the
// programs show for it. Nothing is printed and no key is awaited.
struct UnknownUnitCase {
    std::string_view label;
    bool days; // TimestDays, else Timest
    std::string_view value;
    std::string_view unit;
    double returned;
    std::string_view message;
};
// clang-format off
constexpr UnknownUnitCase UnknownUnitCases[] = {
    {"seconds variant, unconverted", false, "  1.5E3", "S ", 1500.0, "Error in Timest; can not translate time units S "},
    // The unit stands in the message as passed, its blanks included.
    {"two blanks",                   false, "3",       "  ", 3.0,    "Error in Timest; can not translate time units   "},
    {"days variant",                 true,  "     2.0", "s", 2.0,    "Error in Timest; can not translate time units: s"},
    {"value without digits",         true,  "   -    ", "xx", 0.0,   "Error in Timest; can not translate time units: xx"},
};
// clang-format on

TEST(Timest, UnknownUnitIsReturnedWithItsMessage) {
    platform::consoleOpen(platform::Backend::Scripted, "test");
    for (const auto &row : UnknownUnitCases) {
        SCOPED_TRACE(row.label);
        const common::TimestResult r = row.days ? common::TimestDays(row.value, row.unit)
                                                : common::Timest(row.value, row.unit);
        EXPECT_EQ(r.status, common::TimestStatus::UnknownUnit);
        EXPECT_EQ(r.value, row.returned);
        EXPECT_EQ(r.message, row.message);
    }
    EXPECT_EQ(platform::screenText(), "");
}

TEST(Timest, KnownUnitsAreConvertedSilently) {
    platform::consoleOpen(platform::Backend::Scripted, "test");
    const common::TimestResult trimmed = common::Timest("2", " h ");
    EXPECT_EQ(trimmed.value, 7200.0);
    EXPECT_EQ(trimmed.status, common::TimestStatus::Converted);
    EXPECT_EQ(trimmed.message, "");
    EXPECT_EQ(common::Timest("   .    ", "y ").value, 0.0);
    EXPECT_EQ(common::TimestDays("        ", "ky").status, common::TimestStatus::Converted);
    EXPECT_EQ(platform::screenText(), "");
}

} // namespace
