// Reading numbers from fixed-width text fields.
#include "common/numberField.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>

namespace common {

namespace {

// Whole numbers up to 10^15 and powers of ten up to 10^22 are exact doubles.
constexpr int MaxExactDigits = 15;
constexpr std::array<double, 23> ExactPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Power of ten of the leading non-zero digit of a number text that std::from_chars found out of
// range: non-negative means the text overflowed, negative that it underflowed. digits is the
// mantissa without its sign (digits, optionally a point and digits), exponent the decimal exponent
// written after it (saturated).
long leadingPowerOfTen(std::string_view digits, long exponent) {
    long integerDigits = 0; // significant digits before the point
    long fractionZeros = 0; // zeros after the point before the first non-zero digit
    bool seenPoint = false;
    bool seenNonZero = false;
    for (char c : digits) {
        if (c == '.') {
            seenPoint = true;
        } else if (!seenPoint) {
            if (c != '0' || seenNonZero) {
                seenNonZero = true;
                ++integerDigits;
            }
        } else if (!seenNonZero) {
            if (c != '0') break;
            ++fractionZeros;
        }
    }
    if (integerDigits > 0) return integerDigits - 1 + exponent;
    return -(fractionZeros + 1) + exponent;
}

} // namespace

NumberField readNumber(std::string_view field) noexcept {
    NumberField result;
    std::size_t i = 0;
    while (i < field.size() && isLeadingSpace(field[i]))
        ++i;
    result.position = i;

    const std::size_t start = i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    std::size_t digitCount = 0;
    // The mantissa's digits as a whole number, while it has at most MaxExactDigits significant
    // ones (see the fast path below).
    std::uint64_t mantissa = 0;
    int significant = 0;
    long fractionDigits = 0;
    const auto take = [&](char c) {
        if (mantissa != 0 || c != '0') ++significant;
        if (significant <= MaxExactDigits) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    };
    while (i < field.size() && isDigit(field[i])) {
        take(field[i]);
        ++i;
        ++digitCount;
    }
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && isDigit(field[i])) {
            take(field[i]);
            ++i;
            ++digitCount;
            ++fractionDigits;
        }
    }
    if (digitCount == 0) return result; // a lone sign or point is no number
    const std::size_t mantissaEnd = i;

    // The exponent belongs to the number only when it is complete: "E" or "e", an optional sign
    // and at least one digit.
    long exponent = 0;
    if (i < field.size() && (field[i] == 'E' || field[i] == 'e')) {
        std::size_t k = i + 1;
        bool negativeExponent = false;
        if (k < field.size() && (field[k] == '+' || field[k] == '-')) {
            negativeExponent = field[k] == '-';
            ++k;
        }
        if (k < field.size() && isDigit(field[k])) {
            constexpr long saturation = 1000000; // far beyond any representable power of ten
            while (k < field.size() && isDigit(field[k])) {
                if (exponent < saturation) exponent = exponent * 10 + (field[k] - '0');
                ++k;
            }
            if (negativeExponent) exponent = -exponent;
            i = k;
        }
    }

    // Fast path (Clinger 1990): a mantissa of at most 15 significant digits and a power of ten of
    // at most 22 are both exact doubles, so one multiplication or division rounds correctly, to
    // the value std::from_chars gives. The data files' numbers ("6.61657E-01") take this path.
    const long power = exponent - fractionDigits;
    if (significant <= MaxExactDigits && power >= -22 && power <= 22) {
        const auto m = static_cast<double>(mantissa);
        const double scale = ExactPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
        const double magnitude = power < 0 ? m / scale : m * scale;
        result.position = i;
        result.status = NumberStatus::Ok;
        result.value = negative ? -magnitude : magnitude;
        return result;
    }

    // std::from_chars does not take a leading "+", so the unsigned text is converted and the sign
    // applied afterwards (which also keeps "-0" a negative zero).
    const char *first = field.data() + mantissaStart;
    const char *last = field.data() + i;
    double magnitude = 0.0;
    const auto converted = std::from_chars(first, last, magnitude, std::chars_format::general);
    result.position = i;
    if (converted.ec == std::errc::result_out_of_range) {
        const std::string_view digits = field.substr(mantissaStart, mantissaEnd - mantissaStart);
        if (leadingPowerOfTen(digits, exponent) >= 0) {
            result.status = NumberStatus::OutOfRange;
            magnitude = std::numeric_limits<double>::infinity();
        } else {
            result.status = NumberStatus::Ok; // underflow: the nearest double is zero
            magnitude = 0.0;
        }
    } else if (converted.ec != std::errc() || converted.ptr != last) {
        // Cannot happen for text accepted above; report it as no number rather than guess.
        result.position = start;
        return result;
    } else {
        result.status = NumberStatus::Ok;
    }
    result.value = negative ? -magnitude : magnitude;
    return result;
}

double numberValue(std::string_view field) noexcept {
    return readNumber(field).value;
}

std::int64_t wholeNumberValue(std::string_view field) noexcept {
    constexpr double limit = 9007199254740992.0; // 2^53: every whole double up to it is exact
    const double value = readNumber(field).value;
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value); // halves away from zero
    if (rounded >= limit) return static_cast<std::int64_t>(limit);
    if (rounded <= -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(rounded);
}

} // namespace common
