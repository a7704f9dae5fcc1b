// The selection list of the extractor: one entry per nuclide of the index file, and the picks
// read back from the list box's result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/recordFile.hpp"

namespace extractor {

inline constexpr std::size_t MaxRequestPicks = 200;
inline constexpr std::size_t NuclideEntryWidth = 31;

// Entry k (position k, stored at [k - 1]) of the list belongs to index record k + 1: the name
// field (7), three blanks, the decay mode field (8), three blanks, the half-life value (8) and
// unit (2) fields, as stored. The list has positions 1 to last - 1 (last nuclide record number of
// the header); positions before the first nuclide record stay empty. False with a message when
// the header or a record cannot be read.
bool loadNuclideList(const platform::RecordFile &index, std::vector<std::string> &list,
                     std::string &message);

// The picks of a list box result (positions separated by code 0): the first 7 characters of each
// chosen entry, in the order given. Positions outside the list are passed over.
std::vector<std::string> parseSelection(std::string_view result,
                                        const std::vector<std::string> &list);

// "List of user's request:", the names (each followed by a blank, nine to a line, one more blank
// after the last), "Number = " with the count, and a line of 10 "-".
void printRequestList(const std::vector<std::string> &requestList);

} // namespace extractor
