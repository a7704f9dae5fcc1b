// Monotone piecewise cubic Hermite curves: slopes, segment and curve evaluation, integral.
#include "decaydata/hermiteCurve.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace decaydata {

namespace {

// 1-based views of the 0-based spans: element i of the algorithms is span element i - 1. Every
// caller below keeps 1 <= i <= size.
double at(std::span<const double> a, std::size_t i) {
    return a[i - 1];
}
double &at(std::span<double> a, std::size_t i) {
    return a[i - 1];
}

// The knots of a curve for hermiteSlopes and hermiteEvaluate: x(i) > x(i-1) for i = 2..n, written
// so that a NaN knot fails.
bool strictlyIncreasing(std::span<const double> x) {
    for (std::size_t i = 2; i <= x.size(); ++i) {
        if (!(at(x, i) > at(x, i - 1))) return false;
    }
    return true;
}

// Adds a count of extrapolated evaluations to a status, saturating at INT_MAX: points out of
// order can make the count grow with the square of the number of points.
void addCount(int &ierr, std::size_t count) {
    const auto room = static_cast<std::size_t>(INT_MAX - ierr);
    ierr = count >= room ? INT_MAX : ierr + static_cast<int>(count);
}

} // namespace

double signTransfer(double a, double b) noexcept {
    return b < 0.0 ? -std::fabs(a) : std::fabs(a);
}

double signTest(double a, double b) noexcept {
    if (a == 0.0 || b == 0.0) return 0.0;
    return signTransfer(1.0, a) * signTransfer(1.0, b);
}

int hermiteSlopes(std::span<const double> x, std::span<const double> f,
                  std::span<double> d) noexcept {
    const std::size_t n = x.size();
    if (f.size() != n || d.size() != n) return HermiteSizeMismatch;
    if (n < 2) return -1;
    if (!strictlyIncreasing(x)) return -3;

    int ierr = 0;
    double h1 = at(x, 2) - at(x, 1);
    double del1 = (at(f, 2) - at(f, 1)) / h1;
    double dsave = del1;
    if (n == 2) {
        at(d, 1) = del1;
        at(d, 2) = del1;
        return ierr;
    }

    // First knot: three-point formula, kept on the side of the first interval and within three
    // times its secant when the data turn at knot 2.
    double h2 = at(x, 3) - at(x, 2);
    double del2 = (at(f, 3) - at(f, 2)) / h2;
    double hsum = h1 + h2;
    double w1 = (h1 + hsum) / hsum;
    double w2 = -h1 / hsum;
    at(d, 1) = w1 * del1 + w2 * del2;
    if (signTest(at(d, 1), del1) <= 0.0) {
        at(d, 1) = 0.0;
    } else if (signTest(del1, del2) < 0.0) {
        const double dmax = 3.0 * del1;
        if (std::fabs(at(d, 1)) > std::fabs(dmax)) at(d, 1) = dmax;
    }

    // Interior knots: 0 at a local extremum or next to a flat interval, otherwise the weighted
    // harmonic mean of the two secants (Brodlie's form of Butland's formula). dsave remembers the
    // last non-zero secant so that a turn across flat intervals is counted too.
    for (std::size_t i = 2; i <= n - 1; ++i) {
        if (i > 2) {
            h1 = h2;
            h2 = at(x, i + 1) - at(x, i);
            hsum = h1 + h2;
            del1 = del2;
            del2 = (at(f, i + 1) - at(f, i)) / h2;
        }
        at(d, i) = 0.0;
        const double turn = signTest(del1, del2);
        if (turn < 0.0) {
            addCount(ierr, 1);
            dsave = del2;
        } else if (turn == 0.0) {
            if (del2 != 0.0) {
                if (signTest(dsave, del2) < 0.0) addCount(ierr, 1);
                dsave = del2;
            }
        } else {
            const double hsumt3 = hsum + hsum + hsum;
            w1 = (hsum + h1) / hsumt3;
            w2 = (hsum + h2) / hsumt3;
            const double dmax = std::max(std::fabs(del1), std::fabs(del2));
            const double dmin = std::min(std::fabs(del1), std::fabs(del2));
            at(d, i) = dmin / (w1 * (del1 / dmax) + w2 * (del2 / dmax));
        }
    }

    // Last knot: the mirror image of the first.
    w1 = -h2 / hsum;
    w2 = (h2 + hsum) / hsum;
    at(d, n) = w1 * del1 + w2 * del2;
    if (signTest(at(d, n), del2) <= 0.0) {
        at(d, n) = 0.0;
    } else if (signTest(del1, del2) < 0.0) {
        const double dmax = 3.0 * del2;
        if (std::fabs(at(d, n)) > std::fabs(dmax)) at(d, n) = dmax;
    }
    return ierr;
}

