// Path enumeration over the parent lists; each path is solved exactly by pathBateman.
#include "chain/solveMemberActivity.hpp"

#include <algorithm>
#include <limits>

#include "chain/pathBateman.hpp"

namespace chain {

namespace {

std::size_t memberCount(const ChainTables &chain) {
    return static_cast<std::size_t>(std::clamp(chain.count, 0, MaxChainPositions));
}

} // namespace

void buildParentLists(const ChainTables &chain, ParentLists &lists) {
    const std::size_t n = memberCount(chain);
    for (std::size_t d = 1; d <= n; ++d) {
        lists.count[d] = 0;
        for (std::size_t c = 1; c <= n; ++c)
            lists.parent[d][c] = 0;
    }
    for (std::size_t d = 2; d <= n; ++d)
        for (std::size_t p = 1; p < d; ++p)
            if (chain.branch[p][d] != 0.0) lists.parent[d][++lists.count[d]] = p;
}

MemberActivity solveMemberActivity(const ChainTables &chain, const ParentLists &lists, int m,
                                   double t) {
    MemberActivity result;
    const std::size_t n = memberCount(chain);
    if (m < 1 || static_cast<std::size_t>(m) > n) return result;

    // The odometer: choice(k) selects which parent of k the current path goes through; the
    // members nearest the parent are the fastest digits. initial(k) is the member's initial
    // amount (1 at the parent) until a path has started from it.
    std::array<std::size_t, ChainTableSize> choice{};
    std::array<double, ChainTableSize> initial{};
    for (std::size_t k = 1; k <= n; ++k) {
        choice[k] = 1;
        initial[k] = chain.branch[k][k];
    }
    long double activity = 0.0L;
    long double integral = 0.0L;
    double smallestExponent = std::numeric_limits<double>::infinity();
    std::array<std::size_t, ChainTableSize> route{}; // route[1..L]: top of the path down to m
    std::array<PathStep, MaxChainPositions> steps{};

    for (;;) {
        // The current path, built upwards from m (parents stand at lower positions, so it ends
        // within n steps) and then read from the top.
        std::array<std::size_t, ChainTableSize> upwards{};
        std::size_t length = 0;
        std::size_t member = static_cast<std::size_t>(m);
        upwards[length++] = member;
        while (lists.count[member] > 0 && length < n) {
            member = lists.parent[member][choice[member]];
            upwards[length++] = member;
        }
        for (std::size_t s = 1; s <= length; ++s)
            route[s] = upwards[length - s];
        for (std::size_t s = 1; s <= length; ++s) {
            const std::size_t r = route[s];
            PathStep &step = steps[s - 1];
            step.initial = initial[r];
            step.fraction = s < length ? chain.branch[r][route[s + 1]] : 0.0;
            step.decayConstant = chain.decayConstant[r];
            smallestExponent = std::min(smallestExponent, chain.decayConstant[r] * t);
        }
        const PathSolution path = pathBateman(std::span<const PathStep>(steps.data(), length), t);
        activity += path.activityRatio;
        integral += path.integral;

        // Next path: the first member from the top that has another parent to go through.
        bool advanced = false;
        for (std::size_t s = 1; s <= length && !advanced; ++s) {
            const std::size_t r = route[s];
            initial[r] = 0.0;
            if (s > 1 && lists.count[r] != choice[r]) {
                ++choice[r];
                for (std::size_t k = 1; k < r; ++k) {
                    choice[k] = 1;
                    initial[k] = chain.branch[k][k];
                }
                advanced = true;
            }
        }
        if (!advanced) break;
    }

    if (smallestExponent > DecayedAwayExponent) activity = 0.0L;
    result.activityRatio = static_cast<double>(activity);
    result.integral = static_cast<double>(integral);
    return result;
}

} // namespace chain
