// Numbers in the 11-column fields of ENDF-6 lines. Reals are Fortran E11.0 texts that usually
// drop the "E" ("1.234567+5", "-1.00000+0", "9.24000-16"); an exponent written with E or D is
// accepted as well. A blank field is 0, as the ENDF-6 format defines it. Parsers never throw and
// say where they stopped, like std::from_chars.
#pragma once

#include <cstddef>
#include <string_view>

namespace decaybuild {

enum class EndfNumberStatus {
    Ok,     // a number filled the field (blanks around it allowed)
    Blank,  // the field is blank: value 0
    Invalid // the field holds something else: position is the first character not understood
};

struct EndfReal {
    EndfNumberStatus status = EndfNumberStatus::Blank;
    double value = 0.0;       // correctly rounded value of the text
    std::size_t position = 0; // index just past the number, or of the offending character
};

struct EndfInteger {
    EndfNumberStatus status = EndfNumberStatus::Blank;
    long long value = 0;
    std::size_t position = 0;
};

// Reads a real from a whole field: optional blanks, optional sign, digits with an optional
// point, an optional exponent ("E", "e", "D" or "d" followed by an optional sign and digits, or
// a bare sign followed by digits), optional trailing blanks. The value is the correctly rounded
// double of the decimal text, so "2.0000000+0" is exactly 2.
EndfReal readEndfReal(std::string_view field) noexcept;

// Reads an integer from a whole field: optional blanks, optional sign, up to 18 digits, optional
// trailing blanks.
EndfInteger readEndfInteger(std::string_view field) noexcept;

} // namespace decaybuild
