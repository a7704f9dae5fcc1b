// Activity of every chain member at time t and its transformations up to t, for a pure parent
// isolated at time 0: the Bateman solution along every decay path from the parent to the member,
// summed over the paths.
#pragma once

#include <cstddef>
#include <vector>

#include "chainbuild/chainTables.hpp"
#include "chainsolve/pathBateman.hpp"

namespace chainsolve {

// Beyond this value of lambda t a member has decayed away (exp(-180) is about 7e-79).
inline constexpr double DecayedAwayExponent = 180.0;

// The members the chain's tables can be solved for: its count, within the room of every table.
std::size_t solvableMembers(const ChainTables &chain);

// For each position d, its parents at lower positions, in increasing position.
struct ParentLists {
    std::vector<std::vector<std::size_t>> parent; // [d] -> parent positions
};

// Fills the parent lists of the chain's n members from its branching matrix. Only parents at
// lower positions are listed, so the chain must be in parent-before-daughter order.
void buildParentLists(const ChainTables &chain, ParentLists &lists);

struct MemberActivity {
    double activityRatio = 0.0; // A(t)/Ao: activity at t per unit initial parent activity
    double integral = 0.0;      // intA/Ao [time unit, days for brenmoor]: integral of A/Ao over 0..t
};

// Solves member m (1..n) for time t, visiting every path from the top of the chain to m once. The
// unit of time is the decay constants' inverse (brenmoor: days; the decay calculator: seconds),
// and so is the unit of the integral. The initial amounts are the diagonal of the branching
// matrix (1 at the parent of a pure-parent chain). A(t)/Ao is 0 when every member on every path to
// m has lambda t > decayedAwayExponent (infinity: never cut). Decay constants must be finite and
// not negative. With a budget, the work is counted against it and the enumeration stops once it
// is exceeded (the result is then not to be used).
MemberActivity solveMemberActivity(const ChainTables &chain, const ParentLists &lists, int m,
                                   double t, SolutionBudget *budget = nullptr,
                                   double decayedAwayExponent = DecayedAwayExponent);

} // namespace chainsolve
