// Number masks for console and file output. "#" marks a digit position, "." the decimal point and
// "^^^^" an exponent field. All rounding is to nearest on the exact binary value of the double,
// with an exact half going to the even digit.
#pragma once

#include <string>

namespace common {

// Exponential masks: "##.###^^^^" (decimals = 3, 10 characters) and "##.#####^^^^" (decimals = 5,
// 12 characters): a sign position (blank for zero and positive values, "-" for negative ones), one
// digit (non-zero unless the value is 0), ".", the decimals, "E", the exponent's sign and two
// digits; a three-digit exponent widens the field by one. 6.0231E23 -> " 6.023E+23",
// -0.00125 -> "-1.250E-03", 0 -> " 0.000E+00". Non-finite values (an overflow on the way) print as
// " overflow" or "-overflow" right-aligned in the field, never as a figure, infinity or NaN.
std::string formatExponent(double value, int decimals);
inline std::string mask3(double value) {
    return formatExponent(value, 3);
} // "##.###^^^^"
inline std::string mask5(double value) {
    return formatExponent(value, 5);
} // "##.#####^^^^"

// Whole-number masks "##", "###", "####", "#####": the value rounded to a whole number,
// right-aligned in width positions, "-" taking one of them; a wider value is printed in full.
std::string formatWhole(double value, int width);

// "0.00000": at least one digit, the point and exactly five decimals, no sign position for
// non-negative values ("-" in front of negative ones). 1.0E-4 -> "0.00010", 30 -> "30.00000".
std::string formatFixed5(double value);

// A number printed without a mask: a sign position (blank or "-"), the digits (no point for whole
// numbers, otherwise the shortest decimal text that reads back to the same double, without an
// exponent where that stays short) and one trailing blank. 7 -> " 7 ", -2.5 -> "-2.5 ".
std::string formatPlain(double value);

} // namespace common
