// Exact Bateman solution along one decay path.
//
// Physics. On a path of members 1..L with decay constants lambda(s) [per day] and branching
// fractions f(s) from member s to s + 1, the activity of member L per unit initial activity of
// member 1 is (Bateman 1910)
//
//   A(t)/Ao = prod_{s<L} f(s) * prod_{s=2..L} lambda(s) * E_t[-lambda(1), ..., -lambda(L)],
//
// where E_t[...] is the divided difference of exp(t z) over the nodes -lambda(s). Its time integral
// over [0, t] is the divided difference of (exp(t z) - 1) / z, which is the divided difference of
// exp(t z) with the node 0 appended. With x(s) = lambda(s) t and z(s) = -x(s):
//
//   A(t)/Ao = prod f * prod_{s>=2} x(s) * exp[z(1), ..., z(L)]
//   intA/Ao = t * prod f * prod_{s>=2} x(s) * exp[z(1), ..., z(L), 0]
//
// Numerics. The textbook sum over j of exp(-lambda(j) t) / prod_{k!=j} (lambda(k) - lambda(j))
// divides by zero for equal constants and cancels catastrophically for nearly equal ones and for
// runs of long-lived members (lambda t << 1), where the integral's terms cancel by dozens of
// digits. Divided differences of exp can instead be computed to full relative accuracy
// (McCurdy, Ng and Parlett, "Accurate computation of divided differences of the exponential
// function", Math. Comp. 43 (1984) 501-528; Opitz: the table is exp of the bidiagonal matrix with
// the nodes on its diagonal) by combining the classical recurrence, where nodes are far apart,
// with a direct evaluation where they are close. Scaling and squaring of the whole bidiagonal
// matrix is no choice here: a path may hold lambda t = 1e15 next to 1e-8, and after scaling by
// 2^50 the long-lived diagonal entry exp(-1e-8 / 2^50) rounds to 1 and is lost by the squarings.
// The hybrid used here evaluates close nodes by a Taylor series whose terms are all positive, so
// that every operation adds or multiplies positive numbers except one well-conditioned
// subtraction:
//
// 1. Nodes are sorted ascending: z(1) <= ... <= z(n) <= 0.
// 2. Close nodes, series. For a row i of the table and the nodes z(i)..z(i+k) of width
//    w = z(i+k) - z(i), shifting by z(i) gives
//        exp[z(i)..z(i+k)] = exp(z(i)) * sum_{m>=0} h_m(y) / (k+m)!,   y(l) = z(i+l) - z(i) >= 0,
//    h_m the complete homogeneous symmetric polynomial (the divided difference of z^(k+m) over
//    k+1 nodes). With T(k, m) = h_m(y(0..k)) / (k+m)! the recurrence
//        T(k, m) = (T(k-1, m) + y(k) T(k, m-1)) / (k + m),   T(0, m) = [m = 0],
//    gives every entry of the row at once from positive terms only: no cancellation at all, and
//    equal nodes (the confluent case) need nothing special. T(k, m+1) / T(k, m) <= w / (m + 1), so
//    once m >= 2w the remaining tail is below the last term; the series stops there when that
//    term is below 2^-66 of the sum.
// 3. Far nodes, recurrence. Where the width reaches ClusterWidth x (number of nodes), the
//    classical recurrence
//        exp[z(i)..z(j)] = (exp[z(i+1)..z(j)] - exp[z(i)..z(j-1)]) / (z(j) - z(i))
//    subtracts two positive numbers whose ratio is then large enough for the subtraction to be
//    well conditioned: with equally spaced nodes (the least favourable spacing) the error grows
//    by at most coth(ClusterWidth / 2) = 1.105 per level, a factor below 20 over 30 levels (real
//    paths are shorter than 40 members, however long their chains); when
//    one node lies far from a cluster of the others the propagated error is even damped.
//    Each entry is taken from the series when its row's series covers it (step 2 is applied to
//    the longest stretch of each row that is narrower than the limit), from the recurrence
//    otherwise.
// Everything runs in long double (64-bit mantissa): the nodes x = lambda t are formed there too,
// so that exp(-x) keeps full relative accuracy up to x of about 11000 (in double, rounding x
// alone costs x * 1.1e-16). A series row is narrower than 3 x (L + 1), so its terms stay far below
// the long double range (about e^11356) for any path the chain tables can hold, and the prefactor,
// a product of up to L decay constants, is accumulated with separate binary exponents.
//
// Cost: one table of (L + 1)^2 / 2 entries per path plus the series rows, a few microseconds for
// a 20-member path (about 0.2 ms for every member of the U-238 series); the table yields the
// activity (without the zero node) and the integral (with it) together, since the zero node is
// the largest and sorts last. The series rows, the bulk of the work, are remembered by their
// nodes and reused where another path at the same time has exactly the same row (the cluster of
// long-lived members next to the zero node, every member's single-node row): a reused row is bit
// for bit the row summed again, so the accuracy argument above is untouched and only the work
// shrinks (by about a third for the whole uranium series at a thousand times, where the paths
// still differ in many of their near-zero clusters: at short times a whole path is one cluster).
// Against a multiprecision solution of the chain equations, every chain of the evaluated decay
// library agrees within 2.3e-16 relative (see the tests).
#include "chainsolve/pathBateman.hpp"

