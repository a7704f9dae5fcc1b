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
    std::string_view value;
    std::string_view unit;
};

// Expected texts by hand: the largest unit in which the value is at least 1 (seconds divided by
// the unit's factor, e.g. 3.938E16 s / 3.1556952E16 s = 1.2479031 gy), seven digits, trailing
// zeros dropped.
constexpr HalfLifeCase Cases[] = {
    // label               seconds         value       unit
    {"P-32, 14.262 d", 1232236.8, "  14.262", "d "},
    {"Co-60", 1.663442e8, "5.271238", "y "},
    {"Ba-137m in minutes", 153.12, "   2.552", "m "},
    {"just one hour", 3600.0, "     1.0", "h "},
    {"below a minute", 59.9, "    59.9", "s "},
    {"milliseconds", 0.028, "    28.0", "ms"},
    {"K-40 in gy", 3.938e16, "1.247903", "gy"},
    {"Tc-99 in ky", 6.6617e12, "211.1009", "ky"},
    {"He-5: 0.7 zs is 700 ys", 7.0e-22, "   700.0", "ys"},
    {"Te-128 in yy", 2.41e32, "7.636986", "yy"},
};

} // namespace

TEST(HalfLifeText, ChoosesTheUnitAPersonReads) {
    for (const HalfLifeCase &c : Cases) {
        SCOPED_TRACE(c.label);
        const auto t = halfLifeText(c.seconds);
        EXPECT_EQ(t.value, c.value);
        EXPECT_EQ(t.unit, c.unit);
    }
}

TEST(HalfLifeText, TimestGivesTheHalfLifeBackWithinOnePartPerMillion) {
    // From 1E-23 s to 1E30 s in steps that hit every unit and awkward digit patterns. Seven
    // digits round to at most 5E-7; the single-precision sub-second factors add at most 6E-8.
    for (double s = 1.0000004999e-23; s < 1e30; s *= 3.7077) {
        SCOPED_TRACE(s);
        const auto t = halfLifeText(s);
        ASSERT_EQ(t.value.size(), 8u);
        ASSERT_EQ(t.unit.size(), 2u);
        EXPECT_NEAR(common::Timest(t.value, t.unit).value / s, 1.0, 1e-6);
    }
}
