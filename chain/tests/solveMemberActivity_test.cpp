// The chain solution against the multiprecision reference of referenceSolution.hpp, which solves
// the chain's linear decay equations symbolically at 120 and 240 digits (more where those two
// disagree) and is used only where two precisions agree to 1e-20. The program must agree with it
// to 1e-12 relative on every activity and integral above 1e-300: the printed four digits are then
// the exact ones except at exact rounding ties.
#include "chainsolve/solveMemberActivity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chainsolve/pathBateman.hpp"
#include "chain/tests/chainFixtures.hpp"
#include "chainsolve/tests/referenceSolution.hpp"

namespace {

using namespace chaintest;

constexpr double Required = 1e-12;
// The method itself reaches a few units of the last place of a double; a worst case beyond this
// is a numerical regression even while the required agreement still holds.
constexpr double Attained = 2e-15;
constexpr double Year = DaysPerYear;
constexpr double Second = DaysPerSecond;
constexpr double Minute = 60 * Second;
constexpr double Hour = 3600 * Second;

struct Worst {
    double error = 0.0;
    std::string where;
    void note(double e, const std::string &label) {
        if (e > error) {
            error = e;
            where = label;
        }
    }
};

// Compares every member of the chain with the reference; returns the largest relative difference.
double compareWithReference(const chain::ChainTables &chain, const std::string &label,
                            Worst *worst = nullptr) {
    const CheckedReference reference = checkedReference(chain, HundredYears);
    EXPECT_TRUE(reference.agreed) << label << ": the reference did not agree with itself";
    chain::ParentLists lists;
    chain::buildParentLists(chain, lists);
    double largest = 0.0;
    for (int m = 1; m <= chain.count; ++m) {
        const chain::MemberActivity got = chain::solveMemberActivity(chain, lists, m, HundredYears);
        const ReferenceMember &want = reference.members[static_cast<std::size_t>(m)];
        const std::string where = label + ", member " + std::to_string(m);
        EXPECT_TRUE(std::isfinite(got.activityRatio) && std::isfinite(got.integral)) << where;
        if (decayedAway(chain, m, HundredYears, chain::DecayedAwayExponent)) {
            EXPECT_EQ(got.activityRatio, 0.0) << where;
        } else if (std::fabs(want.activityRatio) > 1e-300) {
            const double e = relativeDifference(got.activityRatio, want.activityRatio);
            EXPECT_LE(e, Required)
                << where << " A(t)/Ao " << got.activityRatio << " vs " << want.activityRatio;
            largest = std::max(largest, e);
            if (worst) worst->note(e, where + " A(t)/Ao");
        }
        if (std::fabs(want.integral) > 1e-300) {
            const double e = relativeDifference(got.integral, want.integral);
            EXPECT_LE(e, Required)
                << where << " intA/Ao " << got.integral << " vs " << want.integral;
            largest = std::max(largest, e);
            if (worst) worst->note(e, where + " intA/Ao");
        }
    }
    return largest;
}

// Hand-checkable cases: closed forms evaluated with the standard library in long double.
TEST(SolveMemberActivity, SingleMemberIsExponentialDecayAndItsIntegral) {
    struct Case {
        const char *label;
        double halfLife_days;
    };
    constexpr Case cases[] = {
        {"Cs-137-like, lambda t = 2.3", 30.08 * Year},
        {"very long-lived, lambda t = 5.7e-8", 4.468e9 * Year},
        {"lambda t below 1e-13", 1e17 * Year},
        {"short-lived, lambda t = 149", 170.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const chain::ChainTables chain = linearChain({c.halfLife_days});
        chain::ParentLists lists;
        chain::buildParentLists(chain, lists);
        const auto got = chain::solveMemberActivity(chain, lists, 1, HundredYears);
        const long double lambda = Ln2 / c.halfLife_days;
        const long double x = lambda * HundredYears;
        EXPECT_NEAR(got.activityRatio / static_cast<double>(std::exp(-x)), 1.0, 1e-15);
        EXPECT_NEAR(got.integral / static_cast<double>(-std::expm1(-x) / lambda), 1.0, 1e-15);
    }
}

TEST(SolveMemberActivity, ShortLivedParentHasDecayedAwayButItsTransformationsRemain) {
    // lambda t = 1774.7 > 180: the activity prints as 0, the integral is 1/lambda.
    const chain::ChainTables chain = linearChain({14.262, 14.262 * 2});
    chain::ParentLists lists;
    chain::buildParentLists(chain, lists);
    for (int m : {1, 2}) {
        const auto got = chain::solveMemberActivity(chain, lists, m, HundredYears);
        EXPECT_EQ(got.activityRatio, 0.0);
        EXPECT_GT(got.integral, 0.0);
    }
    // Daughter of such a parent through a long-lived member: not decayed away.
    const chain::ChainTables viaLongLived = linearChain({14.262, 1e4 * Year, 1.0});
    chain::buildParentLists(viaLongLived, lists);
    EXPECT_GT(chain::solveMemberActivity(viaLongLived, lists, 3, HundredYears).activityRatio, 0.0);
}

TEST(SolveMemberActivity, EqualConstantsUseTheConfluentForm) {
    // Two members with equal lambda: A2/Ao = lambda t exp(-lambda t) (by hand from the equations);
    // three: (lambda t)^2 / 2 exp(-lambda t).
    const double halfLife = 10 * Year;
    const chain::ChainTables chain = linearChain({halfLife, halfLife, halfLife});
    chain::ParentLists lists;
    chain::buildParentLists(chain, lists);
    const long double x = Ln2 / halfLife * HundredYears;
    const auto a2 = chain::solveMemberActivity(chain, lists, 2, HundredYears);
    const auto a3 = chain::solveMemberActivity(chain, lists, 3, HundredYears);
    EXPECT_NEAR(a2.activityRatio / static_cast<double>(x * std::exp(-x)), 1.0, 1e-15);
    EXPECT_NEAR(a3.activityRatio / static_cast<double>(x * x / 2 * std::exp(-x)), 1.0, 1e-15);
}

// Hand-made chains of every shape the solution must handle.
struct ChainCase {
    const char *label;
    chain::ChainTables (*make)();
};

chain::ChainTables strontium() {
    return linearChain({28.79 * Year, 64.00 * Hour});
}

chain::ChainTables radiumLinear() {
    return linearChain(
        {1600 * Year, 3.8235, 3.098 * Minute, 26.8 * Minute, 19.9 * Minute, 164.3e-6 * Second});
}

chain::ChainTables thoriumBranched() {
    // Th-228 series: Bi-212 branches to Po-212 and Tl-208, both ending in stable Pb-208.
    return chainOf({1.9116 * Year, 3.66, 55.6 * Second, 0.145 * Second, 10.64 * Hour,
                    60.55 * Minute, 0.299e-6 * Second, 3.053 * Minute},
                   {{1, 2, 1.0},
                    {2, 3, 1.0},
                    {3, 4, 1.0},
                    {4, 5, 1.0},
                    {5, 6, 1.0},
                    {6, 7, 0.6406},
                    {6, 8, 0.3594}});
}

chain::ChainTables diamond() {
    // 1 -> 2, 3; both -> 4 -> 5: two paths to members 4 and 5.
    return chainOf({5.0 * Year, 2.0 * Year, 0.5 * Year, 3.0 * Year, 20.0 * Year},
                   {{1, 2, 0.4}, {1, 3, 0.6}, {2, 4, 1.0}, {3, 4, 1.0}, {4, 5, 1.0}});
}

// A U-238-like series of 21 members with its rejoining branches (Po-218, Bi-214, Pb-210 and
// Bi-210) and half-lives from 164 microseconds to 4.5e9 years.
chain::ChainTables uraniumSeries() {
    return chainOf({4.468e9 * Year,    // 1 U-238
                    24.10,             // 2 Th-234
                    1.159 * Minute,    // 3 Pa-234m
                    6.70 * Hour,       // 4 Pa-234
                    245500 * Year,     // 5 U-234
                    75380 * Year,      // 6 Th-230
                    1600 * Year,       // 7 Ra-226
                    3.8235,            // 8 Rn-222
                    3.098 * Minute,    // 9 Po-218
                    26.8 * Minute,     // 10 Pb-214
                    1.5 * Second,      // 11 At-218
                    35e-3 * Second,    // 12 Rn-218
                    19.9 * Minute,     // 13 Bi-214
                    164.3e-6 * Second, // 14 Po-214
                    1.30 * Minute,     // 15 Tl-210
                    22.20 * Year,      // 16 Pb-210
                    5.012,             // 17 Bi-210
                    8.32 * Minute,     // 18 Hg-206
                    138.376,           // 19 Po-210
                    4.202 * Minute,    // 20 Tl-206
                    3.0e-6 * Second},  // 21 an invented very short member below Po-210
                   {{1, 2, 1.0},       {2, 3, 1.0},        {3, 4, 0.0016},    {3, 5, 0.9984},
                    {4, 5, 1.0},       {5, 6, 1.0},        {6, 7, 1.0},       {7, 8, 1.0},
                    {8, 9, 1.0},       {9, 10, 0.9998},    {9, 11, 0.0002},   {11, 12, 0.001},
                    {11, 13, 0.999},   {12, 14, 1.0},      {10, 13, 1.0},     {13, 14, 0.99979},
                    {13, 15, 0.00021}, {14, 16, 1.0},      {15, 16, 1.0},     {16, 17, 0.999998},
                    {16, 18, 1.9e-8},  {17, 19, 0.999999}, {17, 20, 1.32e-6}, {18, 20, 1.0},
                    {19, 21, 1e-3}});
}

chain::ChainTables longLivedInARow() {
    // Ten members with lambda t between 1e-8 and 1e-4: the integrals' textbook sums cancel.
    return linearChain({4.468e9 * Year, 7.04e8 * Year, 2.14e6 * Year, 1.6e7 * Year, 245500 * Year,
                        75380 * Year, 3.3e5 * Year, 1.5e6 * Year, 1e9 * Year, 8e7 * Year});
}

chain::ChainTables longChainOfLongLived() {
    std::vector<double> halfLives;
    for (int i = 0; i < 25; ++i)
        halfLives.push_back(std::pow(10.0, 3.0 + 0.27 * i) * Year * (1.0 + 0.1 * (i % 3)));
    return linearChain(halfLives);
}

chain::ChainTables exactlyEqual() {
    // Equal constants at several places of one path, mixed with others.
    return linearChain({10 * Year, 10 * Year, 3.0, 10 * Year, 3.0, 3.0, 1600 * Year, 1600 * Year});
}

chain::ChainTables oneUlpApart() {
    chain::ChainTables chain = linearChain({30.0 * Year, 1.0, 1.0, 1.0, 2.0, 50.0 * Year});
    const double inf = std::numeric_limits<double>::infinity();
    chain.decayConstant[3] = std::nextafter(chain.decayConstant[2], inf);
    chain.decayConstant[4] = std::nextafter(chain.decayConstant[3], inf);
    chain.decayConstant[6] = std::nextafter(chain.decayConstant[1], -inf);
    return chain;
}

chain::ChainTables evenlySpacedExponents() {
    // lambda t = 3.3 k for k = 1..30: the spacing at which the recurrence takes over.
    std::vector<double> halfLives;
    for (int k = 1; k <= 30; ++k)
        halfLives.push_back(Ln2 * HundredYears / (3.3 * k));
    return linearChain(halfLives);
}

chain::ChainTables closeModerateExponents() {
    // lambda t = 1.0, 1.3, ..., 4.3: close enough for the classical recurrence to lose digits.
    std::vector<double> halfLives;
    for (int k = 0; k < 12; ++k)
        halfLives.push_back(Ln2 * HundredYears / (1.0 + 0.3 * k));
    return linearChain(halfLives);
}

chain::ChainTables moderateExponents() {
    // lambda t between 0.5 and 90 in a shuffled order, with a branch that rejoins.
    return chainOf({50 * Year, 7 * Year, 21.77 * Year, 1.9116 * Year, 5.75 * Year, 3.0 * Year,
                    0.8 * Year, 13.0 * Year},
                   {{1, 2, 0.7},
                    {1, 3, 0.3},
                    {2, 4, 1.0},
                    {3, 4, 1.0},
                    {4, 5, 1.0},
                    {5, 6, 0.5},
                    {5, 7, 0.5},
                    {6, 8, 1.0},
                    {7, 8, 1.0}});
}

chain::ChainTables stiff() {
    // Microseconds to 1e10 years in one chain, with an equal pair among the short-lived members.
    return linearChain({1e10 * Year, 1e-6 * Second, 5e9 * Year, 3e-7 * Second, 3e-7 * Second,
                        1e5 * Year, 1.0 * Second, 2.0 * Year, 1e-3 * Second, 1e12 * Year});
}

constexpr ChainCase chainCases[] = {
    {"linear, Sr-90 -> Y-90", strontium},
    {"linear, Ra-226 to Po-214", radiumLinear},
    {"branched, Th-228 series", thoriumBranched},
    {"rejoining diamond", diamond},
    {"long, U-238-like series of 21 members", uraniumSeries},
    {"long-lived in a row", longLivedInARow},
    {"25 long-lived members", longChainOfLongLived},
    {"exactly equal constants", exactlyEqual},
    {"constants one ulp apart", oneUlpApart},
    {"30 evenly spaced exponents", evenlySpacedExponents},
    {"12 close exponents between 1 and 4.3", closeModerateExponents},
    {"moderate exponents, rejoining", moderateExponents},
    {"stiff: microseconds to 1e12 years", stiff},
};

TEST(SolveMemberActivity, AgreesWithTheMultiprecisionReferenceOnHandMadeChains) {
    Worst worst;
    for (const ChainCase &c : chainCases) {
        SCOPED_TRACE(c.label);
        compareWithReference(c.make(), c.label, &worst);
    }
    std::cout << "[ worst    ] " << worst.error << " at " << worst.where << "\n";
    EXPECT_LE(worst.error, Attained) << worst.where;
}

// Random chains: half-lives log-uniform from 1 microsecond to 1e12 years, a third of them in the
// band lambda t = 0.1 to 200 where series and recurrence meet, some repeated exactly or one ulp
// apart; each member has one or two parents at lower positions.
chain::ChainTables randomChain(std::mt19937_64 &random) {
    std::uniform_int_distribution<int> size(2, 30);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = size(random);
    std::vector<double> lambdas;
    for (int i = 0; i < n; ++i) {
        const double u = unit(random);
        double lambda = 0.0;
        if (u < 0.1 && !lambdas.empty()) {
            lambda = lambdas[static_cast<std::size_t>(random() % lambdas.size())];
        } else if (u < 0.2 && !lambdas.empty()) {
            lambda = std::nextafter(lambdas.back(), 2.0 * lambdas.back());
        } else if (u < 0.5) {
            lambda = std::exp(std::log(0.1) + unit(random) * std::log(2000.0)) / HundredYears;
        } else {
            const double halfLife = std::exp(
                std::log(1e-6 * Second) + unit(random) * std::log((1e12 * Year) / (1e-6 * Second)));
            lambda = Ln2 / halfLife;
        }
        lambdas.push_back(lambda);
    }
    chain::ChainTables chain = linearChain(std::vector<double>(static_cast<std::size_t>(n), 1.0));
    for (std::size_t d = 1; d <= lambdas.size(); ++d)
        chain.decayConstant[d] = lambdas[d - 1];
    std::vector<double> paths(static_cast<std::size_t>(n) + 1, 0.0);
    paths[1] = 1;
    for (int d = 2; d <= n; ++d) {
        chain.branch[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(d)] = 0.0;
        const int first = 1 + static_cast<int>(random() % static_cast<std::uint64_t>(d - 1));
        chain.branch[static_cast<std::size_t>(first)][static_cast<std::size_t>(d)] =
            0.05 + 0.95 * unit(random);
        paths[static_cast<std::size_t>(d)] = paths[static_cast<std::size_t>(first)];
        const int second = 1 + static_cast<int>(random() % static_cast<std::uint64_t>(d - 1));
        if (second != first && unit(random) < 0.25 &&
            paths[static_cast<std::size_t>(d)] + paths[static_cast<std::size_t>(second)] < 300) {
            chain.branch[static_cast<std::size_t>(second)][static_cast<std::size_t>(d)] =
                1e-4 + unit(random);
            paths[static_cast<std::size_t>(d)] += paths[static_cast<std::size_t>(second)];
        }
    }
    return chain;
}

TEST(SolveMemberActivity, AgreesWithTheMultiprecisionReferenceOnRandomChains) {
    std::mt19937_64 random(20240611);
    Worst worst;
    for (int i = 0; i < 80; ++i) {
        const chain::ChainTables chain = randomChain(random);
        compareWithReference(chain, "random chain " + std::to_string(i), &worst);
    }
    std::cout << "[ worst    ] " << worst.error << " at " << worst.where << "\n";
    EXPECT_LE(worst.error, Attained) << worst.where;
}

// expDividedDifferences against the classical recurrence carried out at 600 digits (distinct
// nodes only; at that precision its cancellation of at most a few hundred digits is harmless).
TEST(ExpDividedDifferences, MatchesTheRecurrenceInMultiprecision) {
    using Big = Decimal<300>;
    struct Case {
        const char *label;
        std::vector<long double> nodes; // ascending
    };
    std::vector<Case> cases = {
        {"two far nodes", {-1e6L, 0.0L}},
        {"close pair", {-1.0L - 1e-15L, -1.0L}},
        {"cluster near zero", {-3e-8L, -2e-8L, -1e-8L, -5e-9L, 0.0L}},
        {"one far node below a cluster", {-500.0L, -2.0L, -1.9L, -1.8L, -1.7L, 0.0L}},
        {"one far node above a cluster", {-50.0L, -49.9L, -49.8L, -49.7L, -49.6L, 0.0L}},
    };
    for (double spacing : {2.5, 3.0, 3.3, 4.0, 6.0, 7.0}) {
        Case c{"evenly spaced", {}};
        for (int k = 30; k >= 0; --k)
            c.nodes.push_back(-spacing * k);
        cases.push_back(c);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t n = c.nodes.size();
        std::vector<Big> level(n);
        for (std::size_t i = 0; i < n; ++i)
            level[i] = exp(Big(c.nodes[i]));
        Big leading = n == 1 ? level[0] : Big(0);
        for (std::size_t k = 1; k < n; ++k) {
            for (std::size_t i = 0; i + k < n; ++i)
                level[i] = (level[i + 1] - level[i]) / (Big(c.nodes[i + k]) - Big(c.nodes[i]));
            if (k + 2 == n) leading = level[0];
        }
        if (n == 2) leading = exp(Big(c.nodes[0]));
        const chain::ExpDividedDifferences got = chain::expDividedDifferences(c.nodes);
        EXPECT_LE(relativeDifference(static_cast<double>(got.all), static_cast<double>(level[0])),
                  1e-15);
        EXPECT_LE(
            relativeDifference(static_cast<double>(got.leading), static_cast<double>(leading)),
            1e-15);
    }
}

// Random node sets of 31 nodes with gaps log-uniform from 1e-4 to 30, the regime where series rows
// and the recurrence meet. The 300-digit recurrence cancels by at most about 31 x 4 + 40 digits
// here, so it is exact far beyond double.
TEST(ExpDividedDifferences, MatchesTheRecurrenceInMultiprecisionOnRandomSpacings) {
    using Big = Decimal<300>;
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double worst = 0.0;
    for (int set = 0; set < 40; ++set) {
        std::vector<long double> nodes(31);
        long double z = 0.0L;
        for (std::size_t i = nodes.size(); i-- > 0;) {
            nodes[i] = z;
            z -= static_cast<long double>(std::exp(std::log(1e-4) + unit(random) * std::log(3e5)));
        }
        std::vector<Big> level(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            level[i] = exp(Big(nodes[i]));
        for (std::size_t k = 1; k < nodes.size(); ++k)
            for (std::size_t i = 0; i + k < nodes.size(); ++i)
                level[i] = (level[i + 1] - level[i]) / (Big(nodes[i + k]) - Big(nodes[i]));
        const double got = static_cast<double>(chain::expDividedDifferences(nodes).all);
        const double e = relativeDifference(got, static_cast<double>(level[0]));
        EXPECT_LE(e, 1e-15) << "set " << set;
        worst = std::max(worst, e);
    }
    std::cout << "[ worst    ] " << worst << "\n";
}

} // namespace