int hermiteCubic(double x1, double x2, double f1, double f2, double d1, double d2,
                 std::span<const double> points, std::span<double> values, std::size_t &nleft,
                 std::size_t &nright) noexcept {
    nleft = 0;
    nright = 0;
    if (values.size() != points.size()) return HermiteSizeMismatch;
    if (points.empty()) return -1;
    const double h = x2 - x1;
    if (h == 0.0) return -2;

    const double xmin = std::min(0.0, h);
    const double xmax = std::max(0.0, h);
    // Power form about x1: f1 + t (d1 + t (c2 + t c3)), t = p - x1.
    const double delta = (f2 - f1) / h;
    const double e1 = (d1 - delta) / h;
    const double e2 = (d2 - delta) / h;
    const double c2 = -(e1 + e1 + e2);
    const double c3 = (e1 + e2) / h;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double t = points[k] - x1;
        values[k] = f1 + t * (d1 + t * (c2 + t * c3));
        if (t < xmin) {
            ++nleft;
        } else if (t > xmax) {
            ++nright;
        }
    }
    return 0;
}

int hermiteEvaluate(std::span<const double> x, std::span<const double> f, std::span<const double> d,
                    bool &knotsChecked, std::span<const double> points,
                    std::span<double> values) noexcept {
    const std::size_t n = x.size();
    if (f.size() != n || d.size() != n || values.size() != points.size()) {
        return HermiteSizeMismatch;
    }
    if (n < 2) return -1;
    if (!knotsChecked && !strictlyIncreasing(x)) return -3;
    const std::size_t count = points.size();
    if (count < 1) return -4;

    int ierr = 0;
    knotsChecked = true;

    // The points are taken in runs: each run is the longest stretch from `first` on that lies
    // below knot ir, evaluated on the segment from knot ir-1 to knot ir. A run that holds a point
    // below knot ir-1 (points out of order) sends the walk back to the segment of that point.
    //
    // With increasing knots every move back is followed by a run that starts at the misplaced
    // point and places it correctly, so `first` advances between two moves back, and between
    // them ir only grows: the loop turns at most (n - 1) (count + 1) times. The budget below
    // enforces that bound, so that knots passed as checked but not increasing (or NaN) cannot
    // make the walk circle for ever.
    std::size_t budget = count + 1 > SIZE_MAX / n ? SIZE_MAX : n * (count + 1);
    std::size_t first = 1;
    std::size_t ir = 2;
    for (;;) {
        if (first > count) return ierr;
        if (budget == 0) return -5;
        --budget;

        std::size_t j = count + 1;
        if (ir < n) {
            for (std::size_t k = first; k <= count; ++k) {
                if (at(points, k) >= at(x, ir)) {
                    j = k;
                    break;
                }
            }
        }

        if (j > first) {
            std::size_t nleft = 0;
            std::size_t nright = 0;
            const std::size_t length = j - first;
            if (hermiteCubic(at(x, ir - 1), at(x, ir), at(f, ir - 1), at(f, ir), at(d, ir - 1),
                             at(d, ir), points.subspan(first - 1, length),
                             values.subspan(first - 1, length), nleft, nright) != 0) {
                return -5;
            }
            if (nright > 0) {
                if (ir != n) return -5;
                addCount(ierr, nright);
            }
            if (nleft > 0) {
                if (ir == 2) {
                    addCount(ierr, nleft);
                } else {
                    // Move back: the first point of the run below knot ir-1, and the segment
                    // whose right knot is the first knot above it.
                    std::size_t k = first;
                    while (k < j && !(at(points, k) < at(x, ir - 1)))
                        ++k;
                    if (k == j) return -5;
                    j = k;
                    std::size_t i = 1;
                    while (i < ir && !(at(points, j) < at(x, i)))
                        ++i;
                    ir = std::max<std::size_t>(1, i - 1);
                }
            }
            first = j;
        }

        ++ir;
        if (ir > n) return ierr;
    }
}

double hermiteIntegral(std::span<const double> x, std::span<const double> f,
                       std::span<const double> d, bool &knotsChecked, long long ia, long long ib,
                       int &ierr) noexcept {
    const std::size_t n = x.size();
    if (f.size() != n || d.size() != n) {
        ierr = HermiteSizeMismatch;
        return 0.0;
    }
    if (!knotsChecked) {
        if (n < 2) {
            ierr = -1;
            return 0.0;
        }
        for (std::size_t i = 2; i <= n; ++i) {
            if (!(at(x, i) >= at(x, i - 1))) {
                ierr = -3;
                return 0.0;
            }
        }
    }
    knotsChecked = true;
    const auto inRange = [n](long long k) {
        return k >= 1 && static_cast<unsigned long long>(k) <= n;
    };
    if (!inRange(ia) || !inRange(ib)) {
        ierr = -4;
        return 0.0;
    }
    ierr = 0;
    if (ia == ib) return 0.0;

    // Each segment contributes h (f(i) + f(i+1)) / 2 + h^2 (d(i) - d(i+1)) / 12, the exact
    // integral of its cubic.
    const auto lo = static_cast<std::size_t>(std::min(ia, ib));
    const auto hi = static_cast<std::size_t>(std::max(ia, ib)) - 1;
    double sum = 0.0;
    for (std::size_t i = lo; i <= hi; ++i) {
        const double h = at(x, i + 1) - at(x, i);
        sum += h * (at(f, i) + at(f, i + 1) + (at(d, i) - at(d, i + 1)) * h / 6.0);
    }
    const double integral = 0.5 * sum;
    return ia > ib ? -integral : integral;
}

} // namespace decaydata
