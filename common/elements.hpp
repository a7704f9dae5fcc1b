// Chemical element symbols by atomic number, hydrogen (1) to oganesson (118), as adopted by IUPAC
// (the last four names in 2016).
#pragma once

#include <string_view>

namespace common {

inline constexpr int HighestElement = 118;

// The symbol of element z ("H", "He", ... "Og"), or an empty text outside 1 to HighestElement.
std::string_view elementSymbol(int z);

// The atomic number of a symbol written in proper case ("Cf", "U"), or 0 when it names no element.
int atomicNumber(std::string_view symbol);

} // namespace common
