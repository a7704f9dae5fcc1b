// Numbers in fixed-width text fields. Blanks, TABs and line feeds before the number are skipped and
// the longest valid number at that point is taken: optional sign, digits, optional decimal point
// and digits, optional exponent ("E" or "e", optional sign, digits). A field holding no number
// reads as 0. Never throws; says where it stopped, like std::from_chars.
#pragma once

#include <cstdint>
#include <string_view>

namespace common {

enum class NumberStatus {
    Ok,        // a number was read
    NoNumber,  // nothing that starts a number: value 0
    OutOfRange // the text is a number beyond the range of a double: value +-infinity
};

struct NumberField {
    NumberStatus status = NumberStatus::NoNumber;
    double value = 0.0;       // correctly rounded value of the text read
    std::size_t position = 0; // index just past the number (or of the first unread character)
};

// Reads the number at the start of the field (after leading blanks, TABs and line feeds).
NumberField readNumber(std::string_view field) noexcept;

// The value of the field, 0 when it holds no number.
double numberValue(std::string_view field) noexcept;

// The value rounded to the nearest whole number (halves away from zero), for record numbers and
// counts; values beyond +-2^53 and non-finite values are clamped to +-2^53 so that callers can
// range-check them without undefined conversions.
std::int64_t wholeNumberValue(std::string_view field) noexcept;

} // namespace common
