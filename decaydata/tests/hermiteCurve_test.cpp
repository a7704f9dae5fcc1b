// Monotone cubic Hermite curves: slopes, one segment, evaluation in any point order, integral.
//
// Reference slopes and integrals are worked by hand from the formulas (three-point end slopes,
// Brodlie-Butland interior slopes, exact segment integral h (f1 + f2) / 2 + h^2 (d1 - d2) / 12).
// They are compared to 1E-12: each is the result of a handful of double operations on data
// such as 0.1, whose rounding errors stay near 1E-16.
#include "decaydata/hermiteCurve.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

namespace {

using decaydata::hermiteCubic;
using decaydata::hermiteEvaluate;
using decaydata::hermiteIntegral;
using decaydata::HermiteSizeMismatch;
using decaydata::hermiteSlopes;
using decaydata::signTest;
using decaydata::signTransfer;

constexpr double HandTolerance = 1.0E-12;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// ------------------------------------------------------------------------------------------
// signTransfer and signTest

TEST(SignTransfer, MagnitudeOfFirstWithSignOfSecond) {
    struct Case {
        const char *label;
        double a, b, expected;
    };
    // clang-format off
    constexpr std::array cases{
        //   label                  a     b     expected
        Case{"both positive",       2.0,  3.0,  2.0},
        Case{"negative b",          2.0, -3.0, -2.0},
        Case{"negative a",         -2.0,  3.0,  2.0},
        Case{"both negative",      -2.0, -3.0, -2.0},
        Case{"zero b is positive", -2.0,  0.0,  2.0},
        Case{"negative zero b",    -2.0, -0.0,  2.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(signTransfer(c.a, c.b), c.expected);
    }
}

TEST(SignTest, ZeroForAZeroArgumentElseProductOfSigns) {
    struct Case {
        const char *label;
        double a, b, expected;
    };
    // clang-format off
    constexpr std::array cases{
        //   label            a      b       expected
        Case{"zero a",         0.0,  5.0,     0.0},
        Case{"zero b",         5.0,  0.0,     0.0},
        Case{"negative zero", -0.0, -5.0,     0.0},
        Case{"same sign +",    2.0,  3.0,     1.0},
        Case{"same sign -",   -2.0, -1E-300,  1.0},
        Case{"opposite +-",    2.0, -3.0,    -1.0},
        Case{"opposite -+",   -2.0,  3.0,    -1.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(signTest(c.a, c.b), c.expected);
    }
}

// ------------------------------------------------------------------------------------------
// hermiteSlopes

struct SlopeCase {
    const char *label;
    std::size_t n;
    int ierr;
    std::array<double, 4> x, f, d;
};

// Slopes worked by hand. h = interval width, del = secant; the end slope is
// ((2 h1 + h2) del1 - h1 del2) / (h1 + h2), cut to 0 against del1 and to 3 del1 at a turn.
// clang-format off
constexpr std::array SlopeCases{
    //        label                                       n  Ierr
    //         x                      f                    expected d
    SlopeCase{"flat second interval: interior 0, last 0", 3, 0,
               {1, 2, 3},             {1, 2, 2},           {1.5, 0, 0}},
    SlopeCase{"rise and fall: one change of direction",   3, 1,
               {1, 2, 3},             {0, 1, 0},           {2, 0, -2}},
    SlopeCase{"two knots: the straight line",             2, 0,
               {1, 3},                {3, 7},              {2, 2}},
    // End value 8 stays within the limit 3 x 4 = 12.
    SlopeCase{"symmetric peak",                           3, 1,
               {0, 0.5, 1},           {0, 2, 0},           {8, 0, -8}},
    // Interior 2 / (0.5 x 3/3 + 0.5 x 2/3) = 2.4; turn at knot 3; the last slope keeps -10.
    SlopeCase{"Brodlie-Butland interior, turn at knot 3", 4, 1,
               {0.1, 0.2, 0.3, 0.4},  {0.1, 0.4, 0.6, 0},  {3.5, 2.4, 0, -10}},
    // h = 1, 2, del = 1, 2: weights (hsum + h1) / 3 hsum = 4/9 and (hsum + h2) / 3 hsum = 5/9,
    // interior 1 / (4/9 x 1/2 + 5/9 x 2/2) = 9/7; ends (4 - 2) / 3 = 2/3 and (-2 + 10) / 3 = 8/3.
    SlopeCase{"unequal intervals weight the secants",     3, 0,
               {0, 1, 3},             {0, 1, 5},           {2.0 / 3, 9.0 / 7, 8.0 / 3}},
    // del = 1, -10: three-point first slope (2.1 - (-10)) / 1.1 = 11 is cut to 3 del1 = 3.
    SlopeCase{"first slope limited to 3 x its secant",    3, 1,
               {0, 1, 1.1},           {0, 1, 0},           {3, 0, -11}},
    // del = 10, -1: the mirror image; last slope -12.1 / 1.1 = -11 is cut to 3 del2 = -3.
    SlopeCase{"last slope limited to 3 x its secant",     3, 1,
               {0, 0.1, 1.1},         {0, 1, 0},           {11, 0, -3}},
    // del = 1, 4: first slope 1.5 - 2 = -0.5 has the wrong sign and becomes 0;
    // interior 1 / (0.5 / 4 + 0.5) = 1.6; last -0.5 + 6 = 5.5.
    SlopeCase{"first slope of wrong sign set to 0",       3, 0,
               {0, 1, 2},             {0, 1, 5},           {0, 1.6, 5.5}},
    // del = -2, -1: interior 1 / (0.5 (-2) / 2 + 0.5 (-1) / 2) = -4/3.
    SlopeCase{"monotone falling data",                    3, 0,
               {0, 1, 2},             {4, 2, 1},           {-2.5, -4.0 / 3, -0.5}},
    // del = 1, 0, -1: the turn lies across the flat interval and is still counted once.
    SlopeCase{"turn across a flat interval counted",      4, 1,
               {0, 1, 2, 3},          {0, 1, 1, 0},        {1.5, 0, 0, -1.5}},
    SlopeCase{"flat interval without a turn",             4, 0,
               {0, 1, 2, 3},          {0, 1, 1, 2},        {1.5, 0, 0, 1.5}},
};
// clang-format on

TEST(HermiteSlopes, WorkedExamples) {
    for (const SlopeCase &c : SlopeCases) {
        SCOPED_TRACE(c.label);
        const std::span x(c.x.data(), c.n);
        const std::span f(c.f.data(), c.n);
        std::vector<double> d(c.n, 99.0);
        EXPECT_EQ(hermiteSlopes(x, f, d), c.ierr);
        for (std::size_t i = 0; i < c.n; ++i) {
            EXPECT_NEAR(d[i], c.d[i], HandTolerance) << "knot " << i + 1;
        }
    }
}

TEST(HermiteSlopes, RefusalsLeaveSlopesUnchanged) {
    struct Case {
        const char *label;
        std::size_t n;
        std::array<double, 3> x;
        std::size_t fSize;
        int ierr;
    };
    constexpr int Mismatch = HermiteSizeMismatch;
    // clang-format off
    constexpr std::array cases{
        //   label               n  x             fSize  Ierr
        Case{"no knots",         0, {0, 0, 0},    0,     -1},
        Case{"one knot",         1, {1, 0, 0},    1,     -1},
        Case{"equal knots",      3, {1, 2, 2},    3,     -3},
        Case{"falling knots",    3, {3, 2, 1},    3,     -3},
        Case{"NaN knot",         3, {1, NaN, 3},  3,     -3},
        Case{"f shorter than x", 3, {1, 2, 3},    2,     Mismatch},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::array<double, 3> f{1, 2, 3};
        std::vector<double> d(c.n, 99.0);
        EXPECT_EQ(hermiteSlopes(std::span(c.x.data(), c.n), std::span(f.data(), c.fSize), d),
                  c.ierr);
        for (double slope : d)
            EXPECT_EQ(slope, 99.0);
    }
}

// ------------------------------------------------------------------------------------------
// hermiteCubic

TEST(HermiteCubic, ValuesOfOneSegment) {
    struct Case {
        const char *label;
        double x1, x2, f1, f2, d1, d2, point, expected;
    };
    // Hermite basis at the midpoint: (f1 + f2) / 2 + h (d1 - d2) / 8.
    // clang-format off
    constexpr std::array cases{
        //   label                              x1  x2  f1  f2  d1  d2  point  expected
        Case{"straight line at its midpoint",    0,  1,  0,  1,  1,  1, 0.5,   0.5},
        Case{"bump at its midpoint",             0,  1,  0,  0,  1, -1, 0.5,   0.25},
        Case{"left end gives f1 exactly",        2,  4,  3,  5,  7, -9, 2.0,   3.0},
        Case{"reversed segment at its midpoint", 1,  0,  1,  0,  1,  1, 0.5,   0.5},
        Case{"extended beyond the right end",    0,  1,  0,  1,  1,  1, 3.0,   3.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::array points{c.point};
        std::array<double, 1> values{};
        std::size_t nleft = 7;
        std::size_t nright = 7;
        EXPECT_EQ(hermiteCubic(c.x1, c.x2, c.f1, c.f2, c.d1, c.d2, points, values, nleft, nright),
                  0);
        EXPECT_NEAR(values[0], c.expected, HandTolerance);
    }
}

TEST(HermiteCubic, CountsPointsOutsideTheSegmentInEitherDirection) {
    const std::array points{-0.5, 0.0, 0.5, 1.0, 1.5, 2.0};
    std::array<double, 6> values{};
    std::size_t nleft = 0;
    std::size_t nright = 0;
    ASSERT_EQ(hermiteCubic(0, 1, 0, 1, 1, 1, points, values, nleft, nright), 0);
    EXPECT_EQ(nleft, 1U);
    EXPECT_EQ(nright, 2U);
    // Running from 1 down to 0 the same points are on the same sides of the number line.
    ASSERT_EQ(hermiteCubic(1, 0, 1, 0, 1, 1, points, values, nleft, nright), 0);
    EXPECT_EQ(nleft, 1U);
    EXPECT_EQ(nright, 2U);
    EXPECT_NEAR(values[0], -0.5, HandTolerance);
}

TEST(HermiteCubic, Refusals) {
    const std::array points{0.5};
    std::array<double, 1> values{42.0};
    std::array<double, 2> twoValues{};
    std::size_t nleft = 0;
    std::size_t nright = 0;
    EXPECT_EQ(hermiteCubic(0, 1, 0, 1, 1, 1, {}, {}, nleft, nright), -1);
    EXPECT_EQ(hermiteCubic(1, 1, 0, 1, 1, 1, points, values, nleft, nright), -2);
    EXPECT_EQ(values[0], 42.0);
    EXPECT_EQ(hermiteCubic(0, 1, 0, 1, 1, 1, points, twoValues, nleft, nright),
              HermiteSizeMismatch);
}

// ------------------------------------------------------------------------------------------
// hermiteEvaluate

// A rising curve through (0, 0), (1, 1), (2, 4), (3, 9) with its own slopes.
struct Curve {
    std::array<double, 4> x{0, 1, 2, 3};
    std::array<double, 4> f{0, 1, 4, 9};
    std::array<double, 4> d{};
    Curve() { hermiteSlopes(x, f, d); }
};

// The value of the curve at one point, evaluated alone (a single point always lands on its
// own segment).
double valueAt(const Curve &c, double point) {
    bool checked = false;
    const std::array points{point};
    std::array<double, 1> value{};
    EXPECT_GE(hermiteEvaluate(c.x, c.f, c.d, checked, points, value), 0);
    return value[0];
}

TEST(HermiteEvaluate, KnotsGiveTheirValuesExactly) {
    const Curve c;
    bool checked = false;
    const std::array points{0.0, 1.0, 2.0};
    std::array<double, 3> values{};
    EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, points, values), 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(values[1], 1.0);
    EXPECT_EQ(values[2], 4.0);
}

TEST(HermiteEvaluate, ExtrapolationCountAtTheEnds) {
    const Curve c;
    struct Case {
        const char *label;
        double point;
        int ierr;
    };
    // clang-format off
    const std::array cases{
        //   label                                    point                      Ierr
        Case{"last knot is not extrapolated",         3.0,                       0},
        Case{"just above the last knot counts once",  std::nextafter(3.0, 4.0),  1},
        Case{"first knot is not extrapolated",        0.0,                       0},
        Case{"just below the first knot counts once", std::nextafter(0.0, -1.0), 1},
    };
    // clang-format on
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        bool checked = false;
        const std::array points{k.point};
        std::array<double, 1> values{};
        EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, points, values), k.ierr);
        EXPECT_NEAR(values[0], k.point == 3.0 ? 9.0 : k.point * k.point, 1.0E-9);
    }
}

