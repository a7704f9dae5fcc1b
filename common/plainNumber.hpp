// Number fields of the plain form, read quickly: blanks, an optional sign, digits with an optional
// point, an optional exponent of up to three digits, then blanks to the field's end, with at most
// 15 significant digits and a power of ten within 1E+-22. That is the form of every number of an
// evaluated library's radiation file, and readNumber reads it to the same value: the same whole
// number divided or multiplied once by the same exact power of ten. A right-aligned decimal
// without sign or exponent, as the data sets write most numbers, is read looking at all its
// characters at once.
#pragma once

#include <string_view>

namespace common {

struct PlainNumber {
    double value = 0.0; // readNumber's value of the field
    int digits = 1;     // significant digits: from the first non-zero one on; 1 for a zero
};

// True with the field's number when the field has the plain form; false for any other field,
// which readNumber reads.
bool readPlainNumber(std::string_view field, PlainNumber &number) noexcept;

} // namespace common
