// The chain report's first part: builds the chain of the parent, puts it in parent-before-daughter
// order, gives every member its decay constant and prints the chain title and the table of
// half-lives and branching fractions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chain/chainTypes.hpp"
#include "platform/recordFile.hpp"

namespace chain {

// The time of the activity solution: 100 years of 365.25 days.
inline constexpr double SolutionTime = 36525.0; // [days]
// ln 2 as the program has always carried it.
inline constexpr double Ln2 = 0.693147181;

struct ChainReport {
    int count = 0;         // members n; 0 when no chain was built (the parent is not in the index,
                           // the chain is too long, the index is damaged)
    bool solvable = false; // every member has a usable half-life: activities can be computed
};

// Builds and reports the chain of parentField (7 characters, index form) on a cleared screen. A
// parent not in the index gets "<name> is not in data base! Press any key to continue.", a chain
// beyond the tables or a damaged index a message naming the parent and the limit; each waits for
// a key, clears the screen and returns count 0. A member whose half-life is zero or whose unit
// cannot be translated is named below the table, and the chain is then not solvable.
ChainReport runChain(const platform::RecordFile &index, std::string_view parentField,
                     ChainTables &chain);

// Sets every member's decay constant [per day] (0.693147181 / half-life in days; 0 for fission
// members). Returns one line for each member whose half-life is not usable (zero, negative or an
// unknown unit; its decay constant is left 0), nothing when all are. An unknown unit is also
// shown at once with Timest's message, and a key is awaited, as always.
std::vector<std::string> setDecayConstants(ChainTables &chain);

// The table of half-lives and branching fractions; after more than 7 members it waits for a key
// ("Press any key to continue calculations. ") and clears the screen.
void printHalfLifeTable(const ChainTables &chain);

} // namespace chain
