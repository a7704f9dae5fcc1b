// expDividedDifferences remembers series rows by their nodes within a thread. A row must come back
// only for exactly its own nodes: a node set met after a near neighbour (one ulp apart, a shared
// prefix, a longer or shorter row, -0 for 0) gives bit for bit what a thread that has never seen
// another set computes.
#include "chainsolve/pathBateman.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

using Nodes = std::vector<long double>;

chainsolve::ExpDividedDifferences inFreshThread(const Nodes &nodes) {
    chainsolve::ExpDividedDifferences result;
    std::thread([&] { result = chainsolve::expDividedDifferences(nodes); }).join();
    return result;
}

long double below(long double x) {
    return std::nextafter(x, -std::numeric_limits<long double>::infinity());
}

TEST(ExpDividedDifferences, RememberedRowsAreReusedOnlyForTheirOwnNodes) {
    const Nodes cluster = {-2.5L, -1.75L, -1.0L, -0.5L, -1e-9L, 0.0L};
    const std::vector<Nodes> sets = {
        cluster,
        {-2.5L, -1.75L, -1.0L, -0.5L, below(-1e-9L), 0.0L}, // one node one ulp lower
        {below(-2.5L), -1.75L, -1.0L, -0.5L, -1e-9L, 0.0L}, // the row's first node moved
        {-2.5L, -1.75L, -1.0L, -0.5L, 0.0L},                // a node less
        {-2.5L, -1.75L, -1.0L, -0.5L, -1e-9L, -1e-10L, 0.0L}, // a node more
        {-40.0L, -2.5L, -1.75L, -1.0L, -0.5L, -1e-9L, 0.0L},  // the cluster under a far node
        {-2.5L, -1.75L, -1.0L, -0.5L, -1e-9L, -0.0L},         // -0 for the zero node
        {-3.0L, -3.0L, -3.0L, 0.0L},
        {below(-3.0L), -3.0L, -3.0L, 0.0L},
        {-1e4L, -30.0L, -29.0L, -1.0L, 0.0L},
        {-1e4L, -30.0L, -29.0L, 0.0L},
    };
    std::vector<chainsolve::ExpDividedDifferences> fresh;
    for (const Nodes &nodes : sets)
        fresh.push_back(inFreshThread(nodes));
    // Twice through every set in one thread, forwards and backwards, so that each set meets the
    // rows its neighbours left behind.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t j = 0; j < sets.size(); ++j) {
            const std::size_t s = pass == 0 ? j : sets.size() - 1 - j;
            SCOPED_TRACE("set " + std::to_string(s) + ", pass " + std::to_string(pass));
            const chainsolve::ExpDividedDifferences got =
                chainsolve::expDividedDifferences(sets[s]);
            EXPECT_EQ(got.all, fresh[s].all);
            EXPECT_EQ(got.leading, fresh[s].leading);
            EXPECT_GT(got.all, 0.0L);
        }
    }
}

} // namespace