TEST(HermiteEvaluate, PointBeyondTheEndAfterAMisplacedPointIsCountedTwice) {
    // Above x(n), below x(n-1), above x(n): the walk reaches the last segment, finds 1.5 out of
    // place, moves back and re-evaluates 4, counting it a second time.
    const Curve c;
    bool checked = false;
    const std::array shuffled{3.5, 1.5, 4.0};
    std::array<double, 3> shuffledValues{};
    EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, shuffled, shuffledValues), 3);

    const std::array ascending{1.5, 3.5, 4.0};
    std::array<double, 3> ascendingValues{};
    EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, ascending, ascendingValues), 2);

    EXPECT_EQ(shuffledValues[0], ascendingValues[1]);
    EXPECT_EQ(shuffledValues[1], ascendingValues[0]);
    EXPECT_EQ(shuffledValues[2], ascendingValues[2]);
}

TEST(HermiteEvaluate, AnyPointOrderGivesTheValuesOfSinglePoints) {
    // Points in random order, some outside the knots and some on them: every value must equal
    // the value of the point evaluated alone, and the walk must end without an error.
    const Curve c;
    std::mt19937 random(20240611U);
    std::uniform_real_distribution<double> spread(-1.0, 4.0);
    for (int round = 0; round < 200; ++round) {
        std::vector<double> points(1 + static_cast<std::size_t>(round % 17));
        for (double &p : points)
            p = round % 3 == 0 ? std::round(spread(random)) : spread(random);
        std::vector<double> values(points.size());
        bool checked = false;
        const int ierr = hermiteEvaluate(c.x, c.f, c.d, checked, points, values);
        int outside = 0;
        for (double p : points)
            outside += (p < 0.0 || p > 3.0) ? 1 : 0;
        ASSERT_GE(ierr, outside) << "round " << round;
        for (std::size_t k = 0; k < points.size(); ++k) {
            ASSERT_EQ(values[k], valueAt(c, points[k])) << "round " << round << " point " << k;
        }
    }
}

