#include "linesearch/lineTable.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "common/nuclideName.hpp"
#include "decaydata/radiationTypes.hpp"

namespace linesearch {

namespace {

using decaydata::DataSet;

constexpr std::array<double, 23> Powers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::string nameOf(const DataSet &set, std::size_t n) {
    return std::string(common::trimBlanks(set.nuclides[n].record.name));
}

// Positions of the nuclides with every parent before its daughters (Kahn's algorithm over the
// daughter links). False when the links hold a loop; loop then names its members.
bool descentOrder(const DataSet &set, std::vector<std::int32_t> &rank, std::string &loop) {
    const std::size_t n = set.nuclides.size();
    std::vector<int> parents(n, 0);
    for (const auto &nuclide : set.nuclides)
        for (long long d : nuclide.daughterPosition)
            if (d >= 0) ++parents[static_cast<std::size_t>(d)];
    std::vector<std::size_t> ready;
    for (std::size_t i = n; i-- > 0;)
        if (parents[i] == 0) ready.push_back(i);
    rank.assign(n, -1);
    std::int32_t next = 0;
    while (!ready.empty()) {
        const std::size_t i = ready.back();
        ready.pop_back();
        rank[i] = next++;
        for (long long d : set.nuclides[i].daughterPosition)
            if (d >= 0 && --parents[static_cast<std::size_t>(d)] == 0)
                ready.push_back(static_cast<std::size_t>(d));
    }
    if (static_cast<std::size_t>(next) == n) return true;
    // Every nuclide left unranked lies on a loop or below one: follow unranked daughters from the
    // first of them until a nuclide repeats.
    std::size_t at = 0;
    while (rank[at] >= 0)
        ++at;
    std::vector<int> seen(n, -1);
    std::vector<std::size_t> path;
    while (seen[at] < 0) {
        seen[at] = static_cast<int>(path.size());
        path.push_back(at);
        for (long long d : set.nuclides[at].daughterPosition)
            if (d >= 0 && rank[static_cast<std::size_t>(d)] < 0) {
                at = static_cast<std::size_t>(d);
                break;
            }
    }
    loop.clear();
    for (std::size_t k = static_cast<std::size_t>(seen[at]); k < path.size(); ++k)
        loop += nameOf(set, path[k]) + " -> ";
    loop += nameOf(set, at);
    return false;
}

// The order of the table: energy, then data-set order.
bool energyBefore(const Emission &a, const Emission &b) {
    return a.energy_keV != b.energy_keV ? a.energy_keV < b.energy_keV : a.line < b.line;
}

// Buckets of the energy's leading bits: a non-negative double's bit pattern grows with its value,
// and its top bits above the 41st (the exponent and 11 bits of the fraction) part each octave
// into 2048 buckets. 32 octaves from 2^-10 keV up hold every plausible line (10 GeV is 2^23 keV);
// the few below (a zero energy) share the first bucket and those above the last.
constexpr int BucketShift = 41;
constexpr std::size_t BucketCount = std::size_t{1} << 16;

std::size_t bucketOf(double energy_keV) {
    constexpr std::uint64_t Lowest = std::bit_cast<std::uint64_t>(0x1p-10) >> BucketShift;
    const std::uint64_t key = std::bit_cast<std::uint64_t>(energy_keV) >> BucketShift;
    if (key <= Lowest || energy_keV != energy_keV) return 0;
    return static_cast<std::size_t>(std::min<std::uint64_t>(key - Lowest, BucketCount - 1));
}

// Sorts the emissions into the table's order in place: each moved straight into its bucket
// (counting them first), then each bucket, of a few lines at most on an evaluated library, sorted.
// Sorting the whole table by comparisons took most of the time spent building it.
void sortByEnergy(std::vector<Emission> &lines) {
    std::vector<std::uint32_t> start(BucketCount + 1, 0);
    for (const Emission &e : lines)
        ++start[bucketOf(e.energy_keV) + 1];
    for (std::size_t b = 0; b < BucketCount; ++b)
        start[b + 1] += start[b];
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t b = 0; b < BucketCount; ++b) {
        while (next[b] < start[b + 1]) {
            Emission &here = lines[next[b]];
            const std::size_t home = bucketOf(here.energy_keV);
            if (home == b)
                ++next[b];
            else
                std::swap(here, lines[next[home]++]);
        }
    }
    for (std::size_t b = 0; b < BucketCount; ++b) {
        const auto first = lines.begin() + start[b], last = lines.begin() + start[b + 1];
        if (last - first > 16) {
            std::sort(first, last, energyBefore);
            continue;
        }
        for (auto i = first; i != last; ++i)
            for (auto j = i; j != first && energyBefore(*j, *(j - 1)); --j)
                std::swap(*j, *(j - 1));
    }
}

} // namespace

