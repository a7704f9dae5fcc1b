// Every member of a chain at one time at once: the same exact Bateman sums as solveMemberActivity
// (every decay path from every member with an initial amount, each path's divided differences
// of exp computed to full relative accuracy), with the work shared between paths. The paths from
// one starting member form a tree (each path is its parent path with one member more), walked
// once; a path's divided differences come from its parent's in a few operations per far member
// (the split form of solveWholeChain.cpp) or, where that form cannot vouch for its accuracy, from
// the parent's table with only the entries that take in the new member recomputed. This is what
// lets the decay calculator follow a natural series over thousands of times: the U-238 chain
// costs some 27 microseconds a time, against some 210 for its members solved one by one.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "chainbuild/chainTables.hpp"
#include "chainsolve/pathBateman.hpp"
#include "chainsolve/solveMemberActivity.hpp"

namespace chainsolve {

// What a chain's solution needs of its tables, prepared once for all times.
struct PreparedChain {
    std::size_t count = 0; // members 1..count
    struct Link {
        std::size_t daughter = 0;
        double fraction = 0.0;
    };
    std::vector<std::vector<Link>> daughters; // [p]: daughters at higher positions
    std::vector<double> initial;              // [p]: initial activity ratio (branch[p][p])
    std::vector<long double> decayConstant;   // [p]; [0] = 0, the node of the time integral
    std::vector<unsigned char> usable;        // [p]: decay constant finite and not negative
    // 1 / (lambda(a) - lambda(b)) at a * (count + 1) + b, 0 where they are equal.
    std::vector<long double> reciprocalDifference;
};

// Prepares the chain's first count members (chain order, parents before daughters).
void prepareChain(const ChainTables &chain, PreparedChain &prepared);

// Solves every member for time t >= 0 (in the decay constants' inverse unit) into out[1..count]
// (out must hold count + 1 entries; out[0] is left alone). The integral is that of the activity
// ratio over 0..t. Nothing is cut off: a member that has decayed away gets what the sums give.
// With a budget, the work is counted against it and false returned once it is exceeded (out is
// then not to be used).
bool solveWholeChain(const PreparedChain &prepared, double t, std::span<MemberActivity> out,
                     SolutionBudget *budget = nullptr);

} // namespace chainsolve
