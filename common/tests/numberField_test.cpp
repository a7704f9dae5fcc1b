#include "common/numberField.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <limits>

namespace {

using common::NumberStatus;
using enum common::NumberStatus;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double DoubleMax = std::numeric_limits<double>::max();

struct ReadCase {
    const char *label;
    std::string_view text;
    NumberStatus status;
    double value;
    std::size_t position; // index just past the number, or of the first unread character
};

// Expected values are the exact decimal meaning of the text, written as C++ literals (which the
// compiler rounds correctly on its own), so equality is exact.
// clang-format off
constexpr ReadCase ReadCases[] = {
    // label                    text                       status      value [exact] end
    {"plain integer",           "42",                      Ok,         42.0,         2},
    {"leading blanks",          "   42",                   Ok,         42.0,         5},
    {"TAB, LF, CR skipped",     "\t\n\r 7",                Ok,         7.0,          5},
    {"explicit plus",           "+5",                      Ok,         5.0,          2},
    {"minus",                   "-12.5",                   Ok,         -12.5,        5},
    {"point first",             ".5",                      Ok,         0.5,          2},
    {"point last",              "5.",                      Ok,         5.0,          2},
    {"exponent after point",    "5.E3",                    Ok,         5000.0,       4},
    {"signed exponent",         " -1.25e+2 ",              Ok,         -125.0,       9},
    {"upper-case exponent",     "6.0231E23",               Ok,         6.0231e23,    9},
    {"negative exponent",       "1.157407E-29",            Ok,         1.157407e-29, 12},
    {"E without digits",        "1e",                      Ok,         1.0,          1},
    {"E and sign, no digits",   "2E+x",                    Ok,         2.0,          1},
    {"second point ends it",    "1.2.3",                   Ok,         1.2,          3},
    {"inner blank ends it",     "12 34",                   Ok,         12.0,         2},
    {"comma ends it",           "1,5",                     Ok,         1.0,          1},
    {"no Fortran D exponent",   "1d5",                     Ok,         1.0,          1},
    {"no hexadecimal",          "0x10",                    Ok,         0.0,          1},
    {"empty field",             "",                        NoNumber,   0.0,          0},
    {"blank field",             "        ",                NoNumber,   0.0,          8},
    {"letters",                 "abc",                     NoNumber,   0.0,          0},
    {"lone point",              " .",                      NoNumber,   0.0,          1},
    {"lone minus",              "-",                       NoNumber,   0.0,          0},
    {"sign and point",          "+.E5",                    NoNumber,   0.0,          0},
    {"largest double",          "1.7976931348623157e308",  Ok,         DoubleMax,    22},
    {"overflow",                "1.8e308",                 OutOfRange, Inf,          7},
    {"negative overflow",       "-1e400",                  OutOfRange, -Inf,         6},
    {"overflow by digits",      "100000000000e300",        OutOfRange, Inf,          16},
    {"underflow to zero",       "1e-400",                  Ok,         0.0,          6},
    {"underflow, small digits", "0.0001e-322",             Ok,         0.0,          11},
    {"smallest denormal",       "4.9406564584124654e-324", Ok,         5e-324,       23},
    {"huge exponent",           "1e-9999999999999999",     Ok,         0.0,          19},
};
// clang-format on

TEST(ReadNumber, TableOfTexts) {
    for (const ReadCase &c : ReadCases) {
        SCOPED_TRACE(c.label);
        const common::NumberField n = common::readNumber(c.text);
        EXPECT_EQ(n.status, c.status);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.position, c.position);
    }
}

// A parser that accumulates digits in a double rounds twice; these texts need a single correct
// rounding of their full decimal value.
TEST(ReadNumber, RoundsCorrectly) {
    // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2; the tie goes to the even 2^53.
    EXPECT_EQ(common::numberValue("9007199254740993"), 9007199254740992.0);
    // The exact binary value of 0.1 written out in full reads back as 0.1.
    EXPECT_EQ(common::numberValue("0.1000000000000000055511151231257827021181583404541015625"),
              0.1);
    EXPECT_EQ(common::numberValue("2.2250738585072011e-308"), 2.2250738585072011e-308);
    EXPECT_EQ(common::numberValue("14.262"), 14.262);
}

// Texts on both sides of the short cut for numbers of at most 15 significant digits and powers of
// ten up to 22: every one must read as strtod reads it (a single correct rounding).
TEST(ReadNumber, ExactShortCutAgreesWithStrtod) {
    for (const char *text :
         {"6.61657E-01", "0.0300", "000000000000000000012345", "123456789012345",
          "1234567890123456", "0.123456789012345", "0.1234567890123456", "9.99999999999999E22",
          "1E22", "1E23", "1E-22", "1E-23", "4.9406564584124654E-324", "8.98846567431158E307",
          "-1.5E-7", "+2.75", "3.", ".5e+1", "7e0", "1.00000E+00", "0.000000000000000000001"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(common::numberValue(text), std::strtod(text, nullptr));
    }
}

TEST(ReadNumber, MinusZeroKeepsItsSign) {
    const double v = common::numberValue("-0");
    EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(std::signbit(v));
}

struct WholeCase {
    const char *label;
    std::string_view text;
    std::int64_t value;
};

constexpr std::int64_t TwoTo53 = 9007199254740992;

// clang-format off
constexpr WholeCase WholeCases[] = {
    // label                       text         value
    {"record number",              "   1234",   1234},
    {"half rounds away from zero", "2.5",       3},
    {"negative half",              "-2.5",      -3},
    {"just below half",            "1234.4999", 1234},
    {"no number",                  "    ",      0},
    {"beyond 2^53 clamps",         "1e30",      TwoTo53},
    {"negative overflow clamps",   "-1e400",    -TwoTo53},
};
// clang-format on

TEST(WholeNumberValue, RoundsAndClamps) {
    for (const WholeCase &c : WholeCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(common::wholeNumberValue(c.text), c.value);
    }
}

} // namespace
