// The exact chain solution, every member at once, by a walk over the tree of decay paths.
//
// Each path's solution is that of pathBateman: a prefactor (initial activity, branching
// fractions, lambda t of every member after the first) times the divided difference of exp over
// the path's nodes z = -lambda t (the activity) and over the same nodes with the zero node (the
// time integral). A daughter's path is its parent's path with one node more, and the walk keeps
// what the parent's path computed. Two ways are kept side by side.
//
// Split form (most paths). At each time the chain's nodes are split at a wide gap into the top
// cluster T, the nodes within Lambda of the zero node (lambda t <= Lambda), and the far nodes F
// below the gap. Splitting the contour integral of exp(z) / prod(z - s) around the two groups gives
// the exact identity
//     exp[S] = sum_q exp[c(0)..c(q)] g[c(q)..c(r)] + sum_f exp(f) A(f) prod_c 1 / (f - c),
// where c(0..r) are the path's top nodes in path order, f its far nodes,
// g(z) = prod_f 1 / (z - f) = sum_f A(f) / (z - f) with A(f) = prod_{f' != f} 1 / (f - f'), so that
// g[c(q)..c(r)] = -sum_f A(f) prod_{l=q..r} 1 / (f - c(l)) (Leibniz's rule for the product
// exp x g, then partial fractions of g). The top divided differences exp[c(0)..c(q)] are the
// positive series of pathBateman.cpp with one fixed shift, -Lambda, for every path: the series
// of a path is its parent's extended by one node (and, for the integral, by the zero node), so
// a path costs one series step per term instead of a series row per node. Everything else is
// products of reciprocal node differences, prepared per chain as 1 / (lambda(a) - lambda(b)).
// Paths that differ only in far members share their top series.
// The split is taken at the first gap of at least max(4, the number of nodes above it + 1): the
// far nodes' terms then fall off quickly enough for the guard below to pass on real chains (the
// table's recurrence asks for 3 x as wide a gap, which would make the top series longer).
//
// Guard. The sums in the split form have terms of both signs. Every path's sums are accompanied
// by the sums of the terms' magnitudes; where they exceed the result by more than KappaLimit
// (two far nodes close together, a far node near the top cluster, equal far half-lives), or the
// result is not positive, that path is solved by the table instead. With every term accurate to
// a few hundred units of 2^-64 (the exponentials of far nodes to lambda t x 2^-64), a sum that
// passes the guard is accurate to better than 1e-13 relative.
//
// Table form (the rest). The hybrid of pathBateman: the table of entries exp[z(i)..z(j)] over the
// path's nodes in ascending order, an entry whose nodes span less than ClusterWidth x (their
// number) from the positive series, a wider one from the classical recurrence
//     exp[z(i)..z(j)] = (exp[z(i+1)..z(j)] - exp[z(i)..z(j-1)]) / (z(j) - z(i)),
// whose subtraction is then well conditioned (the argument holds entry by entry). An entry whose
// range does not take in a newly inserted node is unchanged, so the table is kept over the walk,
// each entry filed under the members at the two ends of its range; entries whose range takes in
// the new node are marked stale (and those whose range straddles it again when the walk returns),
// and entries are computed only when a result needs them.
#include "chainsolve/solveWholeChain.hpp"

#include <algorithm>
#include <cmath>

#include "chainsolve/expSeriesRow.hpp"