#include "chainsolve/expSeriesRow.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace chainsolve {

namespace {

// A series row remembered by its nodes (see seriesRowOf).
struct RememberedRow {
    std::vector<long double> nodes;  // z(i)..z(i+last); empty: the slot is free
    std::vector<long double> values; // exp[z(i)..z(i+k)] for k = 0..last
    long long operations = 0;        // what summing the row cost
};

// Slots of the remembered rows, direct-mapped by a hash of the nodes (a power of 2).
constexpr std::size_t RememberedRows = 1024;

// Work space of one thread, kept between paths so that a chain of thousands of paths allocates
// once.
struct Scratch {
    std::vector<long double> y; // shifts of one series row
    SeriesWork row;
    std::vector<std::size_t> seriesLength;
    std::vector<long long> seriesNeeded; // longest series entry of a row the results need
    std::vector<unsigned char> needed;   // (i, k) at i * n + k: an entry the results need
    std::vector<long double> series; // row i at i * n: exp[z(i)..z(i+k)] for k <= seriesLength[i]
    std::vector<long double> level;
    std::vector<long double> nodes;
    std::vector<RememberedRow> remembered = std::vector<RememberedRow>(RememberedRows);
};

Scratch &scratch() {
    thread_local Scratch space;
    return space;
}

// exp[z(i)..z(i+k)] for k = 0..last, from the positive series of step 2, into out[0..last].
// Returns the operations spent.
long long seriesRow(std::span<const long double> z, std::size_t i, std::size_t last,
                    std::span<long double> out, Scratch &space) {
    space.y.resize(last + 1);
    for (std::size_t k = 0; k <= last; ++k)
        space.y[k] = z[i + k] - z[i];
    return expSeriesRow(expOrZero(z[i]), space.y, out, space.row);
}

// The row of seriesRow through the rows remembered in the scratch space. A row is a function of
// its nodes alone, and the paths of one chain at one time share most of their rows: every path
// through the same long-lived members has the same cluster near the zero node, and every member's
// single-node row is exp of its node. A remembered row is reused only for exactly equal nodes, so
// the results are those of summing it again, bit for bit; its operations are counted again too, so
// that the budget ends the same chains as before.
long long seriesRowOf(std::span<const long double> z, std::size_t i, std::size_t last,
                      std::span<long double> out, Scratch &space) {
    const std::span<const long double> nodes = z.subspan(i, last + 1);
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL ^ last;
    for (const long double node : nodes) {
        // Through double: equal nodes hash alike (0 and -0 may not, which only costs a miss).
        hash = (hash ^ std::bit_cast<std::uint64_t>(static_cast<double>(node))) *
               0xff51afd7ed558ccdULL;
        hash ^= hash >> 32;
    }
    RememberedRow &slot = space.remembered[hash & (RememberedRows - 1)];
    if (std::equal(nodes.begin(), nodes.end(), slot.nodes.begin(), slot.nodes.end())) {
        std::copy(slot.values.begin(), slot.values.end(), out.begin());
        return slot.operations;
    }
    const long long operations = seriesRow(z, i, last, out, space);
    slot.nodes.assign(nodes.begin(), nodes.end());
    slot.values.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(last + 1));
    slot.operations = operations;
    return operations;
}

} // namespace

