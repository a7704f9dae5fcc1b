// ENDF-6 number fields. The common case, at most 19 significant digits and a small power of ten,
// is converted exactly with one multiplication or division of two exactly representable doubles
// (Clinger's fast path, W. D. Clinger, "How to read floating point numbers accurately", PLDI
// 1990); anything else goes through std::from_chars on a rebuilt "digits e exponent" text.
#include "decaybuild/endfNumber.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace decaybuild {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exactly representable powers of ten.
constexpr std::array<double, 23> PowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t ExactMantissaLimit = std::uint64_t{1} << 53;

} // namespace

EndfReal readEndfReal(std::string_view field) noexcept {
    EndfReal result;
    std::size_t i = 0;
    const std::size_t n = field.size();
    while (i < n && field[i] == ' ')
        ++i;
    if (i == n) {
        result.position = n;
        return result; // blank: 0
    }
    result.status = EndfNumberStatus::Invalid;

    bool negative = false;
    if (field[i] == '+' || field[i] == '-') {
        negative = field[i] == '-';
        ++i;
    }
    // Mantissa: keep its significant digits (without leading zeros) for the exact conversion.
    std::array<char, 40> digits{};
    std::size_t digitCount = 0;   // significant digits kept
    std::size_t mantissaSeen = 0; // all digits seen
    long pointShift = 0;          // decimal exponent correction for digits after the point
    bool overflowDigits = false;
    std::uint64_t mantissa = 0;
    auto takeDigit = [&](char c, bool afterPoint) {
        ++mantissaSeen;
        if (digitCount == 0 && c == '0') { // leading zero
            if (afterPoint) --pointShift;
            return;
        }
        if (digitCount < digits.size()) {
            digits[digitCount++] = c;
            if (afterPoint) --pointShift;
            if (digitCount <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        } else {
            overflowDigits = true;
            if (!afterPoint) ++pointShift; // an integer digit that is not kept still counts
        }
    };
    while (i < n && isDigit(field[i]))
        takeDigit(field[i++], false);
    if (i < n && field[i] == '.') {
        ++i;
        while (i < n && isDigit(field[i]))
            takeDigit(field[i++], true);
    }
    if (mantissaSeen == 0) {
        result.position = i;
        return result; // a sign or point without digits, or a letter
    }

    // Exponent: "E+5", "e-5", "D5", or the Fortran form without a letter, "+5" / "-16".
    long exponent = 0;
    if (i < n && field[i] != ' ') {
        bool hasLetter = field[i] == 'E' || field[i] == 'e' || field[i] == 'D' || field[i] == 'd';
        std::size_t j = hasLetter ? i + 1 : i;
        bool expNegative = false;
        if (j < n && (field[j] == '+' || field[j] == '-')) {
            expNegative = field[j] == '-';
            ++j;
        } else if (!hasLetter) {
            result.position = i;
            return result; // neither a letter nor a sign: not a number
        }
        const std::size_t expStart = j;
        while (j < n && isDigit(field[j])) {
            if (exponent < 100000) exponent = exponent * 10 + (field[j] - '0');
            ++j;
        }
        if (j == expStart) {
            result.position = j;
            return result; // exponent without digits
        }
        if (expNegative) exponent = -exponent;
        i = j;
    }
    const std::size_t numberEnd = i;
    while (i < n && field[i] == ' ')
        ++i;
    if (i != n) {
        result.position = i;
        return result; // something after the number
    }

    result.status = EndfNumberStatus::Ok;
    result.position = numberEnd;
    if (digitCount == 0) {
        result.value = negative ? -0.0 : 0.0;
        return result;
    }
    const long decimalExponent = exponent + pointShift;
    if (!overflowDigits && digitCount <= 19 && mantissa < ExactMantissaLimit &&
        decimalExponent >= -22 && decimalExponent <= 22) {
        const double m = static_cast<double>(mantissa);
        const double v = decimalExponent >= 0
                             ? m * PowersOfTen[static_cast<std::size_t>(decimalExponent)]
                             : m / PowersOfTen[static_cast<std::size_t>(-decimalExponent)];
        result.value = negative ? -v : v;
        return result;
    }
    // General case: "digits" "e" exponent, converted with correct rounding.
    std::array<char, 64> text{};
    std::size_t t = 0;
    if (negative) text[t++] = '-';
    for (std::size_t k = 0; k < digitCount; ++k)
        text[t++] = digits[k];
    text[t++] = 'e';
    const auto [end, ec] =
        std::to_chars(text.data() + t, text.data() + text.size(), decimalExponent);
    if (ec != std::errc{}) {
        result.status = EndfNumberStatus::Invalid;
        return result;
    }
    double v = 0.0;
    const auto parsed = std::from_chars(text.data(), end, v);
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value unchanged: give the limit the text points to.
        v = decimalExponent > 0 ? HUGE_VAL : 0.0;
        if (negative) v = -v;
    }
    result.value = v;
    return result;
}

EndfInteger readEndfInteger(std::string_view field) noexcept {
    EndfInteger result;
    std::size_t i = 0;
    const std::size_t n = field.size();
    while (i < n && field[i] == ' ')
        ++i;
    if (i == n) {
        result.position = n;
        return result;
    }
    result.status = EndfNumberStatus::Invalid;
    bool negative = false;
    if (field[i] == '+' || field[i] == '-') {
        negative = field[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    long long value = 0;
    while (i < n && isDigit(field[i]) && i - start < 18)
        value = value * 10 + (field[i++] - '0');
    if (i == start) {
        result.position = i;
        return result;
    }
    const std::size_t numberEnd = i;
    while (i < n && field[i] == ' ')
        ++i;
    if (i != n) {
        result.position = i;
        return result;
    }
    result.status = EndfNumberStatus::Ok;
    result.value = negative ? -value : value;
    result.position = numberEnd;
    return result;
}

} // namespace decaybuild
