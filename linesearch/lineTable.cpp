#include "linesearch/lineTable.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "common/nuclideName.hpp"
#include "decaydata/radiationTypes.hpp"

namespace linesearch {

namespace {

using decaydata::DataSet;

constexpr std::array<double, 23> Powers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^k for k from -10 to 17, TenTo[k + 10] (the negative ones rounded).
constexpr std::array<double, 28> TenTo{1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                                       1e0,   1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                       1e10,  1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

// floor(log10(keV)) for a positive finite energy: for the lines of a data set (up to 12 digits,
// 1E-8 to 1E16 keV) from the binary exponent and comparisons with powers of ten, far quicker than
// the library's log10; otherwise from log10. The two may differ by one
// only next to a power of ten, and that changes nothing in lineEnergy_keV: the whole number
// found is then ten times larger and divided by a power ten times larger, exact both, and the
// quotient is rounded correctly either way (with up to 12 digits, keV x power lies within a
// hundredth of that whole number).
int decimalExponent(double keV, int digits) {
    if (digits > 12 || !(keV >= 1e-8 && keV < 1e16))
        return static_cast<int>(std::floor(std::log10(keV)));
    // 2^binary <= keV < 2^(binary + 1); 78913 / 2^18 is log10(2) to six digits, and the shift
    // rounds towards minus infinity: a first guess within one of the answer.
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(keV) >> 52) & 0x7FF) - 1023;
    int k = (binary * 78913) >> 18;
    while (k < 17 && keV >= TenTo[static_cast<std::size_t>(k + 11)])
        ++k;
    while (k > -10 && keV < TenTo[static_cast<std::size_t>(k + 10)])
        --k;
    return k;
}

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

// Every emission of the set (type codes 1 to 8, positive yield) in the table's order: counted
// into buckets of their energies, written straight into their buckets' places, then each bucket
// put in order (a few lines, a few hundred where an evaluated library's lines crowd). The buckets
// are those of the record's energy times 1000, which may lie a unit of the last place off the
// line's energy in keV (lineEnergy_keV): a last pass puts right the few lines that this leaves on
// the wrong side of a bucket's edge. Sorting the whole table by comparisons took most of the time
// spent building it.
void sortEmissions(const DataSet &set, LineTable &table) {
    const auto isEmission = [](const decaydata::DataSetLine &line) {
        return decaydata::isEmissionCode(line.code) && line.yield > 0.0;
    };
    const auto forEachEmission = [&](auto take) {
        for (const decaydata::DataSetNuclide &nuclide : set.nuclides)
            for (std::size_t l = nuclide.firstLine; l < nuclide.firstLine + nuclide.lineCount; ++l)
                if (isEmission(set.lines[l])) take(l, set.lines[l]);
    };
    // next[b + 1] counts the lines of bucket b, then next[b] marks the place of its next line:
    // in the end, where it ends.
    std::vector<std::uint32_t> next(BucketCount + 1, 0);
    forEachEmission([&](std::size_t, const decaydata::DataSetLine &line) {
        ++next[bucketOf(line.energy_MeV * 1000.0) + 1];
    });
    for (std::size_t b = 0; b < BucketCount; ++b)
        next[b + 1] += next[b];
    auto &energy = table.energies_keV;
    auto &lines = table.lines;
    energy.resize(next[BucketCount]);
    lines.resize(next[BucketCount]);
    forEachEmission([&](std::size_t l, const decaydata::DataSetLine &line) {
        const std::uint32_t at = next[bucketOf(line.energy_MeV * 1000.0)]++;
        energy[at] = lineEnergy_keV(line);
        lines[at] = static_cast<std::int32_t>(l);
    });
    // Insertion into [first, last): quick on the few lines of a bucket, and on a whole table in
    // order but for neighbours.
    const auto sortRange = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first + 1; i < last; ++i) {
            const double e = energy[i];
            const std::int32_t l = lines[i];
            std::size_t j = i;
            for (; j > first && (e < energy[j - 1] || (e == energy[j - 1] && l < lines[j - 1]));
                 --j) {
                energy[j] = energy[j - 1];
                lines[j] = lines[j - 1];
            }
            energy[j] = e;
            lines[j] = l;
        }
    };
    std::vector<std::pair<double, std::int32_t>> large;
    for (std::size_t b = 0; b < BucketCount; ++b) {
        const std::size_t first = b == 0 ? 0 : next[b - 1], last = next[b];
        if (last - first <= 16) {
            sortRange(first, last);
            continue;
        }
        large.clear();
        for (std::size_t k = first; k < last; ++k)
            large.emplace_back(energy[k], lines[k]);
        std::sort(large.begin(), large.end());
        for (std::size_t k = first; k < last; ++k)
            std::tie(energy[k], lines[k]) = large[k - first];
    }
    sortRange(0, energy.size());
}

} // namespace

std::int32_t emitterOf(const DataSet &set, std::int32_t line) {
    // Each nuclide's lines follow those of the one before it: the owner is the last nuclide whose
    // lines start at or before the line (nuclides without lines start where the next one does).
    const auto after = std::upper_bound(
        set.nuclides.begin(), set.nuclides.end(), static_cast<std::size_t>(line),
        [](std::size_t l, const decaydata::DataSetNuclide &n) { return l < n.firstLine; });
    return static_cast<std::int32_t>(after - set.nuclides.begin()) - 1;
}

double lineEnergy_keV(const decaydata::DataSetLine &line) {
    const double keV = line.energy_MeV * 1000.0;
    if (!(keV > 0.0) || !std::isfinite(keV)) return keV;
    // Powers of ten up to 1E22 are exact doubles: an exact integer divided (or multiplied) by
    // one is the correctly rounded value of the decimal.
    const int digits = std::clamp(line.energyDigits, 1, 17);
    const int scale = digits - 1 - decimalExponent(keV, digits);
    if (scale > 22 || scale < -22) return keV;
    const double power = Powers[static_cast<std::size_t>(std::abs(scale))];
    return scale >= 0 ? std::round(keV * power) / power : std::round(keV / power) * power;
}

TableBuild buildLineTable(const DataSet &set, LineTable &table) {
    table = LineTable{};
    const std::size_t n = set.nuclides.size();

    sortEmissions(set, table);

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
