// Chain construction on the literal index of chainIndex.hpp: the members in the order the
// construction places them, every link it records (and none besides), and the refusals.
#include "chain/buildChain.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chainIndex.hpp"
#include "tests/support/tempTree.hpp"

namespace {

using chain::BuildStatus;

// One expected non-zero entry of the branch matrix: the fraction of the parent position's decays
// that produce the daughter position. Positions count from 1, as in the tables.
struct Link {
    int parent, daughter;
    double fraction;
};

// Expected constructions, traced by hand through the construction rules.
struct ConstructionCase {
    // SCOPED_TRACE shows the label, so a failed check names its case.
    const char *label;
    const char *parent;
    BuildStatus status;
    // This is the expected result.branched. It is checked only for built cases with a listed
    // member order.
    bool branched;
    std::vector<const char *> members; // construction order, before any ordering
    std::vector<Link> links;           // every non-zero matrix entry besides (1, 1)
};

// In the rejoining case, Dm-4 is at position 3 and Dm-3 at position 4. Link (4, 3) therefore runs
// from a later position to an earlier one: construction order does not always put parents first.
// In the Ka-1 case, Ka-2 and Ka-5 both link into the one Sf at position 4, while Ka-1's fission
// branch gets its own Sf at position 8.
const std::vector<ConstructionCase> constructionCases = {
    {"linear",
     "Li-1",
     BuildStatus::Built,
     false,
     {"Li-1", "Li-2", "Li-3"},
     {{1, 2, 1.0}, {2, 3, 1.0}}},
    {"branched",
     "Br-1",
     BuildStatus::Built,
     true,
     {"Br-1", "Br-2", "Br-3"},
     {{1, 2, 0.6}, {1, 3, 0.4}}},
    {"rejoining: Dm-3 merges into Dm-4, its second daughter Dm-5 is not followed",
     "Dm-1",
     BuildStatus::Built,
     true,
     {"Dm-1", "Dm-2", "Dm-4", "Dm-3"},
     {{1, 2, 0.3}, {2, 3, 1.0}, {1, 4, 0.7}, {4, 3, 1.0}}},
    {"fission as second daughter",
     "Fa-1",
     BuildStatus::Built,
     true,
     {"Fa-1", "Fa-2", "Sf"},
     {{1, 2, 0.9}, {1, 3, 0.1}}},
    {"fission as first of two daughters is moved last",
     "Fb-1",
     BuildStatus::Built,
     true,
     {"Fb-1", "Fb-2", "Sf"},
     {{1, 2, 0.95}, {1, 3, 0.05}}},
    {"fission first of three is rotated to third",
     "Fc-1",
     BuildStatus::Built,
     true,
     {"Fc-1", "Fc-2", "Sf", "Fc-3"},
     {{1, 2, 0.5}, {1, 3, 0.02}, {1, 4, 0.48}}},
    {"third-daughter Sf joins the existing Sf, second-daughter Sf' never does",
     "Ka-1",
     BuildStatus::Built,
     true,
     {"Ka-1", "Ka-2", "Ka-3", "Sf", "Ka-4", "Ka-5", "Ka-6", "Sf"},
     {{1, 2, 0.97},
      {2, 3, 0.5},
      {2, 4, 0.01},
      {2, 5, 0.49},
      {5, 6, 0.9},
      {5, 4, 0.01},
      {5, 7, 0.09},
      {1, 8, 0.03}}},
    {"two fission members at the end",
     "Wa-1",
     BuildStatus::Built,
     true,
     {"Wa-1", "Wa-2", "Wa-3", "Sf", "Sf"},
     {{1, 2, 0.9}, {2, 3, 0.9}, {2, 4, 0.1}, {1, 5, 0.1}}},
    {"fission-only member links nowhere",
     "Sa-1",
     BuildStatus::Built,
     true,
     {"Sa-1", "Sa-2", "Sa-3"},
     {{1, 2, 0.5}, {1, 3, 0.5}}},
    {"a fraction without daughter links nowhere",
     "Sc-1",
     BuildStatus::Built,
     true,
     {"Sc-1", "Sc-2", "Sc-3"},
     {{1, 2, 0.6}, {1, 3, 0.4}}},
    {"parent decaying only by fission", "Sd-1", BuildStatus::Built, false, {"Sd-1"}, {}},
    {"fission branch on top after a merge ends the construction",
     "Ft-1",
     BuildStatus::Built,
     true,
     {"Ft-1", "Ft-2", "Ft-3", "Ft-4"},
     {{1, 2, 0.9}, {2, 3, 0.6}, {3, 4, 1.0}, {2, 4, 0.4}}},
    {"exactly 30 members", "Lo-02", BuildStatus::Built, false, {}, {}},
    {"31 members", "Lo-01", BuildStatus::TooManyMembers, false, {}, {}},
    {"daughter loop", "Zl-1", BuildStatus::DamagedIndex, false, {}, {}},
    {"32 pending branches", "Pv-01", BuildStatus::TooManyPending, false, {}, {}},
    {"daughter record outside the index", "Xd-1", BuildStatus::DamagedIndex, false, {}, {}},
    {"parent not in the index", "Qq-1", BuildStatus::ParentNotFound, false, {}, {}},
};

std::string padded7(const char *name) {
    return chain::padded(name, 7);
}

// Each case starts from fresh tables seeded with stray entries. The full matrix comparison below
// then shows the build cleared every entry it did not set.
TEST(BuildChain, PlacesEveryMemberOnceAndRecordsExactlyItsLinks) {
    chaintest::ChainIndex data;
    for (const ConstructionCase &c : constructionCases) {
        SCOPED_TRACE(c.label);
        chain::ChainTables tables;
        // Leftovers of an earlier chain must not survive the reset.
        tables.branch[3][2] = 0.5;
        // Position 30 is the last table position. The 30-member case skips the matrix check, so
        // this stray entry is tested only by the shorter chains.
        tables.branch[30][30] = 1.0;
        const chain::BuildResult result = chain::buildChain(data.index, c.parent, tables);
        ASSERT_EQ(result.status, c.status) << result.problem;
        // A refusal must leave both the returned count and the table count at 0. No member or
        // matrix check follows.
        if (c.status != BuildStatus::Built) {
            EXPECT_EQ(result.count, 0);
            EXPECT_EQ(tables.count, 0);
            continue;
        }
        // The 30-member case is marked by its empty member list. Only its count and its last
        // member's name are checked.
        if (c.members.empty()) { // the 30-member chain
            ASSERT_EQ(result.count, 30);
            EXPECT_EQ(tables.member[30].name, padded7("Lo-31"));
            continue;
        }
        EXPECT_EQ(result.branched, c.branched);
        ASSERT_EQ(result.count, static_cast<int>(c.members.size()));
        EXPECT_EQ(tables.count, result.count);
        // Names are compared in the stored form, padded to 7 characters.
        for (std::size_t i = 0; i < c.members.size(); ++i)
            EXPECT_EQ(tables.member[i + 1].name, padded7(c.members[i])) << "position " << i + 1;

        // The expected matrix holds (1, 1) = 1.0 and the case's links. Every other entry must be
        // exactly 0.
        common::BranchMatrix expected{};
        expected[1][1] = 1.0;
        for (const Link &l : c.links)
            expected[static_cast<std::size_t>(l.parent)][static_cast<std::size_t>(l.daughter)] =
                l.fraction;
        // The loops start at 0, so the unused row and column 0 must also stay 0.
        for (std::size_t p = 0; p < expected.size(); ++p)
            for (std::size_t d = 0; d < expected.size(); ++d)
                EXPECT_EQ(tables.branch[p][d], expected[p][d])
                    << "entry (" << p << ", " << d << ")";
    }
}

TEST(BuildChain, FissionMemberHasNoHalfLifeDaughtersOrEnergies) {
    chaintest::ChainIndex data;
    chain::ChainTables tables;
    ASSERT_EQ(chain::buildChain(data.index, "Fa-1", tables).status, BuildStatus::Built);
    // Fa-1 places its fission member at position 3, as in the "fission as second daughter" case.
    const chain::ChainMember &sf = tables.member[3];
    EXPECT_EQ(sf.name, "Sf     ");
    // The blank fields have the record widths: 8 characters of half-life text and 2 of unit.
    EXPECT_EQ(sf.halfLifeText, "        ");
    EXPECT_EQ(sf.halfLifeUnit, "  ");
    EXPECT_EQ(sf.alphaEnergy + sf.electronEnergy + sf.photonEnergy, 0.0);
    // A zero row over all three positions shows the fission member has no daughters.
    for (std::size_t d = 1; d <= 3; ++d)
        EXPECT_EQ(tables.branch[3][d], 0.0);
}

TEST(BuildChain, MemberRowsCarryTheIndexFields) {
    chaintest::ChainIndex data;
    chain::ChainTables tables;
    // The parent is given padded to 7 characters here and unpadded in the other tests; both forms
    // build.
    ASSERT_EQ(chain::buildChain(data.index, "Li-1   ", tables).status, BuildStatus::Built);
    const chain::ChainMember &li1 = tables.member[1];
    EXPECT_EQ(li1.halfLifeText, "    10.0");
    EXPECT_EQ(li1.halfLifeUnit, "y ");
    // The energies per decay come straight from the parent's index record. Li-3's photon energy is
    // checked at position 3.
    EXPECT_EQ(li1.alphaEnergy, 5.0);
    EXPECT_EQ(li1.electronEnergy, 0.01);
    EXPECT_EQ(li1.photonEnergy, 0.002);
    EXPECT_EQ(tables.member[3].photonEnergy, 1.2);
}

TEST(BuildChain, DamagedIndexIsNamedInTheProblem) {
    chaintest::ChainIndex data;
    chain::ChainTables tables;
    const chain::BuildResult result = chain::buildChain(data.index, "Xd-1", tables);
    ASSERT_EQ(result.status, BuildStatus::DamagedIndex);
    // The problem text names both the record and the daughter number that lies outside the index.
    EXPECT_NE(result.problem.find("Xd-1 names daughter 5000"), std::string::npos) << result.problem;
}

// Daughters that lead back to an ancestor, as damaged data sets hold them. A second daughter
// naming the parent itself used to be linked as entry (1, 1), overwriting the parent's initial
// amount: the chain was then solved for 0.1 of the parent, and every activity came out ten times
// too small without a word. Each loop is now refused and named.
// clang-format off
constexpr const char *LoopIndexLines[] = {
    "   2  13                                                                                                                                              ",
    "Ya-1        1.0y B-            0    0     0   0   3 9.0000E-01   2 1.0000E-01   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Ya-2        1.0d B-            0    0     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Yc-1        1.0y B-            0    0     0   0   4 1.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Yd-1        1.0y B-            0    0     0   0   6 5.0000E-01   7 5.0000E-01   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Yd-2        1.0d B-            0    0     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Yd-3        1.0h B-            0    0     0   0   5 1.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Ye-1        1.0y B-            0    0     0   0   9 5.0000E-01  10 5.0000E-01   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Ye-2        1.0d B-            0    0     0   0  11 9.0000E-01   8 1.0000E-01   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Ye-3        1.0h B-            0    0     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Ye-4        1.0m B-            0    0     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Yf-1        1.0y B-            0    0     0   0  13 1.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
    "Yf-2        1.0d B-            0    0     0   0  12 5.0000E-01  12 5.0000E-01   0 0.0000E+000.000000.1000000.000000   0   0   0    0   0  0     1.0000",
};
// clang-format on

struct LoopCase {
    // The exact problem text expected for each parent's refusal.
    const char *parent;
    const char *problem;
};

TEST(BuildChain, SelfDaughterOverwroteTheParentsInitialAmount) {
    testsupport::TempTree tree;
    std::string text;
    for (const char *line : LoopIndexLines)
        text += std::string(line) + "\r\n";
    tree.write("loops.ndx", text);
    platform::RecordFile index;
    ASSERT_TRUE(index.open(tree.path("loops.ndx").string(), 150).ok);

    // In the first two cases, a record names itself as a daughter. In the other three, a
    // descendant names an ancestor, and the problem text names both.
    constexpr LoopCase cases[] = {
        {"Ya-1", "record of Ya-1 names itself as a daughter: a decay loop."},
        {"Yc-1", "record of Yc-1 names itself as a daughter: a decay loop."},
        {"Yd-1", "record of Yd-3 names daughter Yd-1, an ancestor of Yd-3: a decay loop."},
        {"Ye-1", "record of Ye-2 names daughter Ye-1, an ancestor of Ye-2: a decay loop."},
        {"Yf-1", "record of Yf-2 names daughter Yf-1, an ancestor of Yf-2: a decay loop."},
    };
    for (const LoopCase &c : cases) {
        SCOPED_TRACE(c.parent);
        chain::ChainTables tables;
        const chain::BuildResult result = chain::buildChain(index, c.parent, tables);
        // Each loop must be refused as a damaged index with exactly this text and a count of 0.
        EXPECT_EQ(result.status, BuildStatus::DamagedIndex);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(result.count, 0);
    }
}

} // namespace
