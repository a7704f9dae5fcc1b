#include "common/numberMask.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Ties: a value whose binary expansion ends exactly halfway between two printable results. Such
// values are dyadic fractions (0.125 = 1/8, 1.1875 = 19/16, 0.015625 = 1/64); decimal-looking
// values like 2.675 are stored slightly below or above the half and must round by their true
// binary value. Expected texts were worked out by hand from the exact binary values.

struct ExponentCase {
    const char *label;
    double value;
    int decimals;
    const char *text;
};

constexpr double Inf = std::numeric_limits<double>::infinity();

// clang-format off
constexpr ExponentCase ExponentCases[] = {
    // label                            value      dec text
    {"Avogadro",                        6.0231E23, 3, " 6.023E+23"},
    {"negative small",                  -0.00125,  3, "-1.250E-03"},
    {"zero",                            0.0,       3, " 0.000E+00"},
    {"negative zero prints like zero",  -0.0,      3, " 0.000E+00"},
    {"carry into the exponent",         9.9996,    3, " 1.000E+01"},
    {"three-digit exponent widens",     1e-100,    3, " 1.000E-100"},
    {"large three-digit exponent",      1e301,     3, " 1.000E+301"},
    {"denormal",                        5e-324,    3, " 4.941E-324"},
    {"exact tie to even (down)",        0.125,     2, " 1.25E-01"},
    {"exact tie 1.0625 to even (down)", 1.0625,    3, " 1.062E+00"},
    {"exact tie 1.1875 to even (up)",   1.1875,    3, " 1.188E+00"},
    {"2.675 is stored below the half",  2.675,     2, " 2.67E+00"},
    {"1.0005 is stored below the half", 1.0005,    3, " 1.000E+00"},
    {"negative exact tie",              -1.1875,   3, "-1.188E+00"},
    {"five decimals",                   0.0123,    5, " 1.23000E-02"},
    {"five decimals, tie down",         1.265625,  5, " 1.26562E+00"},
    {"five decimals, tie up",           1.234375,  5, " 1.23438E+00"},
    {"infinity right-aligned",          Inf,       3, "  overflow"},
    {"minus infinity, five decimals",   -Inf,      5, "   -overflow"},
};
// clang-format on

TEST(FormatExponent, TableOfValues) {
    for (const ExponentCase &c : ExponentCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(common::formatExponent(c.value, c.decimals), c.text);
    }
}

TEST(FormatExponent, MaskWidths) {
    EXPECT_EQ(common::mask3(-123.456).size(), 10u);
    EXPECT_EQ(common::mask5(-123.456).size(), 12u);
    EXPECT_EQ(common::mask5(-123.456), "-1.23456E+02");
    EXPECT_EQ(common::formatExponent(std::numeric_limits<double>::quiet_NaN(), 3), "  overflow");
}

struct WholeCase {
    const char *label;
    double value;
    int width;
    const char *text;
};

// clang-format off
constexpr WholeCase WholeCases[] = {
    // label                            value                width text
    {"fits",                            42.0,                5, "   42"},
    {"tie 2.5 to even",                 2.5,                 2, " 2"},
    {"tie 3.5 to even",                 3.5,                 2, " 4"},
    {"tie -1.5 to even",                -1.5,                3, " -2"},
    {"-0.5 rounds to an unsigned zero", -0.5,                3, "  0"},
    {"negative zero",                   -0.0,                2, " 0"},
    // floor(x + 0.5) would give 1 here: the sum rounds up to 1.0 in double arithmetic.
    {"largest double below one half",   0.49999999999999994, 2, " 0"},
    // floor(x + 0.5) would give ...498: the sum is not representable.
    {"odd whole number above 2^52",     4503599627370497.0,  5, "4503599627370497"},
    {"too wide widens without marker",  12345.0,             3, "12345"},
    {"minus takes a position",          -12.0,               3, "-12"},
    {"negative too wide",               -123.0,              3, "-123"},
    {"very large value in full",        1e20,                4, "100000000000000000000"},
};
// clang-format on

TEST(FormatWhole, TableOfValues) {
    for (const WholeCase &c : WholeCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(common::formatWhole(c.value, c.width), c.text);
    }
}

struct TextCase {
    const char *label;
    double value;
    const char *text;
};

// clang-format off
constexpr TextCase Fixed5Cases[] = {
    // label                            value     text
    {"small",                           1.0E-4,   "0.00010"},
    {"whole",                           30.0,     "30.00000"},
    {"zero",                            0.0,      "0.00000"},
    {"negative",                        -2.5,     "-2.50000"},
    {"exact tie to even (down)",        0.015625, "0.01562"},
    {"exact tie to even (up)",          0.046875, "0.04688"},
    {"5e-6 is stored above the half",   0.000005, "0.00001"},
    {"negative value rounding to zero", -1e-7,    "0.00000"},
    {"negative zero",                   -0.0,     "0.00000"},
    {"carry",                           9.999996, "10.00000"},
};
// clang-format on

TEST(FormatFixed5, TableOfValues) {
    for (const TextCase &c : Fixed5Cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(common::formatFixed5(c.value), c.text);
    }
}

// clang-format off
constexpr TextCase PlainCases[] = {
    // label                          value               text
    {"whole number has no point",     7.0,                " 7 "},
    {"negative fraction",             -2.5,               "-2.5 "},
    {"zero",                          0.0,                " 0 "},
    {"negative zero",                 -0.0,               " 0 "},
    {"shortest text of 0.1",          0.1,                " 0.1 "},
    {"one third, 16 digits",          1.0 / 3.0,          " 0.3333333333333333 "},
    {"decimal fraction",              123.456,            " 123.456 "},
    {"small stays plain",             0.00001,            " 0.00001 "},
    {"smaller goes to exponent form", 1.5e-7,             " 1.5E-07 "},
    {"16-digit whole number",         1234567890123456.0, " 1234567890123456 "},
    {"large goes to exponent form",   1e20,               " 1E+20 "},
    {"large with digits",             -6.0231e23,         "-6.0231E+23 "},
};
// clang-format on

TEST(FormatPlain, TableOfValues) {
    for (const TextCase &c : PlainCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(common::formatPlain(c.value), c.text);
    }
}

} // namespace
