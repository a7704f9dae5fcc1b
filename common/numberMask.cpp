// Number masks. std::to_chars with a precision rounds the exact binary value of the double to
// nearest and sends an exact half to the even digit (libstdc++ uses Ryu printf), which is the
// rounding these masks need; the code below only arranges its output into the mask layouts.
#include "common/numberMask.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace common {

namespace {

// Room for the longest fixed-point text of a double (309 integer digits) plus decimals and sign.
using TextBuffer = std::array<char, 400>;

std::string rightAligned(std::string text, int width) {
    const auto wanted = static_cast<std::size_t>(width > 0 ? width : 0);
    if (text.size() < wanted) text.insert(0, wanted - text.size(), ' ');
    return text;
}

// A value that overflowed on the way (an infinity, or the NaN of infinity minus infinity) prints as
// a word: a figure printed from it would mean nothing.
std::string nonFiniteText(double value) {
    return value < 0 ? "-overflow" : " overflow";
}

std::string toChars(double value, std::chars_format format, int precision) {
    TextBuffer buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    if (result.ec != std::errc()) return {};
    return std::string(buffer.data(), result.ptr);
}

std::string toCharsShortest(double value, std::chars_format format) {
    TextBuffer buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    if (result.ec != std::errc()) return {};
    return std::string(buffer.data(), result.ptr);
}

// A fixed-point text that rounded to zero ("-0", "-0.00000") loses its minus sign.
void dropMinusOfZero(std::string &text) {
    if (text.empty() || text.front() != '-') return;
    if (text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
}

// "d.dddde+XX" from std::to_chars -> mantissa and exponent in the mask's "E+XX" form.
std::string exponentLayout(std::string_view scientific) {
    const std::size_t e = scientific.find('e');
    if (e == std::string_view::npos) return std::string(scientific);
    std::string text(scientific.substr(0, e));
    text += 'E';
    std::string_view exponent = scientific.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        sign = exponent.front();
        exponent.remove_prefix(1);
    }
    text += sign;
    if (exponent.size() < 2) text += '0';
    text += exponent;
    return text;
}

} // namespace

std::string formatExponent(double value, int decimals) {
    const int width = decimals + 7; // sign, digit, point, decimals, "E", sign, two digits
    if (!std::isfinite(value)) return rightAligned(nonFiniteText(value), width);
    if (value == 0.0) value = 0.0; // negative zero prints like zero
    std::string text = exponentLayout(
        toChars(std::fabs(value), std::chars_format::scientific, decimals < 0 ? 0 : decimals));
    text.insert(0, 1, value < 0 ? '-' : ' ');
    return text;
}

std::string formatWhole(double value, int width) {
    if (!std::isfinite(value)) return rightAligned(nonFiniteText(value), width);
    std::string text = toChars(value, std::chars_format::fixed, 0);
    dropMinusOfZero(text);
    return rightAligned(std::move(text), width);
}

std::string formatFixed5(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    std::string text = toChars(value, std::chars_format::fixed, 5);
    dropMinusOfZero(text);
    return text;
}

std::string formatPlain(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value) + " ";
    if (value == 0.0) return " 0 ";
    const std::string sign = value < 0 ? "-" : " ";
    const double magnitude = std::fabs(value);

    // The shortest digits that read back to the same double decide the decimal exponent; plain
    // decimal text is used while it stays within 16 integer digits or 5 leading zeros.
    const std::string scientific = toCharsShortest(magnitude, std::chars_format::scientific);
    int power = 0;
    if (const std::size_t e = scientific.find('e'); e != std::string::npos) {
        const std::string_view exponent = std::string_view(scientific).substr(e + 1);
        const char *first = exponent.data();
        if (!exponent.empty() && exponent.front() == '+') ++first;
        std::from_chars(first, exponent.data() + exponent.size(), power);
    }
    if (power >= -5 && power < 16)
        return sign + toCharsShortest(magnitude, std::chars_format::fixed) + " ";
    return sign + exponentLayout(scientific) + " ";
}

} // namespace common
