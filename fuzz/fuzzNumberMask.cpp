// The number masks over arbitrary doubles (the input's first 8 bytes as a double, and the input
// read as a number field). The checks are the masks' contracts: the exponential masks keep their
// layout (sign position, digit, point, decimals, "E", sign, two or three exponent digits) and read
// back within half a unit of their last decimal; whole-number masks fill at least their width and
// read back as the rounded value; "0.00000" has exactly five decimals; a number printed without a
// mask reads back to exactly the same double.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/numberField.hpp"
#include "common/numberMask.hpp"
#include "fuzz/fuzzSupport.hpp"

using fuzzsupport::check;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

double readBack(const std::string &text) {
    return std::strtod(text.c_str(), nullptr);
}

void checkExponent(double value, int decimals) {
    const std::string text = common::formatExponent(value, decimals);
    const auto width = static_cast<std::size_t>(decimals + 7);
    if (!std::isfinite(value)) {
        check(text.size() == width, "non-finite value not in the field's width");
        return;
    }
    check(text.size() == width || text.size() == width + 1, "exponential mask of wrong width");
    check(text[0] == (value < 0 ? '-' : ' '), "sign position");
    check(isDigit(text[1]) && text[2] == '.', "digit and point");
    for (std::size_t k = 3; k < 3 + static_cast<std::size_t>(decimals); ++k)
        check(isDigit(text[k]), "decimals");
    const std::size_t e = 3 + static_cast<std::size_t>(decimals);
    check(text[e] == 'E' && (text[e + 1] == '+' || text[e + 1] == '-'), "exponent sign");
    for (std::size_t k = e + 2; k < text.size(); ++k)
        check(isDigit(text[k]), "exponent digits");
    check(value == 0.0 || text[1] != '0', "leading digit 0 for a value that is not 0");
    // Half a unit of the last decimal of the mantissa, relative to the leading digit.
    const double back = readBack(text);
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-300 && magnitude <= 1e300) {
        const double halfUnit = 0.5 * std::pow(10.0, -decimals) * 1.000001;
        const double scale = std::pow(10.0, std::floor(std::log10(std::fabs(back))));
        check(std::fabs(back - value) <= halfUnit * scale * 1.0000001 + 1e-300,
              "exponential mask does not read back within half a unit");
    }
}

void checkWhole(double value, int width) {
    const std::string text = common::formatWhole(value, width);
    check(text.size() >= static_cast<std::size_t>(width), "whole-number mask narrower than width");
    if (!std::isfinite(value)) return;
    check(text.find_first_not_of(" -0123456789") == std::string::npos, "whole-number characters");
    if (std::fabs(value) < 1e15) {
        const double rounded = std::nearbyint(value); // to nearest, ties to even
        check(readBack(text) == rounded, "whole-number mask does not read back as the rounding");
    }
}

void checkFixed5(double value) {
    const std::string text = common::formatFixed5(value);
    if (!std::isfinite(value)) return;
    const std::size_t point = text.find('.');
    check(point != std::string::npos && point >= 1 && text.size() - point - 1 == 5,
          "0.00000 without exactly five decimals");
    check(isDigit(text[point - 1]), "no digit before the point");
    // The decimal text is exact to half a unit of the fifth decimal; reading it back rounds once
    // more, by at most a unit in the last place of the double.
    if (std::fabs(value) < 1e12) {
        const double ulp = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
        check(std::fabs(readBack(text) - value) <= 0.5e-5 * 1.000001 + 2 * ulp,
              "0.00000 reads back wrong");
    }
}

void checkPlain(double value) {
    const std::string text = common::formatPlain(value);
    check(text.size() >= 3 && text.back() == ' ', "plain number without its trailing blank");
    if (!std::isfinite(value)) return;
    check(text[0] == (value < 0 ? '-' : ' '), "plain number sign position");
    check(readBack(text) == value || (value == 0.0 && readBack(text) == 0.0),
          "plain number does not read back to the same double");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        check(text.find('.') == std::string::npos, "whole number printed with a point");
}

void checkAll(double value) {
    checkExponent(value, 3);
    checkExponent(value, 5);
    for (int width = 2; width <= 5; ++width)
        checkWhole(value, width);
    checkFixed5(value);
    checkPlain(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        checkAll(raw);
    }
    checkAll(common::numberValue(fuzzsupport::asText(data, size)));
    return 0;
}
