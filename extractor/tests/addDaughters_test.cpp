// Daughter inclusion: the chain walk over the fixture's index file and the extraction list built
// from the picks.
#include "extractor/addDaughters.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "chainbuild/chainTables.hpp"
#include "extractor/chainNames.hpp"
#include "extractor/tests/fixtureDataSet.hpp"
#include "platform/console.hpp"

namespace {

using extractor::ChainStatus;
using extractortest::FixtureTree;

// Names are compared as 7-character blank-padded fields, the width of the list's name field;
// resize also cuts longer names to 7.
std::string padded(std::string name) {
    name.resize(7, ' ');
    return name;
}

std::vector<std::string> paddedAll(std::initializer_list<const char *> names) {
    std::vector<std::string> list;
    for (const char *name : names)
        list.push_back(padded(name));
    return list;
}

class DaughterInclusion : public ::testing::Test {
protected:
    // The scripted console with 26 rows lets screen text and cursor rows be checked exactly; the
    // files opened here are closed again in TearDown.
    void SetUp() override {
        platform::consoleOpen(platform::Backend::Scripted, "test");
        platform::setScreenRows(26);
        fixture.openDataFiles();
    }
    void TearDown() override { extractortest::closeDataFiles(); }

    FixtureTree fixture;
};

// Chains worked out by hand from the fixture's daughter records: first daughters are followed to
// the end of each branch, pending branches are taken last in first out, and a parent found after
// its daughter is moved in front of it.
TEST_F(DaughterInclusion, ChainsComeInParentBeforeDaughterOrder) {
    struct Case {
        const char *parent;
        std::vector<std::string> names;
    };
    const std::array<Case, 7> cases{{
        {"Ni-59", paddedAll({"Ni-59"})},
        {"Cs-137", paddedAll({"Cs-137", "Ba-137m"})},
        // Fission as second daughter becomes a pseudo-member of its own.
        {"Cf-252", paddedAll({"Cf-252", "Cm-248", "Sf"})},
        // Fission as only daughter: no pseudo-member.
        {"Cf-254", paddedAll({"Cf-254"})},
        // Built as Po-218 Pb-214 Bi-214 Po-214 Pb-210 Bi-210 Po-210 Tl-210 At-218; Tl-210 and
        // At-218 join existing members and are moved in front of Pb-210 and Bi-214.
        {"Po-218", paddedAll({"Po-218", "Pb-214", "At-218", "Bi-214", "Po-214", "Tl-210", "Pb-210",
                              "Bi-210", "Po-210"})},
        {" Ra-226 ", paddedAll({"Ra-226", "Rn-222", "Po-218", "Pb-214", "At-218", "Bi-214",
                                "Po-214", "Tl-210", "Pb-210", "Bi-210", "Po-210"})},
        {"Tl-210", paddedAll({"Tl-210", "Pb-210", "Bi-210", "Po-210"})},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parent);
        // The " Ra-226 " case shows that blanks around the parent name are accepted, and the
        // Cf-252 case that the fission pseudo-member is named "Sf".
        const auto chain = extractor::chainMemberNames(decaydata::dataFiles().index, c.parent);
        EXPECT_EQ(chain.status, ChainStatus::Built);
        EXPECT_EQ(chain.names, c.names);
    }
}

TEST_F(DaughterInclusion, AParentNotInTheIndexGivesNoChain) {
    // A parent absent from the index yields the NotInIndex status with no names, not an empty
    // Built chain.
    const auto chain = extractor::chainMemberNames(decaydata::dataFiles().index, "Xx-1");
    EXPECT_EQ(chain.status, ChainStatus::NotInIndex);
    EXPECT_TRUE(chain.names.empty());
}

TEST_F(DaughterInclusion, PicksAreWidenedByTheirChainsEachNameOnce) {
    struct Case {
        const char *label;
        std::vector<std::string> request;
        std::vector<std::string> extraction;
    };
    // In the shared-tail case, Pb-210 brings Bi-210 and Po-210; the Ra-226 chain then adds only
    // its names not yet present, so Tl-210, new, comes last. In the fission case Sf is dropped,
    // leaving Cf-252, Cm-248, then Cf-254.
    const std::array<Case, 6> cases{{
        {"no radioactive daughters", paddedAll({"Ni-59"}), paddedAll({"Ni-59"})},
        {"parent first: the daughter stays in the parent's chain", paddedAll({"Cs-137", "Ba-137m"}),
         paddedAll({"Cs-137", "Ba-137m"})},
        {"daughter first: it stays ahead of the parent", paddedAll({"Ba-137m", "Cs-137"}),
         paddedAll({"Ba-137m", "Cs-137"})},
        {"fission pseudo-member left out", paddedAll({"Cf-252", "Cf-254"}),
         paddedAll({"Cf-252", "Cm-248", "Cf-254"})},
        {"a shared tail keeps the place of its first appearance", paddedAll({"Pb-210", "Ra-226"}),
         paddedAll({"Pb-210", "Bi-210", "Po-210", "Ra-226", "Rn-222", "Po-218", "Pb-214", "At-218",
                    "Bi-214", "Po-214", "Tl-210"})},
        {"a pick not in the index contributes nothing", paddedAll({"Xx-1", "Sr-90"}),
         paddedAll({"Sr-90", "Y-90"})},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The stale entry shows that addDaughters replaces what the list held before rather than
        // appending to it.
        std::vector<std::string> extraction{"stale"};
        EXPECT_TRUE(extractor::addDaughters(c.request, extraction));
        EXPECT_EQ(extraction, c.extraction);
    }
}

TEST_F(DaughterInclusion, NineNamesFillALineAndAnEmptyLineFollows) {
    std::vector<std::string> extraction;
    ASSERT_TRUE(extractor::addDaughters(paddedAll({"Po-218"}), extraction));
    // The heading is on row 1 and the nine names of the Po-218 chain fill row 2 exactly.
    EXPECT_EQ(platform::screenText(),
              "Data extracted for:\n"
              "Po-218  Pb-214  At-218  Bi-214  Po-214  Tl-210  Pb-210  Bi-210  Po-210\n");
    // The line after the ninth name is ended, and then the list's own line end leaves row 3
    // empty.
    EXPECT_EQ(platform::cursorRow(), 4);
}

TEST_F(DaughterInclusion, ElevenNamesEndTheirSecondLine) {
    std::vector<std::string> extraction;
    ASSERT_TRUE(extractor::addDaughters(paddedAll({"Ra-226"}), extraction));
    // With eleven names, nine fill row 2 and two end row 3, so the cursor again stands on row 4: a
    // partial last line gets no extra empty line, unlike a full one.
    EXPECT_EQ(platform::screenText(),
              "Data extracted for:\n"
              "Ra-226  Rn-222  Po-218  Pb-214  At-218  Bi-214  Po-214  Tl-210  Pb-210\n"
              "Bi-210  Po-210\n");
    EXPECT_EQ(platform::cursorRow(), 4);
}

TEST(AppendUnique, AddsANameOnlyWhenItsSevenCharactersAreNew) {
    std::vector<std::string> list;
    // "Tc-99  " and "Tc-99m " differ in their seven characters and are both kept; their repeats
    // add nothing, and first-seen order is kept.
    extractor::appendUnique(list, "Tc-99  ");
    extractor::appendUnique(list, "Tc-99m ");
    extractor::appendUnique(list, "Tc-99  ");
    extractor::appendUnique(list, "Tc-99m ");
    EXPECT_EQ(list, (std::vector<std::string>{"Tc-99  ", "Tc-99m "}));
}

// A linear chain of n made-up nuclides Ch-101 -> Ch-102 -> ... (names sort in chain order).
std::vector<extractortest::MadeUpNuclide> linearChain(std::string_view symbol, int n) {
    std::vector<extractortest::MadeUpNuclide> nuclides;
    for (int i = 1; i <= n; ++i) {
        extractortest::MadeUpNuclide nuclide{std::string(symbol) + "-" + std::to_string(100 + i),
                                             {}};
        // Only the last nuclide has no daughter, so the chain ends at Ch-(100 + n).
        if (i < n) nuclide.daughters.push_back(std::string(symbol) + "-" + std::to_string(101 + i));
        nuclides.push_back(nuclide);
    }
    return nuclides;
}

class LongChains : public ::testing::Test {
protected:
    void open(const std::vector<extractortest::MadeUpNuclide> &nuclides) {
        // The made-up index replaces the fixture's as the data set's index; the console is opened
        // only after the index is open.
        tree.write("long.ndx", extractortest::madeUpIndex(nuclides));
        ASSERT_TRUE(decaydata::dataFiles().index.open(tree.path("long.ndx").string(), 150).ok);
        platform::consoleOpen(platform::Backend::Scripted, "test");
        platform::setScreenRows(26);
    }
    void TearDown() override { extractortest::closeDataFiles(); }

    testsupport::TempTree tree;
};

TEST_F(LongChains, TheLongestChainsFitAndLongerAreRefused) {
    // A chain of exactly MaxChainPositions members is built whole, while one more member makes the
    // Bb chain refused with no names at all.
    const int most = chainbuild::MaxChainPositions;
    auto nuclides = linearChain("Aa", most);
    for (auto &n : linearChain("Bb", most + 1))
        nuclides.push_back(n);
    open(nuclides);
    const auto fits = extractor::chainMemberNames(decaydata::dataFiles().index, "Aa-101");
    EXPECT_EQ(fits.status, ChainStatus::Built);
    EXPECT_EQ(fits.names.size(), static_cast<std::size_t>(most));
    EXPECT_EQ(fits.names.back(), padded("Aa-" + std::to_string(100 + most)));
    const auto tooLong = extractor::chainMemberNames(decaydata::dataFiles().index, "Bb-101");
    EXPECT_EQ(tooLong.status, ChainStatus::TooLong);
    EXPECT_TRUE(tooLong.names.empty());
}

TEST_F(LongChains, AChainTooLongRefusesTheExtractionNamingTheNuclide) {
    auto nuclides = linearChain("Aa", 3);
    for (auto &n : linearChain("Bb", chainbuild::MaxChainPositions + 1))
        nuclides.push_back(n);
    open(nuclides);
    // The single Enter answers "Press any key"; no keys left over shows that exactly one key was
    // read.
    platform::scriptKeys("\n");
    std::vector<std::string> extraction;
    // One pick whose chain is too long refuses the whole extraction, even though the Aa-101 chain
    // fits, and the list is left empty.
    EXPECT_FALSE(extractor::addDaughters(paddedAll({"Aa-101", "Bb-101"}), extraction));
    EXPECT_TRUE(extraction.empty());
    EXPECT_EQ(platform::screenText(),
              "Extraction refused: the decay chain of Bb-101 needs more than 250 positions.\n"
              "Press any key to return to the list.\n");
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);
}

TEST_F(LongChains, MoreThanFourHundredNamesRefuseTheExtractionNamingTheChains) {
    // Fourteen chains of 30: the 14th puts names 391 to 420 on the list.
    std::vector<extractortest::MadeUpNuclide> nuclides;
    std::vector<std::string> request;
    // The symbols run from Qa to Qn; each chain adds 30 names, so 14 chains give 420, and the
    // refusal names only Qn-101, whose chain holds the names past the 400th.
    for (char c = 'a'; c < 'a' + 14; ++c) {
        const std::string symbol = std::string("Q") + c;
        for (auto &n : linearChain(symbol, 30))
            nuclides.push_back(n);
        request.push_back(padded(symbol + "-101"));
    }
    open(nuclides);
    platform::scriptKeys("\n");
    std::vector<std::string> extraction;
    EXPECT_FALSE(extractor::addDaughters(request, extraction));
    EXPECT_TRUE(extraction.empty());
    EXPECT_EQ(platform::screenText(),
              "Extraction refused: 420 names with the daughters; one extraction holds 400.\n"
              "Names beyond the 400th come from the chains of: Qn-101\n"
              "Press any key to return to the list.\n");

    // Thirteen chains (390 names) are listed.
    request.pop_back();
    // Reopening the console clears the screen and the refusal text before the second, accepted
    // call with 13 chains and 390 names.
    platform::consoleOpen(platform::Backend::Scripted, "test");
    EXPECT_TRUE(extractor::addDaughters(request, extraction));
    EXPECT_EQ(extraction.size(), 390u);
}

} // namespace
