// Pieces shared by the two exact solvers (one decay path at a time, and the whole chain at once):
// the positive series for divided differences of exp over close nodes, exp cut off below the
// long double range, and a product of many factors kept with a separate binary exponent.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace chainsolve {

// Entries whose nodes span less than ClusterWidth x (number of nodes) are summed as series; wider
// ones come from the classical recurrence, whose one subtraction is then well conditioned.
inline constexpr long double ClusterWidth = 3.0L;

// Series terms below this fraction of the sum end a series (long double carries 2^-64).
inline constexpr long double SeriesTolerance = 0x1p-66L;

// exp of anything below this is 0 in long double (its smallest subnormal is about e^-11400);
// returning 0 directly spares the library's slow underflow path.
inline constexpr long double ExpUnderflow = -11500.0L;

inline long double expOrZero(long double z) {
    return z < ExpUnderflow ? 0.0L : std::exp(z);
}

// 1/j for j < SeriesReciprocalCount (entry 0 unused), for the series denominators k + m: a
// multiplication costs a fraction of a long double division and adds one rounding (2^-64) to a
// term, far below what the solution needs.
inline constexpr std::size_t SeriesReciprocalCount = 4096;
std::span<const long double> seriesReciprocals();

// Work space of one series row, kept by the caller so that rows allocate once.
struct SeriesWork {
    std::vector<long double> term, sum;
};

// exp[z(0)..z(k)] for k = 0..last into out[0..last], where scale = exp(z(0)) and
// shift[k] = z(k) - z(0) >= 0 (shift[0] = 0; shift.size() = last + 1): the series
//     exp[z(0)..z(k)] = exp(z(0)) * sum_{m>=0} h_m(shift(0..k)) / (k+m)!
// of positive terms only, summed by T(k, m) = (T(k-1, m) + shift(k) T(k, m-1)) / (k + m) until a
// term falls below 2^-66 of its sum once m reaches twice the width. The nodes need not be sorted
// beyond z(0) being the smallest. Returns the operations spent.
long long expSeriesRow(long double scale, std::span<const long double> shift,
                       std::span<long double> out, SeriesWork &work);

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

} // namespace chainsolve
