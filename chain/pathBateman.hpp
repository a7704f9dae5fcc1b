// The Bateman solution along one decay path, evaluated exactly: the activity of the path's last
// member at time t and its time integral from 0 to t, per unit initial activity of the path's
// first member, as divided differences of the exponential function over the path's decay
// constants.
#pragma once

#include <cstddef>
#include <span>

#include "chain/chainTables.hpp"

namespace chain {

// Nodes of one divided-difference table: a path of up to MaxChainPositions members and the zero
// node of the time integral.
inline constexpr std::size_t MaxDividedDifferenceNodes = MaxChainPositions + 1;

struct ExpDividedDifferences {
    long double leading = 0.0L; // exp[z(1), ..., z(n-1)]
    long double all = 0.0L;     // exp[z(1), ..., z(n)]
};

// Divided differences of exp(z) over nodes sorted in ascending order (equal nodes allowed; 1 to
// MaxDividedDifferenceNodes of them; for a single node leading is exp(z(1)) as well). Every entry
// has a relative error of a few hundred units of the last place of long double, whatever the
// spacing of the nodes.
ExpDividedDifferences expDividedDifferences(std::span<const long double> sortedNodes);

// One member of a path, from the top (s = 1) down to the member solved for (s = L).
struct PathStep {
    double initial = 0.0;       // initial activity ratio a(s) (1 for the chain's parent, else 0)
    double fraction = 0.0;      // branching fraction from this member to the next on the path
    double decayConstant = 0.0; // [per day]; a negative or non-finite one makes the path 0
};

struct PathSolution {
    long double activityRatio = 0.0L; // A(t)/Ao of the last member
    long double integral = 0.0L;      // [days] time integral of A/Ao from 0 to t
};

// Solves the path for time t [days]. Every step s with a non-zero initial amount starts a
// Bateman chain s..L; the contributions are summed. Paths longer than MaxChainPositions give 0.
PathSolution pathBateman(std::span<const PathStep> path, double t);

} // namespace chain
