// Fitting numbers into fixed-width fields. The digits of each precision come from std::to_chars,
// which rounds the binary value correctly to the requested number of digits.
#include "decaybuild/numberText.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace decaybuild {

namespace {

// Significant digits a fixed or scientific text must keep before the whole-mantissa form is used.
constexpr int ReadableDigits = 4;

struct Digits {
    std::string digits; // significant digits, no trailing zeros (at least one digit)
    int exponent = 0;   // value = d1.d2d3... x 10^exponent
};

// The value's significant digits rounded to at most precision digits (0 = shortest round trip).
Digits decimalDigits(double value, int precision) {
    std::array<char, 64> buffer{};
    const auto result = precision > 0
                            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::scientific, precision - 1)
                            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::scientific);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    Digits d;
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    d.exponent = exponent;
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

std::string fixedText(const Digits &d) {
    const int k = static_cast<int>(d.digits.size());
    std::string text;
    if (d.exponent >= 0) {
        const int integerDigits = d.exponent + 1;
        if (k <= integerDigits) {
            text = d.digits + std::string(static_cast<std::size_t>(integerDigits - k), '0') + ".0";
        } else {
            text = d.digits.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
                   d.digits.substr(static_cast<std::size_t>(integerDigits));
        }
    } else {
        text = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return text;
}

std::string exponentText(int exponent) {
    return std::string(exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
}

std::string scientificText(const Digits &d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    text += exponentText(d.exponent);
    return text;
}

std::string wholeMantissaText(const Digits &d) {
    return d.digits + exponentText(d.exponent - static_cast<int>(d.digits.size()) + 1);
}

} // namespace

std::string fitNumber(double value, int width, int maxDigits) {
    if (value == 0.0 || !std::isfinite(value)) return width >= 3 ? "0.0" : "0";
    const std::string sign = value < 0 ? "-" : "";
    const double magnitude = std::fabs(value);
    const auto room = static_cast<std::size_t>(std::max(1, width - static_cast<int>(sign.size())));
    const Digits shortest = decimalDigits(magnitude, 0);
    const int most = std::min(static_cast<int>(shortest.digits.size()), std::max(1, maxDigits));
    const int enough = std::min(most, ReadableDigits);
    // The readable forms first, as long as they keep enough digits.
    for (int k = most; k >= enough; --k) {
        const Digits d = decimalDigits(magnitude, k);
        if (d.exponent >= -4) {
            std::string fixed = fixedText(d);
            if (fixed.size() <= room) return sign + fixed;
            // A whole number may drop the decimal zero and keep its point ("1232237.").
            if (fixed.size() == room + 1 && fixed.back() == '0' && fixed[fixed.size() - 2] == '.') {
                fixed.pop_back();
                return sign + fixed;
            }
        }
    }
    for (int k = most; k >= enough; --k) {
        const std::string scientific = scientificText(decimalDigits(magnitude, k));
        if (scientific.size() <= room) return sign + scientific;
    }
    // Otherwise whatever keeps the most digits.
    std::string last;
    for (int k = most; k >= 1; --k) {
        const Digits d = decimalDigits(magnitude, k);
        const std::string fixed = d.exponent >= -4 ? fixedText(d) : std::string();
        if (!fixed.empty() && fixed.size() <= room) return sign + fixed;
        const std::string scientific = scientificText(d);
        if (scientific.size() <= room) return sign + scientific;
        const std::string whole = wholeMantissaText(d);
        if (d.digits.size() > 1 && whole.size() <= room) return sign + whole;
        last = scientific;
    }
    return sign + last;
}

std::string numberField(double value, int width, int maxDigits) {
    std::string text = fitNumber(value, width, maxDigits);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string spacedNumberField(double value, int width, int maxDigits) {
    std::string text = fitNumber(value, width - 1, maxDigits);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string wholeField(long long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace decaybuild
