// The Bateman solution along one decay path, evaluated exactly: the activity of the path's last
// member at time t and its time integral from 0 to t, per unit initial activity of the path's
// first member, as divided differences of the exponential function over the path's decay
// constants.
#pragma once

#include <cstddef>
#include <span>

#include "chainbuild/chainTables.hpp"

namespace chainsolve {

using chainbuild::ChainTables;
using chainbuild::MaxChainPositions;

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
// Operations (series terms and table entries) counted against a limit, so that no chain, however
// crafted, keeps the program busy for long: real chains need at most about 3 million (Ds-267,
// about 3,500 decay paths, 20 ms), while a damaged index can ask for exponentially many paths or
// for hundreds of crowded decay constants on one path (up to about 12 ns an operation). The limit
// is under a second of work on a current machine.
inline constexpr long long MaxSolutionOperations = 40'000'000;

struct SolutionBudget {
    long long used = 0;
    bool exceeded() const { return used > MaxSolutionOperations; }
};

// With a budget, the operations are added to it; once it is exceeded nothing more is computed
// (the results are then 0 and must not be used).
ExpDividedDifferences expDividedDifferences(std::span<const long double> sortedNodes,
                                            SolutionBudget *budget = nullptr);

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
PathSolution pathBateman(std::span<const PathStep> path, double t,
                         SolutionBudget *budget = nullptr);

} // namespace chainsolve
