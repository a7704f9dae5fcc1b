// The selection list built from the index file, the picks read back from the list box's result,
// and the request list printed from them.
#include "extractor/nuclideList.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "extractor/tests/fixtureDataSet.hpp"
#include "platform/console.hpp"

namespace {

using extractortest::FixtureTree;

TEST(NuclideList, OneEntryPerIndexRecordWithNameModesAndHalfLife) {
    FixtureTree fixture;
    fixture.openDataFiles();
    std::vector<std::string> list;
    std::string message;
    ASSERT_TRUE(extractor::loadNuclideList(decaydata::dataFiles().index, list, message)) << message;
    ASSERT_EQ(list.size(), 19u);
    // name (7), 3 blanks, decay modes (8), 3 blanks, half-life value (8) and unit (2)
    EXPECT_EQ(list[0], "At-218 "
                       "   "
                       "A B-    "
                       "   "
                       "     1.5"
                       "s ");
    EXPECT_EQ(list[1], "Ba-137m"
                       "   "
                       "IT      "
                       "   "
                       "   2.552"
                       "m ");
    EXPECT_EQ(list[6], "Cm-248 "
                       "   "
                       "A SF    "
                       "   "
                       "  3.48E5"
                       "y ");
    EXPECT_EQ(list[8], "Ni-59  "
                       "   "
                       "EC      "
                       "   "
                       "      76"
                       "ky");
    EXPECT_EQ(list[18], "Y-90   "
                        "   "
                        "B-      "
                        "   "
                        "   64.00"
                        "h ");
    for (const std::string &entry : list)
        EXPECT_EQ(entry.size(), extractor::NuclideEntryWidth) << entry;
    extractortest::closeDataFiles();
}

TEST(NuclideList, SelectionTextGivesTheChosenNames) {
    const std::vector<std::string> list{
        "Am-241    A          432.6y ", "Ba-137m   IT         2.552m ",
        "C-14      B-          5700y ", "Tc-99m    IT        6.0072h "};
    using namespace std::string_literals;
    struct Case {
        const char *label;
        std::string result;
        std::vector<std::string> picks;
    };
    const std::array<Case, 6> cases{{
        {"one position", "2"s, {"Ba-137m"}},
        {"positions separated by code 0",
         "4\0"s
         "1"s,
         {"Tc-99m ", "Am-241 "}},
        {"a code 0 after the last number",
         "1\0"s
         "3\0"s,
         {"Am-241 ", "C-14   "}},
        {"several digits",
         "1\0"s
         "0004"s,
         {"Am-241 ", "Tc-99m "}},
        {"positions outside the list are passed over",
         "0\0"s
         "5\0"s
         "3"s,
         {"C-14   "}},
        {"nothing", ""s, {}},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(extractor::parseSelection(c.result, list), c.picks);
    }
}

std::vector<std::string> names(std::size_t n) {
    const std::array<const char *, 10> pool{"Cs-137 ", "Sr-90  ", "Y-90   ", "Ba-137m", "H-3    ",
                                            "C-14   ", "Co-60  ", "Tc-99m ", "I-131  ", "Am-241 "};
    return {pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST(RequestList, OnePickHasNoLineEndBeforeItsFinalBlank) {
    platform::consoleOpen(platform::Backend::Scripted, "test");
    extractor::printRequestList(names(1));
    EXPECT_EQ(platform::screenText(), "List of user's request:\n"
                                      "Cs-137\n" // "Cs-137" + 2 blanks: trailing blanks not shown
                                      "Number =  1\n"
                                      "----------\n");
    EXPECT_EQ(platform::screenCell(2, 9).ch, U' ');
    EXPECT_EQ(platform::cursorRow(), 5);
}

TEST(RequestList, NinePicksEndTheirLineAndALineOfOneBlankFollows) {
    platform::consoleOpen(platform::Backend::Scripted, "test");
    extractor::printRequestList(names(9));
    EXPECT_EQ(platform::screenText(),
              "List of user's request:\n"
              "Cs-137  Sr-90   Y-90    Ba-137m H-3     C-14    Co-60   Tc-99m  I-131\n"
              "\n"
              "Number =  9\n"
              "----------\n");
    EXPECT_EQ(platform::cursorRow(), 6);
}

TEST(RequestList, TenPicksGoOnTheSecondLine) {
    platform::consoleOpen(platform::Backend::Scripted, "test");
    extractor::printRequestList(names(10));
    EXPECT_EQ(platform::screenRowText(3), "Am-241");
    EXPECT_EQ(platform::screenRowText(4), "Number =  10");
}

} // namespace
