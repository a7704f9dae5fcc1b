// Half-lives as value and unit for people, and back to seconds with the summary program's Timest.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "common/timest.hpp"
#include "decaybuild/halfLifeText.hpp"

using decaybuild::halfLifeText;

namespace {

struct HalfLifeCase {
    std::string_view label;
    double seconds;
    double uncertainty; // [s]; 0 none given
    std::string_view value;
    std::string_view unit;
};

// Expected texts by hand: the largest unit in which the value is at least 1 (seconds divided by
// the unit's factor, e.g. 3.938E16 s / 3.1556952E16 s = 1.2479031 gy), then the fewest digits, four
// at least, that give the seconds back within a tenth of the uncertainty, or within 1E-5 without
// one (K-40: 1.248 gy is 7.8E-5 off, 1.2479 gy 2.5E-6). The evaluations' years have 365.25 days:
// Sr-90's 9.085433E8 s are 28.79 y of those and 28.79059 y of 365.2425 days; 28.79 y read back is
// 1.9E4 s off, a tenth of its uncertainty is 1.9E5 s.
constexpr HalfLifeCase Cases[] = {
    // label                        seconds      uncertainty  value       unit
    {"P-32, 14.262 d", 1232236.8, 0.0, "  14.262", "d "},
    {"Co-60 without uncertainty", 1.663442e8, 0.0, "  5.2712", "y "},
    {"Co-60, 0.14 d uncertainty", 1.663442e8, 1.2096e4, "  5.2712", "y "},
    {"Co-60, 0.014 d uncertainty", 1.663442e8, 1.2096e3, " 5.27124", "y "},
    {"Sr-90, 365.25-day years", 9.085433e8, 1.893456e6, "   28.79", "y "},
    {"Am-241, 365.25-day years", 1.36518e10, 1.893456e7, "   432.6", "y "},
    {"Ge-82, 4.55 s", 4.55, 0.05, "    4.55", "s "},
    {"a large uncertainty", 1.234567e3, 5e2, "   20.58", "m "},
    {"Ba-137m in minutes", 153.12, 0.0, "   2.552", "m "},
    {"just one hour", 3600.0, 0.0, "     1.0", "h "},
    {"below a minute", 59.9, 0.0, "    59.9", "s "},
    {"milliseconds", 0.028, 0.0, "    28.0", "ms"},
    {"K-40 in gy", 3.938e16, 0.0, "  1.2479", "gy"},
    {"Tc-99 in ky", 6.6617e12, 0.0, "   211.1", "ky"},
    {"He-5: 0.7 zs is 700 ys", 7.0e-22, 0.0, "   700.0", "ys"},
    {"Te-128 in yy", 2.41e32, 0.0, "   7.637", "yy"},
    {"an uncertainty no 8 characters meet", 1.663442e8, 1e-3, "5.271238", "y "},
};

} // namespace

TEST(HalfLifeText, ChoosesTheUnitAPersonReads) {
    for (const HalfLifeCase &c : Cases) {
        SCOPED_TRACE(c.label);
        const auto t = halfLifeText(c.seconds, c.uncertainty);
        EXPECT_EQ(t.value, c.value);
        EXPECT_EQ(t.unit, c.unit);
    }
}

TEST(HalfLifeText, TimestGivesTheHalfLifeBackWithinTheTolerance) {
    // From 1E-23 s to 1E30 s in steps that hit every unit and awkward digit patterns, without an
    // uncertainty (1E-5) and with one of 1E-3 (a tenth of it: 1E-4).
    for (const double relativeUncertainty : {0.0, 1e-3}) {
        const double tolerance = relativeUncertainty > 0.0 ? 0.1 * relativeUncertainty : 1e-5;
        for (double s = 1.0000004999e-23; s < 1e30; s *= 3.7077) {
            SCOPED_TRACE(s);
            const auto t = halfLifeText(s, relativeUncertainty * s);
            ASSERT_EQ(t.value.size(), 8u);
            ASSERT_EQ(t.unit.size(), 2u);
            EXPECT_NEAR(common::Timest(t.value, t.unit).value / s, 1.0, tolerance);
        }
    }
}