TEST(HermiteEvaluate, NonFinitePointsEndTheWalk) {
    // NaN compares false with every knot: it is evaluated wherever its run lies, gives NaN and
    // is never counted. Infinite points are extrapolations.
    const Curve c;
    struct Case {
        const char *label;
        std::array<double, 5> points;
        int ierr;
    };
    // clang-format off
    const std::array cases{
        //   label                           points                         Ierr
        Case{"NaN first",                    {NaN, 0.5, 2.5, 1.5, 5.0},     2},
        Case{"NaN between misplaced points", {5.0, NaN, 0.5, NaN, 2.5},     1},
        Case{"infinities",                   {Inf, -Inf, 1.5, Inf, 0.5},    4},
        Case{"only NaN",                     {NaN, NaN, NaN, NaN, NaN},     0},
    };
    // clang-format on
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        bool checked = false;
        std::array<double, 5> values{};
        EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, k.points, values), k.ierr);
        for (std::size_t i = 0; i < k.points.size(); ++i) {
            if (std::isnan(k.points[i])) {
                EXPECT_TRUE(std::isnan(values[i])) << "point " << i;
            } else if (std::isfinite(k.points[i])) {
                EXPECT_EQ(values[i], valueAt(c, k.points[i])) << "point " << i;
            }
        }
    }
}

