// The positive series for divided differences of exp over close nodes (see the header and the
// accuracy argument in pathBateman.cpp).
#include "chainsolve/expSeriesRow.hpp"

namespace chainsolve {

namespace {

// A series of width w needs about 2w + 30 terms, and rows are narrower than 3 x (nodes); a guard.
constexpr std::size_t SeriesTermsPerNode = 8;
constexpr std::size_t MinSeriesTerms = 200;

} // namespace

std::span<const long double> seriesReciprocals() {
    static const std::vector<long double> table = [] {
        std::vector<long double> r(SeriesReciprocalCount, 0.0L);
        for (std::size_t j = 1; j < r.size(); ++j)
            r[j] = 1.0L / static_cast<long double>(j);
        return r;
    }();
    return table;
}

long long expSeriesRow(long double scale, std::span<const long double> shift,
                       std::span<long double> out, SeriesWork &work) {
    const std::size_t last = shift.size() - 1;
    if (last == 0 || scale == 0.0L) { // a single node, or a row below the long double range
        for (std::size_t k = 0; k <= last; ++k)
            out[k] = k == 0 ? scale : 0.0L;
        return static_cast<long long>(last) + 1;
    }
    work.term.resize(last + 1);
    work.sum.resize(last + 1);
    auto &term = work.term;
    auto &sum = work.sum;
    const long double width = shift[last];
    term[0] = 1.0L; // m = 0: 1 / k!
    sum[0] = 1.0L;
    for (std::size_t k = 1; k <= last; ++k) {
        term[k] = term[k - 1] / static_cast<long double>(k);
        sum[k] = term[k];
    }
    const std::size_t maxTerms = MinSeriesTerms + SeriesTermsPerNode * (last + 1);
    std::size_t terms = 0;
    const std::span<const long double> reciprocal = seriesReciprocals();
    // T(k-1, m) is carried from one k to the next in a local: the same operations in the same
    // order as through the vector, without reading back what was just stored.
    const std::span<long double> t(term);
    const std::span<long double> s(sum);
    for (std::size_t m = 1; m <= maxTerms; ++m) {
        terms = m;
        t[0] = 0.0L;
        long double previous = 0.0L; // T(k-1, m), T(0, m) = 0
        bool converged = static_cast<long double>(m) >= 2.0L * width;
        for (std::size_t k = 1; k <= last; ++k) {
            const std::size_t j = k + m;
            const long double sum2 = previous + shift[k] * t[k];
            const long double next =
                j < reciprocal.size() ? sum2 * reciprocal[j] : sum2 / static_cast<long double>(j);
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

} // namespace chainsolve
