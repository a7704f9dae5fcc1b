// The tables of one decay chain: its members in chain order, the branching fractions between them
// and their decay constants. Positions count from 1 (position 1 is the parent); index 0 of every
// table is unused. The tables belong to the caller, who may reuse them for every chain: they grow
// as a chain needs, up to MaxChainPositions positions.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chainbuild {

// The longest chain of the evaluated libraries holds 120 members (Au-172); twice that leaves room
// for richer evaluations, while a damaged or crafted index that links hundreds of nuclides into
// one chain is refused with a message.
inline constexpr int MaxChainPositions = 250;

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

// Square matrix of branching fractions over positions 0..positions(); entry (p, d) is the fraction
// of the decays of member p that produce member d, 0 for no link. Rows are spans, so that
// matrix[p][d] reads as before and an index beyond the matrix is caught by checked builds.
class BranchMatrix {
public:
    // All entries 0, room for positions 1..positions.
    void reset(std::size_t positions);
    // Room for positions 1..positions at least, the entries kept.
    void reserve(std::size_t positions);
    std::size_t positions() const { return side_ == 0 ? 0 : side_ - 1; }
    std::span<double> operator[](std::size_t p) { return row(p); }
    std::span<const double> operator[](std::size_t p) const { return row(p); }

private:
    std::span<double> row(std::size_t p);
    std::span<const double> row(std::size_t p) const;
    std::size_t side_ = 0;
    std::vector<double> cells_;
};

struct ChainTables {
    std::vector<ChainMember> member;   // [0..positions]
    BranchMatrix branch;               // (1, 1) is 1.0, the parent's initial amount
    std::vector<double> decayConstant; // [per day]; 0 for fission members
    int count = 0;                     // members n at positions 1..n
};

// Empties the tables for a new chain (no members, every link 0), keeping their storage.
void resetChainTables(ChainTables &chain);
// Makes room for positions 1..positions (at most MaxChainPositions) in every table.
void reserveChainPositions(ChainTables &chain, std::size_t positions);

// True for the fission pseudo-member: its name begins with "Sf".
inline bool isFissionMember(std::string_view name) {
    return name.substr(0, FissionMemberName.size()) == FissionMemberName;
}

// The text padded with blanks (or cut) to width characters.
std::string padded(std::string_view text, std::size_t width);

} // namespace chainbuild
