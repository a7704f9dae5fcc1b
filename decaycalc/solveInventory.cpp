#include "decaycalc/solveInventory.hpp"

#include <algorithm>
#include <limits>

#include "decaycalc/calcUnits.hpp"
#include "decaycalc/doseTables.hpp"

namespace decaycalc {

namespace {

constexpr double SecondsPerHour = 3600.0;

void sizeSeries(MemberSeries &s, std::size_t times, bool withMass) {
    s.activity.assign(times, 0.0);
    s.atoms.assign(times, 0.0);
    s.mass.assign(withMass ? times : 0, 0.0);
    s.decays.assign(times, 0.0);
    s.kermaRate.assign(times, 0.0);
    s.hstarRate.assign(times, 0.0);
}

} // namespace

SolveStatus solveInventory(const Inventory &inventory, const CalcRequest &request,
                           Solution &solution) {
    const std::size_t times = request.times.size();
    solution.times = request.times;
    solution.members.resize(inventory.members.size());
    for (std::size_t m = 0; m < inventory.members.size(); ++m)
        sizeSeries(solution.members[m], times, inventory.members[m].atomicMass > 0.0);
    sizeSeries(solution.total, times, true);

    const double never = std::numeric_limits<double>::infinity();
    for (const SourceChain &chain : inventory.chains) {
        const auto n = static_cast<std::size_t>(chain.tables.count);
        for (std::size_t i = 0; i < times; ++i) {
            chainsolve::SolutionBudget budget;
            for (std::size_t k = 1; k <= n; ++k) {
                const int m = chain.member[k];
                if (m < 0) continue;
                const chainsolve::MemberActivity a = chainsolve::solveMemberActivity(
                    chain.tables, chain.lists, static_cast<int>(k), request.times[i], &budget,
                    never);
                if (budget.exceeded()) return SolveStatus::TooCostly;
                MemberSeries &s = solution.members[static_cast<std::size_t>(m)];
                s.activity[i] += chain.scale * a.activityRatio;
                s.decays[i] += chain.scale * a.integral;
            }
        }
    }

    const double area = request.distance * request.distance; // [m^2]
    for (std::size_t m = 0; m < inventory.members.size(); ++m) {
        const MemberData &data = inventory.members[m];
        MemberSeries &s = solution.members[m];
        for (std::size_t i = 0; i < times; ++i) {
            s.atoms[i] = s.activity[i] / data.decayConstant;
            if (!s.mass.empty()) s.mass[i] = s.atoms[i] * data.atomicMass / AvogadroConstant;
            s.kermaRate[i] = s.activity[i] * data.kermaConstant / area * SecondsPerHour;
            s.hstarRate[i] = s.activity[i] * data.hstarConstant / area * SecondsPerHour;
            MemberSeries &t = solution.total;
            t.activity[i] += s.activity[i];
            t.atoms[i] += s.atoms[i];
            if (!s.mass.empty()) t.mass[i] += s.mass[i];
            t.decays[i] += s.decays[i];
            t.kermaRate[i] += s.kermaRate[i];
            t.hstarRate[i] += s.hstarRate[i];
        }
    }
    return SolveStatus::Solved;
}

std::vector<DominantLine> dominantLines(const Inventory &inventory, const Solution &solution,
                                        const CalcRequest &request, std::size_t i,
                                        std::size_t count) {
    std::vector<DominantLine> lines;
    if (i >= solution.times.size()) return lines;
    const double area = request.distance * request.distance;
    for (std::size_t m = 0; m < inventory.members.size(); ++m) {
        const double activity = solution.members[m].activity[i];
        if (!(activity > 0.0)) continue;
        for (const PhotonEmission &line : inventory.members[m].lines)
            lines.push_back({static_cast<int>(m), line.energy,
                             activity * line.yield * kermaPerPhoton(line.energy) / area *
                                 SecondsPerHour});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const DominantLine &a, const DominantLine &b) {
        return a.kermaRate > b.kermaRate;
    });
    if (lines.size() > count) lines.resize(count);
    return lines;
}

} // namespace decaycalc
