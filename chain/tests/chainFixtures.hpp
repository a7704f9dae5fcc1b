// Chain tables built directly from half-lives and links, for the solution tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "chain/chainTypes.hpp"

namespace chaintest {

inline constexpr double Ln2 = 0.693147181;      // the program's value of ln 2
inline constexpr double HundredYears = 36525.0; // [days]
inline constexpr double DaysPerYear = 365.2425;
inline constexpr double DaysPerSecond = 1.0 / 86400.0;

struct Link {
    int parent, daughter; // positions, parent first
    double fraction;
};

// Members named M1, M2, ... with the given half-lives [days]; decay constants ln 2 / T.
inline chain::ChainTables chainOf(const std::vector<double> &halfLives_days,
                                  std::initializer_list<Link> links) {
    chain::ChainTables chain;
    chainbuild::resetChainTables(chain);
    chainbuild::reserveChainPositions(chain, halfLives_days.size());
    chain.count = static_cast<int>(halfLives_days.size());
    for (std::size_t i = 0; i < halfLives_days.size(); ++i) {
        chain.member[i + 1].name = chain::padded("M" + std::to_string(i + 1), 7);
        chain.decayConstant[i + 1] = Ln2 / halfLives_days[i];
    }
    chain.branch[1][1] = 1.0;
    for (const Link &l : links)
        chain.branch[static_cast<std::size_t>(l.parent)][static_cast<std::size_t>(l.daughter)] =
            l.fraction;
    return chain;
}

// A linear chain 1 -> 2 -> ... -> n with fraction 1 on every link.
inline chain::ChainTables linearChain(const std::vector<double> &halfLives_days) {
    chain::ChainTables chain = chainOf(halfLives_days, {});
    for (int d = 2; d <= chain.count; ++d)
        chain.branch[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(d)] = 1.0;
    return chain;
}

} // namespace chaintest