TEST(HermiteEvaluate, KnotsCheckedFlag) {
    const Curve c;
    const std::array points{0.5};
    std::array<double, 1> values{};

    // Knots are checked only while the flag is false, and the flag is set only when there are
    // points to evaluate.
    bool checked = false;
    EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, {}, {}), -4);
    EXPECT_FALSE(checked);
    EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, points, values), 0);
    EXPECT_TRUE(checked);

    const std::array<double, 4> falling{3, 2, 1, 0};
    checked = false;
    EXPECT_EQ(hermiteEvaluate(falling, c.f, c.d, checked, points, values), -3);
    EXPECT_FALSE(checked);
    const std::array<double, 4> withNaN{0, NaN, 2, 3};
    EXPECT_EQ(hermiteEvaluate(withNaN, c.f, c.d, checked, points, values), -3);
}

TEST(HermiteEvaluate, Refusals) {
    const Curve c;
    const std::array points{0.5};
    std::array<double, 1> values{};
    std::array<double, 2> twoValues{};
    const std::array<double, 1> oneKnot{0};
    struct Case {
        const char *label;
        bool checkedOnEntry;
    };
    for (const Case &k : {Case{"knots unchecked", false}, Case{"knots taken as checked", true}}) {
        SCOPED_TRACE(k.label);
        bool checked = k.checkedOnEntry;
        // One knot is refused even when the flag says checked: there is no segment to use.
        EXPECT_EQ(hermiteEvaluate(oneKnot, oneKnot, oneKnot, checked, points, values), -1);
        EXPECT_EQ(hermiteEvaluate({}, {}, {}, checked, points, values), -1);
        EXPECT_EQ(hermiteEvaluate(c.x, c.f, c.d, checked, points, twoValues), HermiteSizeMismatch);
        EXPECT_EQ(hermiteEvaluate(c.x, std::span(c.f).first(3), c.d, checked, points, values),
                  HermiteSizeMismatch);
    }
}