ExpDividedDifferences expDividedDifferences(std::span<const long double> z,
                                            SolutionBudget *budget) {
    ExpDividedDifferences result;
    const std::size_t n = z.size();
    if (n == 0 || n > MaxDividedDifferenceNodes) return result;
    if (budget != nullptr && budget->exceeded()) return result;
    Scratch &space = scratch();
    long long operations = static_cast<long long>(n * n);

    // Series rows: row i covers the entries (i, i+k) for k up to seriesLength[i].
    space.seriesLength.assign(n, 0);
    space.series.assign(n * n, 0.0L);
    // The widths grow along a row and no limit of the row exceeds ClusterWidth x (n - i): once a
    // width reaches that, no later entry of the row can be narrower than its limit.
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t last = 0;
        const long double rowLimit = ClusterWidth * static_cast<long double>(n - i);
        for (std::size_t k = 1; i + k < n; ++k) {
            const long double width = z[i + k] - z[i];
            if (width < ClusterWidth * static_cast<long double>(k + 1)) last = k;
            if (width >= rowLimit) break;
        }
        space.seriesLength[i] = last;
    }
    // Only the series entries that the two results depend on are summed: an entry (i, i+k) from
    // the recurrence needs (i+1, i+k) and (i, i+k-1). When one series row covers a cluster, the
    // rows below it inside the cluster are not needed at all.
    space.needed.assign(n * n, 0);
    space.seriesNeeded.assign(n, -1);
    auto need = [&](std::size_t i, std::size_t k) { space.needed[i * n + k] = 1; };
    need(0, n - 1);
    if (n >= 2) need(0, n - 2);
    for (std::size_t k = n; k-- > 0;)
        for (std::size_t i = 0; i + k < n; ++i) {
            if (space.needed[i * n + k] == 0) continue;
            if (k <= space.seriesLength[i]) {
                space.seriesNeeded[i] = std::max(space.seriesNeeded[i], static_cast<long long>(k));
            } else {
                need(i + 1, k - 1);
                need(i, k - 1);
            }
        }
    for (std::size_t i = 0; i < n; ++i) {
        if (space.seriesNeeded[i] < 0) continue;
        const auto last = static_cast<std::size_t>(space.seriesNeeded[i]);
        operations += seriesRowOf(
            z, i, last, std::span<long double>(space.series).subspan(i * n, last + 1), space);
        if (budget != nullptr && budget->used + operations > MaxSolutionOperations) {
            budget->used += operations;
            return result;
        }
    }
    if (budget != nullptr) budget->used += operations;

    // The table level by level; level[i] holds exp[z(i)..z(i+k)].
    space.level.resize(n);
    auto &level = space.level;
    for (std::size_t i = 0; i < n; ++i)
        level[i] = space.series[i * n];
    if (n <= 2) result.leading = level[0];
    for (std::size_t k = 1; k < n; ++k) {
        for (std::size_t i = 0; i + k < n; ++i) {
            if (k <= space.seriesLength[i]) {
                level[i] = space.series[i * n + k];
            } else {
                const long double difference = level[i + 1] - level[i];
                level[i] = difference > 0.0L ? difference / (z[i + k] - z[i]) : 0.0L;
            }
        }
        if (k + 2 == n) result.leading = level[0];
    }
    result.all = level[0];
    return result;
}

PathSolution pathBateman(std::span<const PathStep> path, double t, SolutionBudget *budget) {
    PathSolution solution;
    const std::size_t length = path.size();
    if (length == 0 || length > static_cast<std::size_t>(MaxChainPositions)) return solution;
    for (const PathStep &step : path)
        if (!(step.decayConstant >= 0.0) || !std::isfinite(step.decayConstant)) return solution;
    const long double time = t;
    // expDividedDifferences uses the other fields of the scratch space; the nodes are copied out
    // of it into a vector of their own.
    std::vector<long double> &nodes = scratch().nodes;

    for (std::size_t start = 0; start < length; ++start) {
        const double initial = path[start].initial;
        if (initial == 0.0 || !std::isfinite(initial)) continue;

        // Nodes -lambda t of the members start..L and the zero node of the integral.
        nodes.clear();
        ScaledProduct prefactor;
        prefactor.multiply(initial);
        for (std::size_t s = start; s < length; ++s) {
            const long double x = static_cast<long double>(path[s].decayConstant) * time;
            nodes.push_back(-x);
            if (s > start) prefactor.multiply(x);
            if (s + 1 < length) prefactor.multiply(path[s].fraction);
        }
        nodes.push_back(0.0L);
        std::sort(nodes.begin(), nodes.end());

        const ExpDividedDifferences d = expDividedDifferences(nodes, budget);
        solution.activityRatio += prefactor.times(d.leading);
        solution.integral += time * prefactor.times(d.all);
    }
    return solution;
}

} // namespace chainsolve
