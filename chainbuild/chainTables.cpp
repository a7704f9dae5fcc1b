#include "chainbuild/chainTables.hpp"

#include <algorithm>

namespace chainbuild {

namespace {
// Room for the first positions of every chain; most chains need fewer.
constexpr std::size_t InitialPositions = 32;
} // namespace

void BranchMatrix::reset(std::size_t positions) {
    side_ = positions + 1;
    cells_.assign(side_ * side_, 0.0);
}

void BranchMatrix::reserve(std::size_t positions) {
    if (positions + 1 <= side_) return;
    const std::size_t side = positions + 1;
    std::vector<double> cells(side * side, 0.0);
    for (std::size_t p = 0; p < side_; ++p)
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(p * side_), side_,
                    cells.begin() + static_cast<std::ptrdiff_t>(p * side));
    cells_ = std::move(cells);
    side_ = side;
}

std::span<double> BranchMatrix::row(std::size_t p) {
    if (p >= side_) return {};
    return std::span<double>(cells_).subspan(p * side_, side_);
}

std::span<const double> BranchMatrix::row(std::size_t p) const {
    if (p >= side_) return {};
    return std::span<const double>(cells_).subspan(p * side_, side_);
}

void resetChainTables(ChainTables &chain) {
    chain.count = 0;
    const std::size_t positions = std::max(chain.branch.positions(), InitialPositions);
    chain.branch.reset(positions);
    chain.member.assign(positions + 1, ChainMember{});
    chain.decayConstant.assign(positions + 1, 0.0);
}

void reserveChainPositions(ChainTables &chain, std::size_t positions) {
    positions = std::min(positions, static_cast<std::size_t>(MaxChainPositions));
    if (positions <= chain.branch.positions() && positions < chain.member.size() &&
        positions < chain.decayConstant.size())
        return;
    // Grow geometrically, so that a long chain costs a few copies in all.
    const std::size_t room = std::min(std::max(positions, 2 * chain.branch.positions()),
                                      static_cast<std::size_t>(MaxChainPositions));
    chain.branch.reserve(room);
    if (chain.member.size() < room + 1) chain.member.resize(room + 1);
    if (chain.decayConstant.size() < room + 1) chain.decayConstant.resize(room + 1, 0.0);
}

std::string padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

} // namespace chainbuild
