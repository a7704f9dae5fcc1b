// Fitting message texts into screen rows: cutting to a width and breaking at blanks.
#include "summary/fitColumns.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

TEST(FitColumns, CutsOnlyWhatDoesNotFit) {
    struct Case {
        const char *label;
        const char *text;
        std::size_t columns;
        const char *fitted;
    };
    // clang-format off
    constexpr std::array cases{
        //   label                         text            columns  fitted
        Case{"shorter than the width",     "abc",          5,       "abc"},
        Case{"exactly the width",          "abcde",        5,       "abcde"},
        Case{"one too long",               "abcdef",       5,       "ab..."},
        Case{"sigma counts one column",    "\u03a3\u03a3\u03a3\u03a3\u03a3", 5, "\u03a3\u03a3\u03a3\u03a3\u03a3"},
        Case{"cut after a sigma",          "\u03a3\u03a3\u03a3\u03a3\u03a3\u03a3", 5, "\u03a3\u03a3..."},
        Case{"width below the ellipsis",   "abcdef",       2,       "..."},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(summary::fitColumns(c.text, c.columns), c.fitted);
    }
}

TEST(WrapColumns, BreaksAtBlanksAndIndentsTheFollowingLines) {
    struct Case {
        const char *label;
        const char *text;
        std::size_t columns;
        std::size_t indent;
        std::vector<std::string> lines;
    };
    const std::array cases{
        Case{"fits on one line", "one two", 10, 2, {"one two"}},
        Case{"break at the last blank that fits", "one two three", 10, 2, {"one two", "  three"}},
        Case{"blank exactly at the width", "one two3 four", 8, 1, {"one two3", " four"}},
        Case{"word longer than a line is cut",
             "abcdefghij kl",
             4,
             1,
             {"abcd", " efg", " hij", " kl"}},
        Case{"leading blank kept, no empty first line", " abcdefgh", 4, 0, {" abc", "defg", "h"}},
        Case{"empty text gives one empty line", "", 10, 3, {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(summary::wrapColumns(c.text, c.columns, c.indent), c.lines);
    }
}

TEST(WrapColumns, EveryLineFitsAReportRow) {
    const std::string message =
        " Incomplete report: Radiation records 100001-102000 of Am-242m run "
        "past the end of ../../data/sets/endf-b-viii.0/decay.rad "
        "(1299998 records).";
    for (const std::string &line : summary::wrapColumns(message, summary::ReportLineColumns, 3)) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), summary::ReportLineColumns);
        EXPECT_NE(line.back(), ' ');
    }
}

} // namespace
