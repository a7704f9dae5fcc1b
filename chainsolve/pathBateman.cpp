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
// still differ in many of their near-zero clusters: at short times a whole path is one cluster). Against a multiprecision solution of the
// chain equations, every chain of the evaluated decay library agrees within 2.3e-16 relative
// (see the tests).
#include "chainsolve/pathBateman.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace chainsolve {

namespace {

// Rows narrower than ClusterWidth x (number of nodes) are summed as series (see above).
constexpr long double ClusterWidth = 3.0L;
// Series terms below this fraction of the sum end the series (long double carries 2^-64).
constexpr long double SeriesTolerance = 0x1p-66L;
// A series of width w needs about 2w + 30 terms, and rows are narrower than 3 x (nodes); a guard.
constexpr std::size_t SeriesTermsPerNode = 8;
constexpr std::size_t MinSeriesTerms = 200;
// exp of anything below this is 0 in long double (its smallest subnormal is about e^-11400);
// returning 0 directly spares the library's slow underflow path.
constexpr long double ExpUnderflow = -11500.0L;

long double expOrZero(long double z) {
    return z < ExpUnderflow ? 0.0L : std::exp(z);
}

// A series row remembered by its nodes (see seriesRowOf).
struct RememberedRow {
    std::vector<long double> nodes; // z(i)..z(i+last); empty: the slot is free
    std::vector<long double> values; // exp[z(i)..z(i+k)] for k = 0..last
    long long operations = 0;        // what summing the row cost
};

// Slots of the remembered rows, direct-mapped by a hash of the nodes (a power of 2).
constexpr std::size_t RememberedRows = 1024;

// Work space of one thread, kept between paths so that a chain of thousands of paths allocates
// once.
struct Scratch {
    std::vector<long double> y, term, sum; // one series row
    std::vector<std::size_t> seriesLength;
    std::vector<long long> seriesNeeded;       // longest series entry of a row the results need
    std::vector<unsigned char> needed;         // (i, k) at i * n + k: an entry the results need
    std::vector<long double> series; // row i at i * n: exp[z(i)..z(i+k)] for k <= seriesLength[i]
    std::vector<long double> level;
    std::vector<long double> nodes;
    std::vector<RememberedRow> remembered = std::vector<RememberedRow>(RememberedRows);
};

Scratch &scratch() {
    thread_local Scratch space;
    return space;
}

// 1/j for the series denominators k + m: a multiplication costs a fraction of a long double
// division and adds one rounding (2^-64) to a term, far below what the solution needs.
std::span<const long double> reciprocals() {
    static const std::vector<long double> table = [] {
        std::vector<long double> r(4096, 0.0L);
        for (std::size_t j = 1; j < r.size(); ++j)
            r[j] = 1.0L / static_cast<long double>(j);
        return r;
    }();
    return table;
}

// exp[z(i)..z(i+k)] for k = 0..last, from the positive series of step 2, into out[0..last].
// Returns the operations spent.
long long seriesRow(std::span<const long double> z, std::size_t i, std::size_t last,
                    std::span<long double> out, Scratch &space) {
    const long double scale = expOrZero(z[i]);
    if (last == 0 || scale == 0.0L) { // a single node, or a row below the long double range
        for (std::size_t k = 0; k <= last; ++k)
            out[k] = k == 0 ? scale : 0.0L;
        return static_cast<long long>(last) + 1;
    }
    space.y.resize(last + 1);
    space.term.resize(last + 1);
    space.sum.resize(last + 1);
    auto &y = space.y;
    auto &term = space.term;
    auto &sum = space.sum;
    for (std::size_t k = 0; k <= last; ++k)
        y[k] = z[i + k] - z[i];
    const long double width = y[last];
    term[0] = 1.0L; // m = 0: 1 / k!
    sum[0] = 1.0L;
    for (std::size_t k = 1; k <= last; ++k) {
        term[k] = term[k - 1] / static_cast<long double>(k);
        sum[k] = term[k];
    }
    const std::size_t maxTerms = MinSeriesTerms + SeriesTermsPerNode * (last + 1);
    std::size_t terms = 0;
    const std::span<const long double> reciprocal = reciprocals();
    // T(k-1, m) is carried from one k to the next in a local: the same operations in the same
    // order as through the vector, without reading back what was just stored.
    const std::span<long double> t(term);
    const std::span<long double> s(sum);
    const std::span<const long double> shift(y);
    for (std::size_t m = 1; m <= maxTerms; ++m) {
        terms = m;
        t[0] = 0.0L;
        long double previous = 0.0L; // T(k-1, m), T(0, m) = 0
        bool converged = static_cast<long double>(m) >= 2.0L * width;
        for (std::size_t k = 1; k <= last; ++k) {
            const std::size_t j = k + m;
            const long double sum2 = previous + shift[k] * t[k];
            const long double next = j < reciprocal.size() ? sum2 * reciprocal[j]
                                                           : sum2 / static_cast<long double>(j);
            const long double total = s[k] + next;
            t[k] = next;
            s[k] = total;
            converged = converged && !(next > SeriesTolerance * total);
            previous = next;
        }
        if (converged) break;
    }
    for (std::size_t k = 0; k <= last; ++k)
        out[k] = scale * sum[k];
    return static_cast<long long>((last + 1) * (terms + 2));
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

// A product of many factors kept as mantissa x 2^exponent, so that products of many decay
// constants of the shortest half-lives cannot overflow before the small divided difference is
// applied. The mantissa is brought back to [1/2, 1) only when it leaves [2^-8000, 2^8000] and
// before it is applied: a factor (a double) moves it by less than 2^1100, so every product stays
// far inside the long double range, where rounding does not depend on a power of 2 taken out;
// the result is bit for bit that of normalizing after every factor, at a fraction of the cost.
struct ScaledProduct {
    static constexpr long double Largest = 0x1p+8000L;
    static constexpr long double Smallest = 0x1p-8000L;
    long double mantissa = 1.0L;
    int exponent = 0;
    void normalize() {
        int e = 0;
        mantissa = std::frexp(mantissa, &e);
        exponent += e;
    }
    void multiply(long double factor) {
        mantissa *= factor;
        const long double size = std::fabs(mantissa);
        if (size > Largest || (size < Smallest && size != 0.0L)) normalize();
    }
    long double times(long double value) const {
        ScaledProduct normalized = *this;
        normalized.normalize();
        return std::ldexp(normalized.mantissa * value, normalized.exponent);
    }
};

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
                space.seriesNeeded[i] =
                    std::max(space.seriesNeeded[i], static_cast<long long>(k));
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
