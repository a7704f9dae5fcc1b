// Daughter inclusion: the picked nuclides widened by every radioactive member of their decay
// chains, each name once, in the order of first appearance.
#pragma once

#include <string>
#include <vector>

namespace extractor {

inline constexpr std::size_t MaxExtractionNames = 400;

// Appends name (exact comparison of the 7-character texts) unless the list already holds it.
void appendUnique(std::vector<std::string> &list, const std::string &name);

// Fills extractionList from the chains of the requested names (read from the open index file):
// the first pick and its chain members in chain order, then the members of the next chain not yet
// listed, and so on, without fission pseudo-members; then prints "Data extracted for:" and the
// names. A pick that is not in the index contributes nothing. When a chain needs more than the
// chain tables' positions, a record cannot be read, or the names would be more than
// MaxExtractionNames, nothing is listed: a message names the nuclides concerned, a key is awaited
// and false is returned.
bool addDaughters(const std::vector<std::string> &requestList,
                  std::vector<std::string> &extractionList);

// Prints each name followed by one blank, nine to a line, ending the line after the last name.
void printExtractionList(const std::vector<std::string> &names);

} // namespace extractor