double lineEnergy_keV(const decaydata::DataSetLine &line) {
    const double keV = line.energy_MeV * 1000.0;
    if (!(keV > 0.0) || !std::isfinite(keV)) return keV;
    // Powers of ten up to 1E22 are exact doubles: an exact integer divided (or multiplied) by
    // one is the correctly rounded value of the decimal.
    const int digits = std::clamp(line.energyDigits, 1, 17);
    const int scale = digits - 1 - static_cast<int>(std::floor(std::log10(keV)));
    if (scale > 22 || scale < -22) return keV;
    const double power = Powers[static_cast<std::size_t>(std::abs(scale))];
    return scale >= 0 ? std::round(keV * power) / power : std::round(keV / power) * power;
}

TableBuild buildLineTable(const DataSet &set, LineTable &table) {
    table = LineTable{};
    const std::size_t n = set.nuclides.size();

    table.byEnergy.reserve(set.lines.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto &nuclide = set.nuclides[i];
        for (std::size_t k = 0; k < nuclide.lineCount; ++k) {
            const std::size_t l = nuclide.firstLine + k;
            const decaydata::DataSetLine &line = set.lines[l];
            if (!decaydata::isEmissionCode(line.code) || !(line.yield > 0.0)) continue;
            table.byEnergy.push_back(Emission{lineEnergy_keV(line), static_cast<std::int32_t>(i),
                                              static_cast<std::int32_t>(l)});
        }
    }
    std::sort(table.byEnergy.begin(), table.byEnergy.end(), energyBefore);

    std::vector<std::int32_t> rank;
    std::string loop;
    if (!descentOrder(set, rank, loop))
        return {TableStatus::DecayLoop,
                "The daughters of the index form a decay loop: " + loop + "."};

    // Progeny of every parent: the members reached through shorter-lived members, then their
    // factors in descent order.
    std::vector<double> factor(n, 0.0);
    std::vector<std::size_t> stamp(n, 0);
    std::vector<std::size_t> stack, members;
    std::vector<std::size_t> ancestorCount(n + 1, 0);
    table.progenyStart.assign(n + 1, 0);
    for (std::size_t a = 0; a < n; ++a) {
        table.progenyStart[a] = table.progeny.size();
        const auto &parent = set.nuclides[a];
        if (!parent.halfLifeKnown) continue;
        const double limit_s = parent.halfLife_s;
        const std::size_t mark = a + 1;
        members.clear();
        stack.assign(1, a);
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            for (long long d : set.nuclides[at].daughterPosition) {
                if (d < 0) continue;
                const auto m = static_cast<std::size_t>(d);
                const auto &member = set.nuclides[m];
                if (stamp[m] == mark || !member.halfLifeKnown || !(member.halfLife_s < limit_s))
                    continue;
                stamp[m] = mark;
                factor[m] = 0.0;
                members.push_back(m);
                stack.push_back(m);
            }
        }
        if (members.empty()) continue;
        std::sort(members.begin(), members.end(),
                  [&](std::size_t x, std::size_t y) { return rank[x] < rank[y]; });
        const auto pass = [&](std::size_t from, double amount) {
            const auto &record = set.nuclides[from];
            for (std::size_t k = 0; k < record.daughterPosition.size(); ++k) {
                const long long d = record.daughterPosition[k];
                if (d >= 0 && stamp[static_cast<std::size_t>(d)] == mark)
                    factor[static_cast<std::size_t>(d)] += amount * record.record.branch[k];
            }
        };
        pass(a, 1.0);
        for (std::size_t m : members) {
            pass(m, factor[m]);
            table.progeny.push_back(ProgenyLink{static_cast<std::int32_t>(m), factor[m]});
            ++ancestorCount[m];
        }
    }
    table.progenyStart[n] = table.progeny.size();

    // The reverse relation, parents in index order for each member.
    table.ancestorStart.assign(n + 1, 0);
    for (std::size_t m = 0; m < n; ++m)
        table.ancestorStart[m + 1] = table.ancestorStart[m] + ancestorCount[m];
    table.ancestors.resize(table.progeny.size());
    std::vector<std::size_t> fill(table.ancestorStart.begin(), table.ancestorStart.end() - 1);
    for (std::size_t a = 0; a < n; ++a)
        for (const ProgenyLink &link : table.progenyOf(a))
            table.ancestors[fill[static_cast<std::size_t>(link.nuclide)]++] =
                ProgenyLink{static_cast<std::int32_t>(a), link.factor};
    return {};
}

} // namespace linesearch
