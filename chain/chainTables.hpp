// The chain program's tables: the members of one decay chain in chain order, the branching
// fractions between them and their decay constants. Positions count from 1 (position 1 is the
// parent); index 0 of every table is unused. The tables are created once and reused by every chain.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/chainTables.hpp"

namespace chain {

using common::MaxChainPositions;
inline constexpr std::size_t ChainTableSize = MaxChainPositions + 1;

// Name of the spontaneous-fission pseudo-member (blank-padded to 7 characters in the table).
inline constexpr std::string_view FissionMemberName = "Sf";

struct ChainMember {
    std::string name;            // 7 characters, blank-padded, e.g. "U-238  " or "Sf     "
    std::string halfLifeText;    // 8 characters as in the index record
    std::string halfLifeUnit;    // 2 characters as in the index record ("y ", "ky", ...)
    double alphaEnergy = 0.0;    // [MeV per decay]
    double electronEnergy = 0.0; // [MeV per decay]
    double photonEnergy = 0.0;   // [MeV per decay]
};

struct ChainTables {
    std::array<ChainMember, ChainTableSize> member{};
    // (p, d): fraction of the decays of member p that produce member d; (1, 1) is 1.0, the
    // parent's initial amount.
    common::BranchMatrix branch{};
    std::array<double, ChainTableSize> decayConstant{}; // [per day]; 0 for fission members
    int count = 0;                                      // members n at positions 1..n
};

// The program's chain tables.
ChainTables &chainTables();

// True for the fission pseudo-member: its name begins with "Sf".
inline bool isFissionMember(std::string_view name) {
    return name.substr(0, FissionMemberName.size()) == FissionMemberName;
}

// The text padded with blanks (or cut) to width characters.
std::string padded(std::string_view text, std::size_t width);

} // namespace chain
