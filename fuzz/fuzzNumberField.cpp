// The number-field reader over arbitrary field text. Besides running clean under the sanitizers,
// the value must agree with the C library's strtod on the text the reader says it took (both
// round correctly), a field without a number must read as 0 with nothing taken, and the whole
// number of a field must be its value rounded (within the clamp at 2^53).
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/numberField.hpp"
#include "fuzz/fuzzSupport.hpp"

using fuzzsupport::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view field = fuzzsupport::asText(data, size);
    const common::NumberField n = common::readNumber(field);
    check(n.position <= field.size(), "position beyond the field");
    check(common::numberValue(field) == n.value, "numberValue differs");
    check(!std::isnan(n.value), "a field read as NaN");

    std::size_t start = 0;
    while (start < field.size() && (field[start] == ' ' || field[start] == '\t' ||
                                    field[start] == '\n' || field[start] == '\r'))
        ++start;

    if (n.status == common::NumberStatus::NoNumber) {
        check(n.value == 0.0, "no number but a value");
        check(n.position == start, "no number but characters taken");
    } else {
        check(n.position > start, "a number of no characters");
        // The text taken, converted independently. strtod also takes hexadecimal numbers,
        // "inf" and "nan", which the reader never accepts, so the text is checked first.
        const std::string text(field.substr(start, n.position - start));
        check(text.find_first_not_of("+-.0123456789Ee") == std::string::npos,
              "a number with characters that no number has");
        errno = 0;
        char *end = nullptr;
        const double reference = std::strtod(text.c_str(), &end);
        check(end == text.c_str() + text.size(), "strtod takes a different text");
        if (n.status == common::NumberStatus::OutOfRange) {
            check(std::isinf(n.value) && std::isinf(reference) &&
                      std::signbit(n.value) == std::signbit(reference),
                  "out of range but not the infinity strtod gives");
        } else if (std::fpclassify(reference) == FP_SUBNORMAL) {
            // Below the normal range the reader may give 0 or the subnormal; never more.
            check(n.value == 0.0 || n.value == reference, "subnormal read wrongly");
        } else {
            check(n.value == reference, "value differs from strtod");
        }
    }

    const std::int64_t whole = common::wholeNumberValue(field);
    constexpr double limit = 9007199254740992.0; // 2^53
    if (std::isfinite(n.value) && std::fabs(n.value) < limit) {
        check(static_cast<double>(whole) == std::round(n.value),
              "whole number is not the rounding");
    } else {
        check(static_cast<double>(std::llabs(whole)) == limit, "whole number not clamped to 2^53");
    }
    return 0;
}
