// Monotone piecewise cubic Hermite curves: knot slopes that preserve the shape of the data
// (Fritsch and Carlson, SIAM J. Numer. Anal. 17 (1980) 238; interior slopes by the Brodlie
// modification of the Butland formula, non-centred three-point slopes at the two ends), analytic
// evaluation of the cubic segments and their exact integral between knots.
//
// Knot and point numbers are 1-based, as in the numerical literature: a curve of n knots has
// x(1..n), f(1..n), d(1..n), stored 0-based in spans of length n (knot i at element i - 1), and n
// is the length of the x span. On [x(i), x(i+1)] the curve is the cubic with values f(i), f(i+1)
// and slopes d(i), d(i+1) at the ends; below x(1) the first segment is extended, above x(n) the
// last one.
//
// Every routine returns a signed status Ierr: negative = error (outputs unchanged unless stated),
// 0 = normal, positive = a count that carries a warning.
//   -1  hermiteSlopes, hermiteEvaluate, hermiteIntegral: fewer than 2 knots
//   -1  hermiteCubic: no evaluation points
//   -2  hermiteCubic: the two ends of the segment coincide
//   -3  hermiteSlopes, hermiteEvaluate: the knots are not strictly increasing
//   -3  hermiteIntegral: a knot is smaller than the one before it
//   -4  hermiteEvaluate: no evaluation points
//   -4  hermiteIntegral: a knot index outside 1..n
//   -5  hermiteEvaluate: a segment evaluation failed or the points were found out of place
//   -6  any routine: the spans that must have equal lengths do not (HermiteSizeMismatch)
//   >0  hermiteSlopes: number of changes of monotonicity direction in the data
//   >0  hermiteEvaluate: number of extrapolated point evaluations (saturates at INT_MAX)
// A knot that is NaN never passes the knot checks.
#pragma once

#include <cstddef>
#include <span>

namespace decaydata {

inline constexpr int HermiteSizeMismatch = -6;

// |a| when b >= 0, -|a| when b < 0 (a NaN b counts as not negative).
double signTransfer(double a, double b) noexcept;

// 0 when a or b is 0; otherwise +1 when a and b have the same sign and -1 when they differ.
double signTest(double a, double b) noexcept;

// Fills d(1..n) with shape-preserving slopes of the data (x(i), f(i)); f and d have n elements.
// Returns -1 (n < 2), -3 (x not strictly increasing) or -6 with d unchanged; otherwise the number
// of changes of direction of the data (0 for monotone data). n = 2 gives the straight line.
int hermiteSlopes(std::span<const double> x, std::span<const double> f,
                  std::span<double> d) noexcept;

// Evaluates the one cubic segment from (x1, f1, slope d1) to (x2, f2, slope d2) at every point,
// in the order given, into values (same length as points). nleft and nright count the points
// lying to the left and to the right of the segment; both are set to 0 first. Returns 0, -1 (no
// points), -2 (x1 = x2) or -6 (values has another length than points).
int hermiteCubic(double x1, double x2, double f1, double f2, double d1, double d2,
                 std::span<const double> points, std::span<double> values, std::size_t &nleft,
                 std::size_t &nright) noexcept;

// Evaluates the curve at points(1..count) into values(1..count); the points may come in any
// order. The knot check is skipped when knotsChecked is true on entry (fewer than 2 knots are
// always refused, since the segments could not be formed); knotsChecked is set once the knots
// have passed and there are points to evaluate. A point equal to an interior knot x(i) belongs to
// the segment on its right and gets exactly f(i); a point equal to x(n) is not extrapolated.
// Returns the number of extrapolated evaluations: points out of order are handled by moving back
// along the knots, which re-evaluates the points after the misplaced one, so a point above x(n)
// that follows a misplaced point in the same run is counted twice. For ascending points the count
// is the number of points outside [x(1), x(n)]. NaN points give NaN values and are not counted.
int hermiteEvaluate(std::span<const double> x, std::span<const double> f, std::span<const double> d,
                    bool &knotsChecked, std::span<const double> points,
                    std::span<double> values) noexcept;

// The integral of the curve from x(ia) to x(ib), ia and ib knot numbers from 1 to n; negated when
// ia > ib, 0 when ia = ib. The knot check (skipped when knotsChecked is true on entry) allows
// equal neighbouring knots. ierr receives 0 or the error status, and the result is then 0. With
// all slopes 0 the integral is the trapezoidal sum over the knots.
double hermiteIntegral(std::span<const double> x, std::span<const double> f,
                       std::span<const double> d, bool &knotsChecked, long long ia, long long ib,
                       int &ierr) noexcept;

} // namespace decaydata