namespace chainsolve {

namespace {

// Largest ratio of the sum of magnitudes to the result that the split form accepts.
constexpr long double KappaLimit = 64.0L;
// The top cluster is at most this wide (in lambda t): its series then needs at most about 330
// terms.
constexpr long double MaxTopWidth = 100.0L;
// The smallest gap below the top cluster (in lambda t).
constexpr long double MinimumGap = 4.0L;
// A guard against a series that never meets its tolerance (it does within about e x width + 60
// terms).
constexpr std::size_t MaxSeriesTerms = 600;

// The series of one top prefix c(0..k): T(k, m) = h_m(y(0..k)) / (k+m)!, y = z - (-Lambda). The
// prefixes met at one time form a tree (a prefix is its parent prefix with one top node more);
// paths that differ only in far members share their prefixes.
struct TopSeries {
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t parent = None; // the prefix c(0..k-1)
    std::size_t member = 0;    // c(k)
    std::size_t k = 0;
    std::vector<long double> term;                             // T(k, m), m = 0..size-1
    long double shift = 0.0L;                                  // y(k)
    long double value = 0.0L;                                  // exp[c(0)..c(k)]
    long double withZero = 0.0L;                               // exp[c(0)..c(k), 0]
    std::vector<std::pair<std::size_t, std::size_t>> children; // (member, prefix)
};

// What the split form keeps of one far node f of the current path, with top nodes c(0..r-1).
struct FarNode {
    std::size_t member = 0;
    long double weight = 1.0L;     // A(f) = prod over the path's other far nodes f' of 1/(f - f')
    long double horner = 0.0L;     // H(f) = sum_q exp[c(0)..c(q)] prod_{l=q..r-1} 1/(f - c(l))
    long double hornerSize = 0.0L; // the same sum of magnitudes
    long double product = 1.0L;    // prod_l 1/(f - c(l))
    long double toZero = 0.0L;     // 1/(f - 0)
    long double value = 0.0L;      // exp(f)
};

struct FarFrame {
    std::vector<FarNode> nodes;
    bool confluent = false;  // two far nodes are equal: no partial fractions below
    bool accepted = false;   // the guard passed: path and all hold the divided differences
    long double path = 0.0L; // exp[S]
    long double all = 0.0L;  // exp[S, 0]
};

// The walk's state at one time; kept by the thread between calls so that it allocates once.
struct Walk {
    const PreparedChain *chain = nullptr;
    std::size_t stride = 0; // count + 1: table entries at a * stride + b

    // Table form.
    std::vector<long double> table;     // exp[...] over the current path's range a..b
    std::vector<unsigned char> current; // the entry holds the current path's range
    std::vector<std::size_t> order;     // the current path's members and the zero node (0),
                                        // by ascending node; the zero node last
    std::vector<long double> node;      // [member] z = -lambda t
    std::vector<std::size_t> path;      // the current path's members from the top
    std::vector<long double> shift;     // one series row
    std::vector<long double> row;
    SeriesWork series;

    // Split form.
    bool split = false;               // a split exists at this time
    long double top = 0.0L;           // Lambda
    std::size_t uncheckedTerms = 0;   // 2 Lambda rounded up: terms summed before the first test
    long double topScale = 0.0L;      // exp(-Lambda)
    std::vector<unsigned char> isTop; // [member]
    std::vector<TopSeries> prefixes;  // the top prefixes met at this time (entries reused)
    std::size_t prefixCount = 0;      // prefixes in use
    std::vector<std::pair<std::size_t, std::size_t>> roots; // (member, prefix) of one node
    std::vector<std::size_t> topStack; // the current path's top prefixes c(0..q), q = 0..r-1
    std::vector<FarFrame> farFrames;   // [depth of the walk]: the path's far nodes
    std::vector<long double> sorted;   // lambda t of every member, for choosing the split
    std::vector<long double> inverseFactorial;
    const long double *reciprocal = nullptr; // seriesReciprocals()

