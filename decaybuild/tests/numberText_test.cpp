// Numbers fitted into fixed-width fields, and read back as the programs read them.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "common/numberField.hpp"
#include "decaybuild/numberText.hpp"

using decaybuild::fitNumber;

namespace {

struct FitCase {
    std::string_view label;
    double value;
    int width;
    int maxDigits;
    std::string_view text;
};

// Expected texts worked out by hand from the rules: fixed while it keeps 4 digits (or all the
// value has), then scientific, then a whole-number mantissa.
constexpr FitCase FitCases[] = {
    // label                                value          width digits text
    {"short decimal stays short", 99.85, 11, 9, "99.85"},
    {"noise beyond the digits is dropped", 0.9985 * 100, 11, 9, "99.85"},
    {"whole number keeps a decimal", 2.0, 11, 9, "2.0"},
    {"zero", 0.0, 7, 7, "0.0"},
    {"alpha energy in 7 columns", 5.48556, 7, 7, "5.48556"},
    {"rounded to the width", 5.4855649, 7, 7, "5.48556"},
    {"small value, fixed keeps 4 digits", 0.0041702, 8, 7, "0.00417"},
    {"6E-5 MeV in 7 columns keeps 4 digits", 6.0123e-5, 7, 7, "6012E-8"},
    {"fixed while it keeps enough digits", 1.667988e-4, 11, 9, "0.000166799"},
    {"scientific when fixed keeps too few", 1.667988e-5, 11, 9, "1.667988E-5"},
    {"tiny yield", 9.24e-14, 11, 9, "9.24E-14"},
    {"negative", -0.5, 7, 7, "-0.5"},
    {"whole number drops its decimal zero", 1232237.0, 8, 7, "1232237."},
    {"seven digits in 8 columns", 14.2620023, 8, 10, "14.262"},
    {"mass", 241.0568234, 10, 7, "241.0568"},
};

} // namespace

TEST(NumberText, FitsNumbersIntoTheirFields) {
    for (const FitCase &c : FitCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fitNumber(c.value, c.width, c.maxDigits), c.text);
    }
}

TEST(NumberText, EveryTextReadsBackWithinItsPrecision) {
    // Values over many decades in the widths of the data set's fields: the text fits, and the
    // programs' reader gives the value back to within half a unit of the fourth significant digit
    // (relative 5E-4) down to the smallest value for which the width can hold four digits
    // ("1234E-9" in 7 columns, "1234E-12" in 8), and to within half a unit of the first digit
    // below it.
    struct Width {
        int width;
        double fourDigitsFrom;
    };
    constexpr Width Widths[] = {{7, 1e-6}, {8, 1e-9}, {9, 1e-99}, {11, 1e-99}, {12, 1e-99}};
    for (const Width &w : Widths) {
        for (double value = 1.234567891e-12; value < 1e7; value *= 7.3) {
            SCOPED_TRACE(std::to_string(w.width) + " " + std::to_string(value));
            const std::string text = fitNumber(value, w.width);
            EXPECT_LE(static_cast<int>(text.size()), w.width);
            const double back = common::numberValue(text);
            EXPECT_NEAR(back, value, (value >= w.fourDigitsFrom ? 5e-4 : 0.5) * value);
        }
    }
}

TEST(NumberText, FieldsAreRightJustified) {
    EXPECT_EQ(decaybuild::numberField(1.5, 8), "     1.5");
    EXPECT_EQ(decaybuild::spacedNumberField(1.667988e-5, 12, 9), " 1.667988E-5");
    EXPECT_EQ(decaybuild::wholeField(42, 5), "   42");
}
