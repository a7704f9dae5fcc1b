// Nuclide names as users type them (p-32, AM-242M) brought into index form: element symbol with
// an upper-case first and lower-case second letter, mass number, lower-case isomer letter, padded
// with blanks to NameWidth characters, the width of the index's name field. Only case and width
// change; nothing is inserted or checked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// A nuclide name in index form ("P-32   ", "Am-242m"): symbol, "-", mass number, isomer letter,
// blank-padded to the width of the index record's name field.
inline constexpr std::size_t NameWidth = 7;

// Which end the isomer-letter rule measures from: the summary program counts the length of the
// text without its leading blanks, the chain program without its trailing blanks.
enum class IsomerRule { SummaryProgram, ChainProgram };

// Normalises name in place and returns the result.
std::string &normaliseNuclideName(std::string &name, IsomerRule rule);

// The text with blanks removed at both ends / at the start / at the end.
std::string_view trimBlanks(std::string_view text);
std::string_view trimLeadingBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);
// ASCII upper / lower case of a text.
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

} // namespace common
