// Fitting message texts into the 80-column screen: a full row would wrap before its line end, so
// a report line holds at most 79 characters. Columns are counted one per UTF-8 character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace summary {

inline constexpr std::size_t ReportLineColumns = 79;

// The longest start of text that fits in the given number of columns; a text that has to be cut
// ends in "...".
std::string fitColumns(std::string_view text, std::size_t columns);

// text broken at blanks into lines of at most columns characters, every line after the first
// starting with indent blanks; a word longer than a line is cut where the line ends.
std::vector<std::string> wrapColumns(std::string_view text, std::size_t columns,
                                     std::size_t indent);

} // namespace summary
