// The exact chain solution over the whole range the decay calculator offers, 1e-6 s to 1e12 y,
// both ways it is computed (one member at a time along its paths, and every member at once over
// the tree of paths, mostly in split form), against the multiprecision reference of
// referenceSolution.hpp (the chain equations solved symbolically at 120 to 960 digits, used only
// where two precisions agree to 1e-20). Decay constants are per second here, as the calculator
// keeps them, and chains start from initial activities on several members (mixtures, aged sources)
// as well as from a pure parent. Every activity and integral above 1e-300 must agree to 1e-12
// relative; none may be negative or NaN.
#include "chainsolve/solveMemberActivity.hpp"
#include "chainsolve/solveWholeChain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <tuple>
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
    4.468e9 * Year, 24.10 * Day,   1.159 * Minute, 6.70 * Hour,    2.455e5 * Year,
    7.538e4 * Year, 1600 * Year,   3.8235 * Day,   3.098 * Minute, 26.8 * Minute,
    1.5 * Second,   19.9 * Minute, 164.3e-6,       1.30 * Minute,  22.20 * Year,
    5.012 * Day,    8.32 * Minute, 138.376 * Day,  4.202 * Minute};
const std::vector<Link> UraniumLinks = {
    {1, 2, 1.0},      {2, 3, 1.0},   {3, 4, 0.0016}, {3, 5, 0.9984},    {4, 5, 1.0},
    {5, 6, 1.0},      {6, 7, 1.0},   {7, 8, 1.0},    {8, 9, 1.0},       {9, 10, 0.9998},
    {9, 11, 0.0002},  {10, 12, 1.0}, {11, 12, 1.0},  {12, 13, 0.99979}, {12, 14, 0.00021},
    {13, 15, 1.0},    {14, 15, 1.0}, {15, 16, 1.0},  {15, 17, 1.9e-8},  {16, 18, 1.0},
    {16, 19, 1.3e-6}, {17, 19, 1.0}};

const std::vector<double> Times = {1e-6, 1.0, Day, 100 * Year, 1e9 * Year, 1e12 * Year};

// Checks one solution against the reference; returns the relative difference (0 where the
// reference is below 1e-300).
double check(double value, double expected, const std::string &where) {
    EXPECT_TRUE(value >= 0.0 && std::isfinite(value)) << where << ": " << value;
    if (std::fabs(expected) <= 1e-300) {
        EXPECT_LE(std::fabs(value), 1e-290) << where;
        return 0.0;
    }
    const double e = chaintest::relativeDifference(value, expected);
    EXPECT_LE(e, Required) << where << " " << value << " vs " << expected;
    return e;
}

