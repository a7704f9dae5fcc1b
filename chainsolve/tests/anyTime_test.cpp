// The exact chain solution over the whole range the decay calculator offers, 1e-6 s to 1e12 y,
// against the multiprecision reference of referenceSolution.hpp (the chain equations solved
// symbolically at 120 to 960 digits, used only where two precisions agree to 1e-20). Decay
// constants are per second here, as the calculator keeps them, and chains start from initial
// activities on several members (mixtures, aged sources) as well as from a pure parent. Every
// activity and integral above 1e-300 must agree to 1e-12 relative; none may be negative or NaN.
#include "chainsolve/solveMemberActivity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <tuple>
#include <limits>
#include <string>
#include <vector>

#include "chainsolve/tests/referenceSolution.hpp"

namespace {

using chainbuild::ChainTables;

constexpr double Required = 1e-12;
constexpr double Second = 1.0;
constexpr double Minute = 60.0;
constexpr double Hour = 3600.0;
constexpr double Day = 86400.0;
constexpr double Year = 365.2425 * Day;
constexpr double Ln2 = 0.693147180559945309417;

struct Link {
    int parent, daughter;
    double fraction;
};

ChainTables chainOf(const std::vector<double> &halfLives_s, const std::vector<Link> &links,
                    const std::vector<double> &initial) {
    ChainTables chain;
    chainbuild::resetChainTables(chain);
    chainbuild::reserveChainPositions(chain, halfLives_s.size());
    chain.count = static_cast<int>(halfLives_s.size());
    for (std::size_t i = 0; i < halfLives_s.size(); ++i) {
        chain.member[i + 1].name = chainbuild::padded("M" + std::to_string(i + 1), 7);
        chain.decayConstant[i + 1] = Ln2 / halfLives_s[i];
        chain.branch[i + 1][i + 1] = i < initial.size() ? initial[i] : 0.0;
    }
    for (const Link &l : links)
        chain.branch[static_cast<std::size_t>(l.parent)][static_cast<std::size_t>(l.daughter)] =
            l.fraction;
    return chain;
}

std::vector<Link> linear(std::size_t n) {
    std::vector<Link> links;
    for (int d = 2; d <= static_cast<int>(n); ++d)
        links.push_back({d - 1, d, 1.0});
    return links;
}

// The uranium series down to Po-210, with its minor branches (half-lives of the evaluated data,
// rounded): 19 members, branches that rejoin, half-lives from 164 us to 4.5e9 y.
const std::vector<double> UraniumSeries = {
    4.468e9 * Year,  24.10 * Day,   1.159 * Minute, 6.70 * Hour,    2.455e5 * Year,
    7.538e4 * Year,  1600 * Year,   3.8235 * Day,   3.098 * Minute, 26.8 * Minute,
    1.5 * Second,    19.9 * Minute, 164.3e-6,       1.30 * Minute,  22.20 * Year,
    5.012 * Day,     8.32 * Minute, 138.376 * Day,  4.202 * Minute};
const std::vector<Link> UraniumLinks = {
    {1, 2, 1.0},        {2, 3, 1.0},     {3, 4, 0.0016},   {3, 5, 0.9984},  {4, 5, 1.0},
    {5, 6, 1.0},        {6, 7, 1.0},     {7, 8, 1.0},      {8, 9, 1.0},     {9, 10, 0.9998},
    {9, 11, 0.0002},    {10, 12, 1.0},   {11, 12, 1.0},    {12, 13, 0.99979}, {12, 14, 0.00021},
    {13, 15, 1.0},      {14, 15, 1.0},   {15, 16, 1.0},    {15, 17, 1.9e-8}, {16, 18, 1.0},
    {16, 19, 1.3e-6},   {17, 19, 1.0}};

const std::vector<double> Times = {1e-6, 1.0, Day, 100 * Year, 1e9 * Year, 1e12 * Year};

// Compares every member with the reference; returns the largest relative difference.
double compare(const ChainTables &chain, double t, const std::string &label) {
    const chaintest::CheckedReference reference = chaintest::checkedReference(chain, t);
    EXPECT_TRUE(reference.agreed) << label << ": the reference did not agree with itself";
    chainsolve::ParentLists lists;
    chainsolve::buildParentLists(chain, lists);
    double largest = 0.0;
    for (int m = 1; m <= chain.count; ++m) {
        const chainsolve::MemberActivity got = chainsolve::solveMemberActivity(
            chain, lists, m, t, nullptr, std::numeric_limits<double>::infinity());
        const chaintest::ReferenceMember &want = reference.members[static_cast<std::size_t>(m)];
        const std::string where = label + ", member " + std::to_string(m);
        EXPECT_TRUE(got.activityRatio >= 0.0 && std::isfinite(got.activityRatio)) << where;
        EXPECT_TRUE(got.integral >= 0.0 && std::isfinite(got.integral)) << where;
        for (const auto &[value, expected, what] :
             {std::tuple{got.activityRatio, want.activityRatio, "activity"},
              std::tuple{got.integral, want.integral, "integral"}}) {
            if (std::fabs(expected) <= 1e-300) {
                EXPECT_LE(std::fabs(value), 1e-290) << where << " " << what;
                continue;
            }
            const double e = chaintest::relativeDifference(value, expected);
            EXPECT_LE(e, Required) << where << " " << what << " " << value << " vs " << expected;
            largest = std::max(largest, e);
        }
    }
    return largest;
}

struct Case {
    const char *label;
    std::vector<double> halfLives_s;
    std::vector<Link> links;
    std::vector<double> initial; // activities at time 0 (Bq per Bq of the reference)
};

TEST(AnyTime, AgreesWithTheMultiprecisionReference) {
    const std::vector<Case> cases = {
        {"single long-lived nuclide", {4.468e9 * Year}, {}, {1.0}},
        {"single short-lived nuclide", {164.3e-6}, {}, {1.0}},
        {"uranium series, pure parent", UraniumSeries, UraniumLinks, {1.0}},
        {"uranium series, mixture of U-238, U-234 and Ra-226",
         UraniumSeries, UraniumLinks, {1.0, 0, 0, 0, 2.0, 0, 0.5}},
        {"equal half-lives", {Day, Day, Day, Day}, linear(4), {1.0}},
        {"nearly equal half-lives",
         {Day, Day * (1 + 1e-10), Day * (1 + 2e-10), Day * (1 - 1e-9)}, linear(4), {1.0}},
        {"equal half-lives, all members present", {Year, Year, Year}, linear(3), {1.0, 3.0, 0.25}},
        {"long-lived run", {1e10 * Year, 2e10 * Year, 1.5e10 * Year, 3e9 * Year}, linear(4), {1.0}},
    };
    double worst = 0.0;
    for (const Case &c : cases) {
        const ChainTables chain = chainOf(c.halfLives_s, c.links, c.initial);
        for (const double t : Times) {
            const std::string label = std::string(c.label) + " at t = " + std::to_string(t) + " s";
            SCOPED_TRACE(label);
            worst = std::max(worst, compare(chain, t, label));
        }
    }
    std::cout << "worst relative difference against the reference: " << worst << "\n";
}

// An aged source: the progeny grown in over an age T and then followed for t is the pure parent
// followed for T + t, scaled to the parent's activity at T. The calculator builds it so.
TEST(AnyTime, AgedSourceIsThePureParentAtTheSumOfTheTimes) {
    const double never = std::numeric_limits<double>::infinity();
    for (const double age : {1.0 * Day, 20.0 * Year, 1e5 * Year}) {
        ChainTables chain = chainOf(UraniumSeries, UraniumLinks, {1.0});
        chainsolve::ParentLists lists;
        chainsolve::buildParentLists(chain, lists);
        std::vector<double> ratio(static_cast<std::size_t>(chain.count) + 1, 0.0);
        for (int m = 1; m <= chain.count; ++m)
            ratio[static_cast<std::size_t>(m)] =
                chainsolve::solveMemberActivity(chain, lists, m, age, nullptr, never).activityRatio;
        for (std::size_t k = 2; k <= static_cast<std::size_t>(chain.count); ++k)
            chain.branch[k][k] = ratio[k] / ratio[1];
        for (const double t : {0.0, 1.0, 30 * Day, 100 * Year}) {
            SCOPED_TRACE("age " + std::to_string(age) + " s, t " + std::to_string(t) + " s");
            const chaintest::CheckedReference reference =
                chaintest::checkedReference(chainOf(UraniumSeries, UraniumLinks, {1.0}), age + t);
            ASSERT_TRUE(reference.agreed);
            for (int m = 1; m <= chain.count; ++m) {
                const double got =
                    chainsolve::solveMemberActivity(chain, lists, m, t, nullptr, never)
                        .activityRatio;
                const double want =
                    reference.members[static_cast<std::size_t>(m)].activityRatio / ratio[1];
                if (want > 1e-300) {
                    EXPECT_LE(chaintest::relativeDifference(got, want), Required)
                        << "member " << m << ": " << got << " vs " << want;
                }
            }
        }
    }
}

} // namespace
