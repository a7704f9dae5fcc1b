// The chain report's second part: every member's activity at 100 years and its transformations
// over them, and the alpha, electron and photon energy emitted down the chain.
#pragma once

#include <array>
#include <string_view>

#include "chain/chainTables.hpp"
#include "chain/solveMemberActivity.hpp"

namespace chain {

// Energy emitted over the solution time per becquerel of initial parent activity [MeV], summed
// from the parent down to each position; 0 at fission positions.
struct CumulativeEnergies {
    std::array<double, ChainTableSize> alpha{};
    std::array<double, ChainTableSize> electron{};
    std::array<double, ChainTableSize> photon{};
};

// Prints the title, the column heads and one row per member that is not a fission pseudo-member:
// position, name, half-life, A(t)/Ao, intA/Ao [days] and the three cumulative energies, solving
// each member for SolutionTime; fills energies (which the caller has cleared).
void printActivityTable(const ChainTables &chain, const ParentLists &lists,
                        std::string_view parentField, CumulativeEnergies &energies);

} // namespace chain