    std::vector<long double> activity, integral; // sums over the paths, per member
    long double time = 0.0L;
    long double inverseTime = 0.0L;
    long long operations = 0;
    long long allowed = 0; // operations this call may spend
};

Walk &walkSpace() {
    thread_local Walk walk;
    return walk;
}

// ---- Table form ----

// exp[z(order[i])..z(order[j])], i <= j.
long double entry(Walk &w, std::size_t i, std::size_t j) {
    const PreparedChain &c = *w.chain;
    const std::size_t a = w.order[i];
    const std::size_t b = w.order[j];
    const std::size_t key = a * w.stride + b;
    if (w.current[key] != 0) return w.table[key];
    long double value = 0.0L;
    if (w.node[b] < ExpUnderflow) {
        // Every node of the range lies below the long double range: the divided difference,
        // at most exp(z(b)) / (j - i)!, is 0 there.
        w.operations += 1;
    } else if (i == j) {
        value = expOrZero(w.node[a]);
        w.operations += 1;
    } else {
        const long double width = (c.decayConstant[a] - c.decayConstant[b]) * w.time;
        if (width < ClusterWidth * static_cast<long double>(j - i + 1)) {
            // The series row from i to j gives every entry (i, i..j) at once.
            const std::size_t last = j - i;
            w.shift.resize(last + 1);
            w.row.resize(last + 1);
            for (std::size_t k = 0; k <= last; ++k)
                w.shift[k] = (c.decayConstant[a] - c.decayConstant[w.order[i + k]]) * w.time;
            w.operations += expSeriesRow(expOrZero(w.node[a]), w.shift, w.row, w.series);
            for (std::size_t k = 0; k < last; ++k) {
                const std::size_t other = a * w.stride + w.order[i + k];
                w.table[other] = w.row[k];
                w.current[other] = 1;
            }
            value = w.row[last];
        } else {
            const long double upper = entry(w, i + 1, j);
            const long double lower = entry(w, i, j - 1);
            const long double difference = upper - lower;
            value =
                difference > 0.0L ? difference * c.reciprocalDifference[key] * w.inverseTime : 0.0L;
            w.operations += 1;
        }
    }
    w.table[key] = value;
    w.current[key] = 1;
    return value;
}

// Marks stale the entries of ranges i..j with i <= last and j >= first (positions in order).
void markStale(Walk &w, std::size_t last, std::size_t first) {
    const std::size_t *order = w.order.data();
    const std::size_t size = w.order.size();
    const std::size_t stride = w.stride;
    unsigned char *current = w.current.data();
    for (std::size_t i = 0; i <= last; ++i) {
        unsigned char *row = current + order[i] * stride;
        for (std::size_t j = first; j < size; ++j)
            row[order[j]] = 0;
    }
    w.operations += static_cast<long long>((last + 1) * (size - first));
}

// The table form for a path met while the walk keeps no table (the split form refused it): the
// order built from the path and every entry over it marked stale.
void startTable(Walk &w) {
    const PreparedChain &c = *w.chain;
    w.order.assign(w.path.begin(), w.path.end());
    std::stable_sort(w.order.begin(), w.order.end(), [&c](std::size_t a, std::size_t b) {
        return c.decayConstant[a] > c.decayConstant[b];
    });
    w.order.push_back(0);
    markStale(w, w.order.size() - 1, 0);
}

// ---- Split form ----

// 1 / (z(a) - z(b)) = 1 / ((lambda(b) - lambda(a)) t); 0 for equal decay constants.
long double reciprocalNodeDifference(const Walk &w, std::size_t a, std::size_t b) {
    return w.chain->reciprocalDifference[b * w.stride + a] * w.inverseTime;
}

long double seriesReciprocal(const Walk &w, std::size_t j) {
    return j < SeriesReciprocalCount ? w.reciprocal[j] : 1.0L / static_cast<long double>(j);
}

// Chooses the split at this time: the top cluster is the zero node and every member above the
// first gap of at least max(MinimumGap, number of nodes above it + 1), if that cluster is at most
// MaxTopWidth wide. (A narrower gap than the recurrence's 3 x nodes keeps the top series short;
// the guard refuses the few paths where that costs accuracy.)
void chooseSplit(Walk &w) {
    const PreparedChain &c = *w.chain;
    w.sorted.clear();
    for (std::size_t m = 1; m <= c.count; ++m)
        if (c.usable[m] != 0) w.sorted.push_back(c.decayConstant[m] * w.time);
    std::sort(w.sorted.begin(), w.sorted.end());
    w.split = false;
    long double below = 0.0L; // lambda t of the lowest top node so far (the zero node first)
    std::size_t nodes = 1;
    for (std::size_t k = 0;; ++k) {
        if (below > MaxTopWidth) return;
        if (k == w.sorted.size()) break; // every node in the top cluster
        const long double next = w.sorted[k];
        if (next - below >= std::max(MinimumGap, static_cast<long double>(nodes + 1))) break;
        below = next;
        ++nodes;
    }
    w.split = true;
    w.prefixCount = 0;
    w.roots.clear();
    w.top = below;
    w.uncheckedTerms = static_cast<std::size_t>(std::ceil(2.0L * below));
    w.topScale = std::exp(-below);
    w.isTop.assign(c.count + 1, 0);
    for (std::size_t m = 0; m <= c.count; ++m)
        w.isTop[m] = c.usable[m] != 0 && c.decayConstant[m] * w.time <= below ? 1 : 0;
}

// Makes the series of prefix id hold terms 0..length-1 (the recurrence needs the terms of the
// parent prefix up to the same length). The recurrence is carried as
// T(k, m) = T(k-1, m) / (k+m) + (y / (k+m)) T(k, m-1), whose chain from term to term is one
// multiplication and one addition; two terms a step,
// T(m+1) = a(m+1) + b(m+1) a(m) + b(m+1) b(m) T(m-1), halve it again.
void extendSeries(Walk &w, std::size_t id, std::size_t length) {
    if (w.prefixes[id].term.size() >= length) return;
    const std::size_t parent = w.prefixes[id].parent;
    if (parent != TopSeries::None) extendSeries(w, parent, length);
    TopSeries &s = w.prefixes[id];
    const std::size_t k = s.k;
    std::size_t m = s.term.size();
    s.term.resize(length);
    if (m == 0) {
        s.term[0] = w.inverseFactorial[k];
        m = 1;
    }
    const long double *before =
        parent != TopSeries::None ? w.prefixes[parent].term.data() : nullptr;
    long double *term = s.term.data();
    const long double shift = s.shift;
    long double previous = term[m - 1];
    for (; m + 1 < length; m += 2) {
        const long double r0 = seriesReciprocal(w, k + m);
        const long double r1 = seriesReciprocal(w, k + m + 1);
        const long double a0 = before != nullptr ? before[m] * r0 : 0.0L;
        const long double a1 = before != nullptr ? before[m + 1] * r1 : 0.0L;
        const long double b0 = shift * r0;
        const long double b1 = shift * r1;
        term[m] = a0 + b0 * previous;
        previous = (a1 + b1 * a0) + (b1 * b0) * previous;
        term[m + 1] = previous;
    }
    if (m < length) {
        const long double r = seriesReciprocal(w, k + m);
        previous = (before != nullptr ? before[m] * r : 0.0L) + (shift * r) * previous;
        term[m] = previous;
    }
    w.operations += static_cast<long long>(length);
}

// Sums a new prefix's value and its value with the zero node appended, computing its terms as it
// goes (two chains side by side: T(k, m) from T(k-1, m) and T(k, m-1), and
// U(m) = (T(k, m) + Lambda U(m-1)) / (k+1+m) for the zero node). Terms are added until one
// falls below the tolerance once m >= 2 x width, after which they at least halve from term to
// term. A series that does not meet its tolerance within MaxSeriesTerms leaves NaN, which the
// guard refuses.
void sumPrefix(Walk &w, std::size_t id) {
    const long double width = w.top; // every shift lies in [0, Lambda]
    const std::size_t unchecked = w.uncheckedTerms;
    const std::size_t parent = w.prefixes[id].parent;
    const std::size_t k = w.prefixes[id].k;
    const long double shift = w.prefixes[id].shift;
    std::vector<long double> &term = w.prefixes[id].term;
    term.assign(1, w.inverseFactorial[k]);
    long double previous = term[0];
    long double sum = previous;
    long double u = w.inverseFactorial[k + 1];
    long double zeroSum = u;
    bool ownDone = false, zeroDone = false;
    std::size_t m = 1;
    for (; m < MaxSeriesTerms && !(ownDone && zeroDone); ++m) {
        const long double *before = nullptr;
        if (parent != TopSeries::None) {
            if (w.prefixes[parent].term.size() <= m) extendSeries(w, parent, m + 32);
            before = w.prefixes[parent].term.data();
        }
        const long double r = seriesReciprocal(w, k + m);
        previous = (before != nullptr ? before[m] * r : 0.0L) + (shift * r) * previous;
        term.push_back(previous);
        const long double rz = seriesReciprocal(w, k + 1 + m);
        u = previous * rz + (width * rz) * u;
        if (!ownDone) {
            sum += previous;
            ownDone = m >= unchecked && !(previous > SeriesTolerance * sum);
        }
        if (!zeroDone) {
            zeroSum += u;
            zeroDone = m >= unchecked && !(u > SeriesTolerance * zeroSum);
        }
    }
    w.prefixes[id].value = ownDone ? w.topScale * sum : NAN;
    w.prefixes[id].withZero = zeroDone ? w.topScale * zeroSum : NAN;
    w.operations += static_cast<long long>(2 * m + 2);
}

// Appends top node member to the current path's top prefix: the prefix met before, or a new one.
void appendTop(Walk &w, std::size_t member) {
    const std::size_t parent = w.topStack.empty() ? TopSeries::None : w.topStack.back();
    {
        const auto &siblings = parent == TopSeries::None ? w.roots : w.prefixes[parent].children;
        for (const auto &[known, id] : siblings)
            if (known == member) {
                w.topStack.push_back(id);
                return;
            }
    }
    const std::size_t id = w.prefixCount++;
    if (w.prefixes.size() <= id) w.prefixes.resize(id + 1); // may move every prefix
    (parent == TopSeries::None ? w.roots : w.prefixes[parent].children).emplace_back(member, id);
    TopSeries &s = w.prefixes[id];
    s.parent = parent;
    s.member = member;
    s.k = w.topStack.size();
    s.term.clear();
    s.children.clear();
    s.shift = w.top - w.chain->decayConstant[member] * w.time;
    sumPrefix(w, id);
    w.topStack.push_back(id);
}

// The split form's result for the path whose far nodes are in frame (top prefixes in topStack),
// in the frame:
//     exp[S]    = sum_f A(f) (exp(f) P(f) - H(f))
//     exp[S, 0] = sum_f A(f) / f (exp(f) P(f) - H(f) - exp[c(0)..c(r-1), 0])
// with P(f) = prod_l 1 / (f - c(l)) (see FarNode); the first sum of the split identity is
// -sum_f A(f) H(f), collected by Horner's rule as top nodes are appended. Each sum comes with the
// sum of its terms' magnitudes for the guard.
struct SplitSums {
    long double path = 0.0L, pathSize = 0.0L, all = 0.0L, allSize = 0.0L;
    void add(const FarNode &f, long double withZero) {
        const long double own = f.value * f.product;
        const long double weightSize = std::fabs(f.weight);
        const long double ownSize = std::fabs(own);
        const long double toZero = f.weight * f.toZero;
        path += f.weight * (own - f.horner);
        pathSize += weightSize * (ownSize + f.hornerSize);
        all += toZero * (own - f.horner - withZero);
        allSize += std::fabs(toZero) * (ownSize + f.hornerSize + withZero);
    }
};

void acceptSplit(const Walk &w, FarFrame &frame, const SplitSums &sums) {
    frame.accepted = false;
    if (frame.confluent) return;
    if (frame.nodes.empty()) {
        if (w.topStack.empty()) return;
        const TopSeries &s = w.prefixes[w.topStack.back()];
        frame.path = s.value;
        frame.all = s.withZero;
        frame.accepted = frame.path > 0.0L && frame.all > 0.0L;
        return;
    }
    frame.path = sums.path;
    frame.all = sums.all;
    frame.accepted = sums.path > 0.0L && sums.all > 0.0L &&
                     sums.pathSize <= KappaLimit * sums.path &&
                     sums.allSize <= KappaLimit * sums.all && std::isfinite(sums.pathSize) &&
                     std::isfinite(sums.allSize);
}

long double withZeroOfTop(const Walk &w) {
    return w.topStack.empty() ? 1.0L : w.prefixes[w.topStack.back()].withZero;
}

// The far nodes after top node member was appended.
void addTopToFar(Walk &w, FarFrame &frame, std::size_t member) {
    const long double value = w.prefixes[w.topStack.back()].value;
    const long double *reciprocal = w.chain->reciprocalDifference.data() + member * w.stride;
    for (FarNode &f : frame.nodes) {
        // 1 / (f - c) = 1 / ((lambda(c) - lambda(f)) t)
        const long double r = reciprocal[f.member] * w.inverseTime;
        f.horner = (f.horner + value) * r;
        f.hornerSize = (f.hornerSize + value) * std::fabs(r);
        f.product *= r;
    }
    w.operations += static_cast<long long>(frame.nodes.size());
}

// The far nodes with far node member added.
void addFar(Walk &w, FarFrame &frame, std::size_t member) {
    FarNode added;
    added.member = member;
    for (FarNode &f : frame.nodes) {
        const long double reciprocal = reciprocalNodeDifference(w, f.member, member);
        if (reciprocal == 0.0L) frame.confluent = true;
        f.weight *= reciprocal;
        added.weight *= -reciprocal;
    }
    for (const std::size_t id : w.topStack) {
        const TopSeries &s = w.prefixes[id];
        const long double reciprocal = reciprocalNodeDifference(w, member, s.member);
        added.horner = (added.horner + s.value) * reciprocal;
        added.hornerSize = (added.hornerSize + s.value) * std::fabs(reciprocal);
        added.product *= reciprocal;
    }
    added.toZero = reciprocalNodeDifference(w, member, 0);
    added.value = expOrZero(w.node[member]);
    frame.nodes.push_back(added);
    w.operations += static_cast<long long>(frame.nodes.size() + w.topStack.size() + 2);
}

// The split-form state and result for member at depth of the walk, from the state at depth - 1.
void enterSplit(Walk &w, std::size_t depth, std::size_t member) {
    if (w.farFrames.size() <= depth) w.farFrames.resize(depth + 1);
    FarFrame &frame = w.farFrames[depth];
    if (depth == 0) {
        frame.nodes.clear();
        frame.confluent = false;
    } else {
        const FarFrame &above = w.farFrames[depth - 1];
        frame.nodes.assign(above.nodes.begin(), above.nodes.end());
        frame.confluent = above.confluent;
    }
    if (w.isTop[member] != 0) {
        appendTop(w, member);
        addTopToFar(w, frame, member);
    } else {
        addFar(w, frame, member);
    }
    SplitSums sums;
    const long double withZero = withZeroOfTop(w);
    for (const FarNode &f : frame.nodes)
        sums.add(f, withZero);
    acceptSplit(w, frame, sums);
}

void leaveSplit(Walk &w, std::size_t member) {
    if (w.isTop[member] != 0) w.topStack.pop_back();
}

// The prefactor applied to a divided difference (ScaledProduct::times without its normalizing
// where there is no exponent to apply).
long double applied(const ScaledProduct &prefactor, long double value) {
    return prefactor.exponent == 0 ? prefactor.mantissa * value : prefactor.times(value);
}

// Adds the current path, ending at member, and every path below it. False once the operations
// exceed what is allowed.
bool visit(Walk &w, std::size_t depth, std::size_t member, const ScaledProduct &prefactor) {
    long double path = 0.0L;
    long double all = 0.0L;
    if (w.split && w.farFrames[depth].accepted) {
        path = w.farFrames[depth].path;
        all = w.farFrames[depth].all;
    } else {
        if (w.split) startTable(w);
        const std::size_t size = w.order.size();
        all = entry(w, 0, size - 1);
        path = entry(w, 0, size - 2);
    }
    w.activity[member] += applied(prefactor, path);
    w.integral[member] += w.time * applied(prefactor, all);
    w.operations += 1;
    if (w.operations > w.allowed) return false;

    const PreparedChain &c = *w.chain;
    for (const PreparedChain::Link &link : c.daughters[member]) {
        const std::size_t d = link.daughter;
        if (c.usable[d] == 0) continue; // a path through it contributes nothing
        ScaledProduct next = prefactor;
        next.multiply(link.fraction);
        next.multiply(c.decayConstant[d] * w.time);
        if (next.mantissa == 0.0L) continue; // every path below adds exactly 0

        w.path.push_back(d);
        if (w.split) {
            enterSplit(w, depth + 1, d);
            if (!visit(w, depth + 1, d, next)) return false;
            leaveSplit(w, d);
        } else {
            // Insert d before the first node above its own (the zero node is the largest).
            std::size_t p = 0;
            while (w.order[p] != 0 && !(c.decayConstant[w.order[p]] < c.decayConstant[d]))
                ++p;
            w.order.insert(w.order.begin() + static_cast<std::ptrdiff_t>(p), d);
            markStale(w, p, p);
            if (!visit(w, depth + 1, d, next)) return false;
            w.order.erase(w.order.begin() + static_cast<std::ptrdiff_t>(p));
            if (p > 0) markStale(w, p - 1, p);
        }
        w.path.pop_back();
    }
    return true;
}

} // namespace

void prepareChain(const ChainTables &chain, PreparedChain &prepared) {
    const std::size_t n = solvableMembers(chain);
    prepared.count = n;
    prepared.daughters.assign(n + 1, {});
    prepared.initial.assign(n + 1, 0.0);
    prepared.decayConstant.assign(n + 1, 0.0L);
    prepared.usable.assign(n + 1, 1);
    for (std::size_t p = 1; p <= n; ++p) {
        const double lambda = chain.decayConstant[p];
        prepared.usable[p] = lambda >= 0.0 && std::isfinite(lambda) ? 1 : 0;
        prepared.decayConstant[p] = prepared.usable[p] != 0 ? lambda : 0.0L;
        prepared.initial[p] = chain.branch[p][p];
        for (std::size_t d = p + 1; d <= n; ++d)
            if (chain.branch[p][d] != 0.0) prepared.daughters[p].push_back({d, chain.branch[p][d]});
    }
    const std::size_t stride = n + 1;
    prepared.reciprocalDifference.assign(stride * stride, 0.0L);
    for (std::size_t a = 0; a < stride; ++a)
        for (std::size_t b = 0; b < stride; ++b) {
            const long double difference = prepared.decayConstant[a] - prepared.decayConstant[b];
            if (difference != 0.0L)
                prepared.reciprocalDifference[a * stride + b] = 1.0L / difference;
        }
}

bool solveWholeChain(const PreparedChain &prepared, double t, std::span<MemberActivity> out,
                     SolutionBudget *budget) {
    const std::size_t n = std::min(prepared.count, out.empty() ? 0 : out.size() - 1);
    if (!(t >= 0.0) || !std::isfinite(t)) return false;
    Walk &w = walkSpace();
    w.chain = &prepared;
    w.stride = prepared.count + 1;
    w.table.resize(w.stride * w.stride);
    w.current.assign(w.stride * w.stride, 0);
    w.node.resize(w.stride);
    w.activity.assign(w.stride, 0.0L);
    w.integral.assign(w.stride, 0.0L);
    w.time = t;
    w.inverseTime = t > 0.0 ? 1.0L / w.time : 0.0L;
    w.operations = static_cast<long long>(w.stride);
    w.allowed = budget != nullptr ? MaxSolutionOperations - budget->used
                                  : static_cast<long long>(MaxSolutionOperations) * 1000;
    for (std::size_t m = 0; m < w.stride; ++m)
        w.node[m] = -(prepared.decayConstant[m] * w.time);
    if (w.inverseFactorial.size() < w.stride + 2) {
        w.inverseFactorial.assign(w.stride + 2, 1.0L);
        for (std::size_t k = 1; k < w.inverseFactorial.size(); ++k)
            w.inverseFactorial[k] = w.inverseFactorial[k - 1] / static_cast<long double>(k);
    }
    w.reciprocal = seriesReciprocals().data();
    // At t = 0 every node is 0 and nothing but the starting members' own terms is left: the
    // table form alone.
    if (t > 0.0) {
        chooseSplit(w);
    } else {
        w.split = false;
    }

    bool finished = w.operations <= w.allowed;
    for (std::size_t s = 1; s <= prepared.count && finished; ++s) {
        const double initial = prepared.initial[s];
        if (initial == 0.0 || !std::isfinite(initial) || prepared.usable[s] == 0) continue;
        w.order.assign({s, 0});
        w.path.assign({s});
        w.current[s * w.stride + s] = 0;
        w.current[s * w.stride] = 0;
        w.current[0] = 0;
        w.topStack.clear();
        if (w.split) enterSplit(w, 0, s);
        ScaledProduct prefactor;
        prefactor.multiply(initial);
        finished = visit(w, 0, s, prefactor);
    }
    if (budget != nullptr) budget->used += w.operations;
    if (!finished) return false;
    for (std::size_t m = 1; m <= n; ++m) {
        out[m].activityRatio = static_cast<double>(w.activity[m]);
        out[m].integral = static_cast<double>(w.integral[m]);
    }
    return true;
}

} // namespace chainsolve
