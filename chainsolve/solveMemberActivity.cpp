// Path enumeration over the parent lists; each path is solved exactly by pathBateman.
#include "chainsolve/solveMemberActivity.hpp"

#include <algorithm>
#include <limits>

#include "chainsolve/pathBateman.hpp"

namespace chainsolve {

std::size_t solvableMembers(const ChainTables &chain) {
    const std::size_t room = std::min(chain.member.size(), chain.decayConstant.size());
    const auto n = static_cast<std::size_t>(std::max(chain.count, 0));
    return std::min({n, room == 0 ? 0 : room - 1, chain.branch.positions()});
}

void buildParentLists(const ChainTables &chain, ParentLists &lists) {
    const std::size_t n = solvableMembers(chain);
    lists.parent.resize(n + 1);
    for (auto &parents : lists.parent)
        parents.clear();
    for (std::size_t d = 2; d <= n; ++d)
        for (std::size_t p = 1; p < d; ++p)
            if (chain.branch[p][d] != 0.0) lists.parent[d].push_back(p);
}

MemberActivity solveMemberActivity(const ChainTables &chain, const ParentLists &lists, int m,
                                   double t, SolutionBudget *budget, double decayedAwayExponent) {
    MemberActivity result;
    const std::size_t n = std::min(solvableMembers(chain), lists.parent.size() - 1);
    if (lists.parent.empty() || m < 1 || static_cast<std::size_t>(m) > n) return result;

    // The odometer: choice(k) selects which parent of k the current path goes through; the
    // members nearest the parent are the fastest digits. A member's initial amount starts a
    // Bateman chain down to m once for every distinct stretch from it to m: the stretch is fixed
    // by the choices below the member, so it is counted on the one path whose choices at and
    // above the member are all first choices. (The pure parent at the top is on every path.)
    std::vector<std::size_t> choice(n + 1, 0);
    long double activity = 0.0L;
    long double integral = 0.0L;
    double smallestExponent = std::numeric_limits<double>::infinity();
    std::vector<std::size_t> route(n + 1, 0); // route[1..L]: top of the path down to m
    std::vector<std::size_t> upwards(n + 1, 0);
    std::vector<PathStep> steps(n);

    for (;;) {
        // The current path, built upwards from m (parents stand at lower positions, so it ends
        // within n steps) and then read from the top.
        std::size_t length = 0;
        std::size_t member = static_cast<std::size_t>(m);
        upwards[length++] = member;
        while (!lists.parent[member].empty() && length < n) {
            member = lists.parent[member][choice[member]];
            upwards[length++] = member;
        }
        for (std::size_t s = 1; s <= length; ++s)
            route[s] = upwards[length - s];
        bool firstChoicesAbove = true;
        for (std::size_t s = 1; s <= length; ++s) {
            const std::size_t r = route[s];
            PathStep &step = steps[s - 1];
            if (choice[r] != 0) firstChoicesAbove = false;
            step.initial = firstChoicesAbove ? chain.branch[r][r] : 0.0;
            step.fraction = s < length ? chain.branch[r][route[s + 1]] : 0.0;
            step.decayConstant = chain.decayConstant[r];
            smallestExponent = std::min(smallestExponent, chain.decayConstant[r] * t);
        }
        const PathSolution path =
            pathBateman(std::span<const PathStep>(steps.data(), length), t, budget);
        if (budget != nullptr) {
            budget->used += static_cast<long long>(length);
            if (budget->exceeded()) return result;
        }
        activity += path.activityRatio;
        integral += path.integral;

        // Next path: the first member from the top that has another parent to go through.
        bool advanced = false;
        for (std::size_t s = 1; s <= length && !advanced; ++s) {
            const std::size_t r = route[s];
            if (s > 1 && choice[r] + 1 < lists.parent[r].size()) {
                ++choice[r];
                for (std::size_t k = 1; k < r; ++k)
                    choice[k] = 0;
                advanced = true;
            }
        }
        if (!advanced) break;
    }

    if (smallestExponent > decayedAwayExponent) activity = 0.0L;
    result.activityRatio = static_cast<double>(activity);
    result.integral = static_cast<double>(integral);
    return result;
}

} // namespace chainsolve
