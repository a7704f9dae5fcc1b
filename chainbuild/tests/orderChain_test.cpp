#include "chainbuild/orderChain.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using chainbuild::BranchMatrix;

// Room for the lists of these tests and a margin of cells that must stay untouched.
constexpr std::size_t Positions = 8;

bool sameMatrix(const BranchMatrix &a, const BranchMatrix &b) {
    if (a.positions() != b.positions()) return false;
    for (std::size_t i = 0; i <= a.positions(); ++i)
        for (std::size_t j = 0; j <= a.positions(); ++j)
            if (a[i][j] != b[i][j]) return false;
    return true;
}

struct Member {
    std::string name;
    int tag = 0; // data that must travel with the name
};

struct Link {
    int parent, daughter; // positions before ordering
    double fraction;
};

// A list and matrix built from names and links; keeps a copy to check that after ordering every
// matrix entry still belongs to the same pair of names.
class OrderChain : public ::testing::Test {
protected:
    void build(std::vector<std::string> names, std::vector<Link> links) {
        n = static_cast<int>(names.size());
        list.assign(1, Member{});
        for (std::size_t i = 0; i < names.size(); ++i)
            list.push_back(Member{names[i], static_cast<int>(i + 1)});
        matrix.reset(Positions);
        // Diagonal and unused cells carry markers that must move (diagonal) or stay (outside).
        for (std::size_t i = 0; i <= Positions; ++i)
            for (std::size_t j = 0; j <= Positions; ++j)
                if (i == 0 || j == 0 || i > names.size() || j > names.size()) matrix[i][j] = -1.0;
        for (std::size_t i = 1; i <= names.size(); ++i)
            matrix[i][i] = 1000.0 + double(i);
        for (const Link &l : links)
            matrix[static_cast<std::size_t>(l.parent)][static_cast<std::size_t>(l.daughter)] =
                l.fraction;
        original = matrix;
        originalList = list;
    }

    chainbuild::OrderResult order() {
        return chainbuild::orderChain(std::span<Member>(list), matrix, n);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (std::size_t i = 1; i < list.size(); ++i)
            result.push_back(list[i].name);
        return result;
    }

    // Every entry (a, b) equals the original entry of the names now at a and b; cells outside
    // 1..n are untouched; tags travelled with their names.
    void expectMatrixFollowsNames() const {
        const auto count = static_cast<std::size_t>(n);
        for (std::size_t a = 1; a <= count; ++a) {
            const auto oa = static_cast<std::size_t>(list[a].tag);
            EXPECT_EQ(originalList[oa].name, list[a].name);
            for (std::size_t b = 1; b <= count; ++b) {
                const auto ob = static_cast<std::size_t>(list[b].tag);
                EXPECT_EQ(matrix[a][b], original[oa][ob]) << "entry " << a << "," << b;
            }
        }
        for (std::size_t i = 0; i <= Positions; ++i)
            for (std::size_t j = 0; j <= Positions; ++j)
                if (i == 0 || j == 0 || i > count || j > count) {
                    ASSERT_EQ(matrix[i][j], -1.0) << "outside cell " << i << "," << j;
                }
    }

    int n = 0;
    std::vector<Member> list, originalList;
    BranchMatrix matrix, original;
};

TEST_F(OrderChain, OrderedListIsLeftAlone) {
    build({"Ra-226 ", "Rn-222 ", "Po-218 "}, {{1, 2, 1.0}, {2, 3, 1.0}, {1, 3, 0.0}});
    EXPECT_TRUE(order().ordered);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ra-226 ", "Rn-222 ", "Po-218 "}));
    EXPECT_TRUE(sameMatrix(matrix, original));
}

TEST_F(OrderChain, OneEntryOrNoLinks) {
    build({"Co-60  "}, {});
    EXPECT_TRUE(order().ordered);
    build({"C      ", "B      ", "A      "}, {});
    EXPECT_TRUE(order().ordered);
    EXPECT_EQ(names(), (std::vector<std::string>{"C      ", "B      ", "A      "}));
    EXPECT_TRUE(sameMatrix(matrix, original));
}