TEST(HermiteEvaluate, RegressionTrustedBadKnotsNeitherHangNorOverrun) {
    // With the flag true the knots are not looked at; knots that are equal, falling or NaN must
    // still give a bounded walk over valid indices (checked by the sanitizers).
    const std::array<double, 4> f{0, 1, 4, 9};
    const std::array<double, 4> d{1, 1, 1, 1};
    const std::array<std::array<double, 4>, 4> knotSets{{
        {0, 0, 1, 2},
        {3, 2, 1, 0},
        {0, NaN, 2, 3},
        {0, 2, 1, 3},
    }};
    const std::array<std::array<double, 6>, 3> pointSets{{
        {-1, 0.5, 1.5, 2.5, 3.5, 5},
        {5, 3.5, 2.5, 1.5, 0.5, -1},
        {2.5, -1, 5, 0.5, NaN, 1.5},
    }};
    for (const auto &x : knotSets) {
        for (const auto &points : pointSets) {
            bool checked = true;
            std::array<double, 6> values{};
            const int ierr = hermiteEvaluate(x, f, d, checked, points, values);
            EXPECT_GE(ierr, -5);
        }
    }
    // A segment of zero width cannot be evaluated.
    bool checked = true;
    const std::array<double, 4> equalPair{0, 0, 1, 2};
    const std::array points{-1.0};
    std::array<double, 1> values{};
    EXPECT_EQ(hermiteEvaluate(equalPair, f, d, checked, points, values), -5);
}

// ------------------------------------------------------------------------------------------
// hermiteIntegral