// Compares every member, solved both ways, with the reference; returns the largest relative
// difference.
double compare(const ChainTables &chain, double t, const std::string &label) {
    const chaintest::CheckedReference reference = chaintest::checkedReference(chain, t);
    EXPECT_TRUE(reference.agreed) << label << ": the reference did not agree with itself";
    chainsolve::ParentLists lists;
    chainsolve::buildParentLists(chain, lists);
    chainsolve::PreparedChain prepared;
    chainsolve::prepareChain(chain, prepared);
    std::vector<chainsolve::MemberActivity> whole(static_cast<std::size_t>(chain.count) + 1);
    EXPECT_TRUE(chainsolve::solveWholeChain(prepared, t, whole)) << label;
    double largest = 0.0;
    for (int m = 1; m <= chain.count; ++m) {
        const auto k = static_cast<std::size_t>(m);
        const chainsolve::MemberActivity alone = chainsolve::solveMemberActivity(
            chain, lists, m, t, nullptr, std::numeric_limits<double>::infinity());
        const chaintest::ReferenceMember &want = reference.members[k];
        const std::string where = label + ", member " + std::to_string(m);
        for (const auto &[got, how] : {std::pair{alone, "alone"}, std::pair{whole[k], "whole"}}) {
            largest = std::max(largest, check(got.activityRatio, want.activityRatio,
                                              where + " activity (" + how + ")"));
            largest = std::max(
                largest, check(got.integral, want.integral, where + " integral (" + how + ")"));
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
         UraniumSeries,
         UraniumLinks,
         {1.0, 0, 0, 0, 2.0, 0, 0.5}},
        {"equal half-lives", {Day, Day, Day, Day}, linear(4), {1.0}},
        {"nearly equal half-lives",
         {Day, Day * (1 + 1e-10), Day * (1 + 2e-10), Day * (1 - 1e-9)},
         linear(4),
         {1.0}},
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

// n half-lives falling from first by a factor ratio each.
std::vector<double> crowded(std::size_t n, double first, double ratio) {
    std::vector<double> halfLives;
    for (std::size_t i = 0; i < n; ++i)
        halfLives.push_back(first / std::pow(ratio, static_cast<double>(i)));
    return halfLives;
}

// A dense logarithmic grid of times, so that every way the chains' nodes fall (a wide or narrow
// top cluster, far members close to it or to each other, no gap at all) is met, on chains made to
// reach each case: close far pairs and equal far half-lives (the split form refuses them and the
// table takes over), a member a little shorter-lived than a long-lived run, a ladder of half-lives
// a factor of 2 apart (narrow gaps), and the uranium series.
TEST(AnyTime, AgreesWithTheReferenceOverADenseGridOfTimes) {
    const std::vector<Case> cases = {
        {"uranium series", UraniumSeries, UraniumLinks, {1.0}},
        {"close short-lived pair below a long-lived parent",
         {1e6 * Year, Hour, Hour * (1 + 1e-7), 3 * Hour, Day},
         {{1, 2, 0.5}, {1, 3, 0.5}, {2, 4, 1.0}, {3, 4, 1.0}, {4, 5, 1.0}},
         {1.0}},
        {"equal short-lived half-lives", {1e3 * Year, Minute, Minute, Minute}, linear(4), {1.0}},
        {"ladder of half-lives a factor 2 apart",
         {Year, Year / 2, Year / 4, Year / 8, Year / 16, Year / 32, Year / 64, Year / 128},
         linear(8),
         {1.0}},
        {"long-lived run with a slightly shorter member",
         {1e8 * Year, 9e7 * Year, 1e7 * Year, 30 * Day, 29 * Day},
         linear(5),
         {1.0, 0.0, 0.3}},
    };
    constexpr int Points = 61;
    const double first = 1e-6;
    const double last = 1e12 * Year;
    double worst = 0.0;
    for (const Case &c : cases) {
        const ChainTables chain = chainOf(c.halfLives_s, c.links, c.initial);
        for (int i = 0; i < Points; ++i) {
            const double t = first * std::pow(last / first, i / double(Points - 1));
            const std::string label = std::string(c.label) + " at t = " + std::to_string(t) + " s";
            SCOPED_TRACE(label);
            worst = std::max(worst, compare(chain, t, label));
        }
    }
    std::cout << "worst relative difference over the grid: " << worst << "\n";
}

// The two solvers against each other where the reference would be slow: a chain of 45 members
// with half-lives 12 % apart (at some times no gap to split the nodes at, so the walk keeps the
// table for every path), a long linear chain with sources on several members, and time 0.
TEST(AnyTime, WholeChainAgreesWithThePathSums) {
    struct Chain {
        const char *label;
        ChainTables chain;
    };
    const std::vector<Chain> chains = {
        {"crowded half-lives", chainOf(crowded(45, 1e3 * Year, 1.12), linear(45), {1.0})},
        {"crowded half-lives, several sources",
         chainOf(crowded(45, 1e3 * Year, 1.12), linear(45), {1.0, 0, 0, 2.0, 0, 0, 0, 0, 0.5})},
        {"uranium series, aged", chainOf(UraniumSeries, UraniumLinks,
                                         {1.0, 1.0, 1.0, 0.0016, 0.9, 0.5, 0.1, 0.1, 0.1, 0.1})},
    };
    const double never = std::numeric_limits<double>::infinity();
    for (const Chain &c : chains) {
        chainsolve::ParentLists lists;
        chainsolve::buildParentLists(c.chain, lists);
        chainsolve::PreparedChain prepared;
        chainsolve::prepareChain(c.chain, prepared);
        std::vector<chainsolve::MemberActivity> whole(static_cast<std::size_t>(c.chain.count) + 1);
        for (int i = -1; i < 40; ++i) {
            const double t = i < 0 ? 0.0 : 1e-6 * std::pow(1e25, i / 39.0);
            const std::string label = std::string(c.label) + " at t = " + std::to_string(t) + " s";
            SCOPED_TRACE(label);
            ASSERT_TRUE(chainsolve::solveWholeChain(prepared, t, whole));
            for (int m = 1; m <= c.chain.count; ++m) {
                const chainsolve::MemberActivity alone =
                    chainsolve::solveMemberActivity(c.chain, lists, m, t, nullptr, never);
                const chainsolve::MemberActivity &got = whole[static_cast<std::size_t>(m)];
                const std::string where = label + ", member " + std::to_string(m);
                for (const auto &[value, expected, what] :
                     {std::tuple{got.activityRatio, alone.activityRatio, "activity"},
                      std::tuple{got.integral, alone.integral, "integral"}}) {
                    EXPECT_TRUE(value >= 0.0 && std::isfinite(value)) << where << " " << what;
                    if (expected > 1e-300)
                        EXPECT_LE(chaintest::relativeDifference(value, expected), 1e-13)
                            << where << " " << what << " " << value << " vs " << expected;
                    else
                        EXPECT_LE(value, 1e-290) << where << " " << what;
                }
            }
        }
    }
}

// Member i decays to i + 1, i + 2 and i + 3: the number of decay paths grows like 1.84^n. The
// walk stops once its operation budget is spent and says so, instead of running for ever.
TEST(AnyTime, AChainOfExponentiallyManyPathsIsRefused) {
    constexpr int Members = 60;
    std::vector<double> halfLives;
    std::vector<Link> links;
    for (int i = 1; i <= Members; ++i) {
        halfLives.push_back(Day * (i + 0.5));
        for (int d = i + 1; d <= std::min(i + 3, Members); ++d)
            links.push_back({i, d, 1.0 / 3.0});
    }
    const ChainTables chain = chainOf(halfLives, links, {1.0});
    chainsolve::PreparedChain prepared;
    chainsolve::prepareChain(chain, prepared);
    std::vector<chainsolve::MemberActivity> whole(Members + 1);
    chainsolve::SolutionBudget budget;
    EXPECT_FALSE(chainsolve::solveWholeChain(prepared, 1e6 * Year, whole, &budget));
    EXPECT_TRUE(budget.exceeded());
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
