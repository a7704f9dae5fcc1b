// Puts a list of nuclides linked by parent-daughter fractions into an order in which every parent
// stands before all of its daughters. Each pass moves the first parent found standing after one of
// its daughters in front of that daughter, moving the matrix rows and columns alike; after 4 x n
// passes (a cycle: a nuclide that is its own ancestor) it prints "Failure in order: greater than
// <pass> passes for <name of entry 1>." and waits for a key, leaving the order it had reached.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "chainTables.hpp"
#include "nuclideName.hpp"

namespace common {

// Prints the failure line and waits for a key (the non-template part of orderChain).
void reportOrderFailure(int pass, std::string_view firstName);

// list holds positions 0..n (index 0 unused); Entry has a member `name` viewable as a string.
// Returns true when the list is ordered (an empty list is), false after the failure message and
// also, without a message, when n does not fit the list or the matrix.
template <typename Entry> bool orderChain(std::span<Entry> list, BranchMatrix &matrix, int n) {
    if (n <= 0) return true;
    if (n > MaxChainPositions || list.size() <= static_cast<std::size_t>(n)) return false;
    const auto count = static_cast<std::size_t>(n);
    for (int pass = 1;; ++pass) {
        if (pass > 4 * n) {
            reportOrderFailure(pass, trimBlanks(std::string_view(list[1].name)));
            return false;
        }
        // First parent standing after one of its daughters: rows scanned from the top, each row
        // from its first column up to the diagonal.
        std::size_t p = 0, d = 0;
        for (std::size_t i = 1; i <= count && p == 0; ++i)
            for (std::size_t j = 1; j < i; ++j)
                if (matrix[i][j] != 0.0) {
                    p = i;
                    d = j;
                    break;
                }
        if (p == 0) return true;
        // Move entry p to position d, shifting d..p-1 one place towards the end; rows, then
        // columns, so that (a, b) still links the nuclides now at a and b.
        Entry saved = list[p];
        const auto savedRow = matrix[p];
        for (std::size_t m = p; m-- > d;) {
            list[m + 1] = list[m];
            for (std::size_t c = 1; c <= count; ++c)
                matrix[m + 1][c] = matrix[m][c];
        }
        list[d] = saved;
        for (std::size_t c = 1; c <= count; ++c)
            matrix[d][c] = savedRow[c];
        std::array<double, MaxChainPositions + 1> savedColumn{};
        for (std::size_t r = 1; r <= count; ++r)
            savedColumn[r] = matrix[r][p];
        for (std::size_t m = p; m-- > d;)
            for (std::size_t r = 1; r <= count; ++r)
                matrix[r][m + 1] = matrix[r][m];
        for (std::size_t r = 1; r <= count; ++r)
            matrix[r][d] = savedColumn[r];
    }
}

} // namespace common