TEST(HermiteIntegral, WorkedExamples) {
    struct Case {
        const char *label;
        std::size_t n;
        std::array<double, 4> x, f, d;
        long long ia, ib;
        double expected;
    };
    // clang-format off
    constexpr std::array cases{
        //   label                        n  x              f          d           ia ib expected
        // Straight line from (1, 3) to (3, 7): the trapezoid 2 x 5.
        Case{"two knots: the trapezoid",  2, {1, 3},        {3, 7},    {2, 2},     1, 2,  10.0},
        Case{"two knots, reversed",       2, {1, 3},        {3, 7},    {2, 2},     2, 1, -10.0},
        // Peak through (0, 0), (0.5, 2), (1, 0), slopes 8, 0, -8: each half is
        // 0.5 (2 + 8 x 0.5 / 6) / 2 = 2/3.
        Case{"peak, whole",               3, {0, 0.5, 1},   {0, 2, 0}, {8, 0, -8}, 1, 3,  4.0 / 3},
        Case{"peak, first half",          3, {0, 0.5, 1},   {0, 2, 0}, {8, 0, -8}, 1, 2,  2.0 / 3},
        Case{"peak, reversed",            3, {0, 0.5, 1},   {0, 2, 0}, {8, 0, -8}, 3, 1, -4.0 / 3},
        Case{"same index gives 0",        3, {0, 0.5, 1},   {0, 2, 0}, {8, 0, -8}, 2, 2,  0.0},
        // Zero slopes: 0.5 (1 + 3) / 2 + 1 (3 + 2) / 2 = 3.5.
        Case{"zero slopes: trapezoids",   3, {0, 0.5, 1.5}, {1, 3, 2}, {0, 0, 0},  1, 3,  3.5},
        // A zero-width interval adds nothing.
        Case{"equal neighbouring knots",  3, {0, 1, 1},     {2, 2, 5}, {0, 0, 0},  1, 3,  2.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        bool checked = false;
        int ierr = 99;
        const double integral =
            hermiteIntegral(std::span(c.x.data(), c.n), std::span(c.f.data(), c.n),
                            std::span(c.d.data(), c.n), checked, c.ia, c.ib, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_TRUE(checked);
        EXPECT_NEAR(integral, c.expected, HandTolerance);
    }
}

TEST(HermiteIntegral, Refusals) {
    struct Case {
        const char *label;
        std::size_t n;
        std::array<double, 3> x;
        std::size_t dSize;
        bool checkedOnEntry;
        long long ia, ib;
        int ierr;
        bool checkedAfter;
    };
    constexpr int Mismatch = HermiteSizeMismatch;
    // clang-format off
    constexpr std::array cases{
        //   label                n  x            dSize checked ia  ib  Ierr      flag after
        Case{"one knot",          1, {0, 0, 0},   1,    false,   1, 1,  -1,       false},
        Case{"falling knot",      3, {0, 2, 1},   3,    false,   1, 3,  -3,       false},
        Case{"NaN knot",          3, {0, NaN, 1}, 3,    false,   1, 3,  -3,       false},
        Case{"ia = 0",            3, {0, 1, 2},   3,    false,   0, 3,  -4,       true},
        Case{"ib = n + 1",        3, {0, 1, 2},   3,    false,   1, 4,  -4,       true},
        Case{"negative index",    3, {0, 1, 2},   3,    true,   -1, 2,  -4,       true},
        Case{"no knots, checked", 0, {0, 0, 0},   0,    true,    1, 1,  -4,       true},
        Case{"slopes too short",  3, {0, 1, 2},   2,    false,   1, 3,  Mismatch, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::array<double, 3> f{1, 1, 1};
        const std::array<double, 3> d{0, 0, 0};
        bool checked = c.checkedOnEntry;
        int ierr = 99;
        EXPECT_EQ(hermiteIntegral(std::span(c.x.data(), c.n), std::span(f.data(), c.n),
                                  std::span(d.data(), c.dSize), checked, c.ia, c.ib, ierr),
                  0.0);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(checked, c.checkedAfter);
    }
}

TEST(HermiteIntegral, CheckedFlagSkipsTheKnotTests) {
    // One knot taken as checked: the only index pair is (1, 1), whose integral is 0.
    const std::array<double, 1> one{5};
    bool checked = true;
    int ierr = 99;
    EXPECT_EQ(hermiteIntegral(one, one, one, checked, 1, 1, ierr), 0.0);
    EXPECT_EQ(ierr, 0);
    // Falling knots taken as checked integrate with negative widths: -(1 + 1) / 2.
    const std::array<double, 2> falling{1, 0};
    const std::array<double, 2> f{1, 1};
    const std::array<double, 2> d{0, 0};
    EXPECT_NEAR(hermiteIntegral(falling, f, d, checked, 1, 2, ierr), -1.0, HandTolerance);
    EXPECT_EQ(ierr, 0);
}

} // namespace