TEST_F(OrderChain, ParentMovesInFrontOfItsEarlierDaughterShiftingTheRest) {
    // D1, X, D2, P with P the parent of D1 and D2: P goes in front of D1 and the others keep their
    // order (a swap would put D1 at the end).
    build({"D1     ", "X      ", "D2     ", "P      "}, {{4, 1, 0.25}, {4, 3, 0.75}});
    EXPECT_TRUE(order().ordered);
    EXPECT_EQ(names(), (std::vector<std::string>{"P      ", "D1     ", "X      ", "D2     "}));
    EXPECT_EQ(matrix[1][2], 0.25);
    EXPECT_EQ(matrix[1][4], 0.75);
    expectMatrixFollowsNames();
}

TEST_F(OrderChain, BranchedChainEndsParentFirst) {
    // A branched chain given daughters first: Bi-212 branches to Po-212 and Tl-208, both to
    // Pb-208 (stable in reality; here just a member), Pb-212 feeds Bi-212.
    build({"Pb-208 ", "Tl-208 ", "Po-212 ", "Bi-212 ", "Pb-212 "},
          {{4, 3, 0.6406}, {4, 2, 0.3594}, {3, 1, 1.0}, {2, 1, 1.0}, {5, 4, 1.0}});
    EXPECT_TRUE(order().ordered);
    expectMatrixFollowsNames();
    for (std::size_t p = 1; p <= 5; ++p)
        for (std::size_t d = 1; d < p; ++d)
            EXPECT_EQ(matrix[p][d], 0.0)
                << list[p].name << " stands after its daughter " << list[d].name;
    EXPECT_EQ(list[1].name, "Pb-212 ");
}

TEST_F(OrderChain, CycleFailsAfterFourTimesNPasses) {
    // Each is the other's parent: every pass exchanges them; 8 exchanges bring back the start
    // order and the 9th pass reports.
    build({"  U-238", "Th-234 "}, {{1, 2, 1.0}, {2, 1, 0.5}});
    const chainbuild::OrderResult result = order();
    EXPECT_FALSE(result.ordered);
    EXPECT_EQ(result.passes, 9);
    EXPECT_EQ(names(), (std::vector<std::string>{"  U-238", "Th-234 "}));
    expectMatrixFollowsNames();
    EXPECT_EQ(chainbuild::orderFailureText(result, "U-238"),
              "Failure in order: greater than 9 passes for U-238.");
}

TEST_F(OrderChain, CountBeyondTheListIsRefused) {
    build({"A      ", "B      "}, {{2, 1, 1.0}});
    EXPECT_FALSE(chainbuild::orderChain(std::span<Member>(list), matrix, 3).ordered);
    EXPECT_FALSE(chainbuild::orderByDescent(std::span<Member>(list), matrix, 3));
    EXPECT_TRUE(sameMatrix(matrix, original));
    // nothing to order
    EXPECT_TRUE(chainbuild::orderChain(std::span<Member>(list), matrix, 0).ordered);
}

TEST_F(OrderChain, DescentOrderKeepsAnOrderedListAndOrdersAnyOther) {
    build({"Ra-226 ", "Rn-222 ", "Po-218 "}, {{1, 2, 1.0}, {2, 3, 1.0}});
    EXPECT_TRUE(chainbuild::orderByDescent(std::span<Member>(list), matrix, n));
    EXPECT_TRUE(sameMatrix(matrix, original));

    // The earliest entry whose parents are all placed comes next: X (no parent) stays first,
    // P before its daughters, D1 and D2 in their own order.
    build({"X      ", "D1     ", "D2     ", "P      "}, {{4, 2, 0.25}, {4, 3, 0.75}, {3, 2, 0.5}});
    EXPECT_TRUE(chainbuild::orderByDescent(std::span<Member>(list), matrix, n));
    EXPECT_EQ(names(), (std::vector<std::string>{"X      ", "P      ", "D2     ", "D1     "}));
    expectMatrixFollowsNames();

    build({"A      ", "B      "}, {{1, 2, 1.0}, {2, 1, 1.0}}); // a cycle: nothing moves
    EXPECT_FALSE(chainbuild::orderByDescent(std::span<Member>(list), matrix, n));
    EXPECT_TRUE(sameMatrix(matrix, original));
}

} // namespace
