#include "common/nuclideName.hpp"

#include <gtest/gtest.h>

namespace {

using common::IsomerRule;

struct NameCase {
    const char *label;
    IsomerRule rule;
    std::string_view typed;
    std::string_view normalised;
};

constexpr IsomerRule Summary = IsomerRule::SummaryProgram;
constexpr IsomerRule Chain = IsomerRule::ChainProgram;

// Expected names worked out by hand from the two steps: proper case (a letter after a non-letter
// upper, after a letter lower), then the isomer letter at the measured end lowered; padded to 7.
// clang-format off
constexpr NameCase NameCases[] = {
    // label                                     rule     typed        normalised
    {"one-letter element",                       Summary, "p-32",      "P-32   "},
    {"two-letter element",                       Summary, "sr-90",     "Sr-90  "},
    {"upper-case isomer",                        Summary, "AM-242M",   "Am-242m"},
    {"lower-case isomer",                        Summary, "am-242m",   "Am-242m"},
    {"isomer in chain program",                  Chain,   "AM-242M",   "Am-242m"},
    {"no hyphen is inserted",                    Summary, "tc99m",     "Tc99m  "},
    {"hydrogen",                                 Chain,   "H-3",       "H-3    "},
    {"eight characters keep their length",       Summary, "co-60mxx",  "Co-60Mxx"},
    {"summary: trailing blank hides the isomer", Summary, "co-60m ",   "Co-60M "},
    {"chain: trailing blank is not counted",     Chain,   "co-60m ",   "Co-60m "},
    {"summary: leading blank falls one short",   Summary, " co-60m",   " Co-60M"},
    {"chain: leading blank is counted",          Chain,   " co-60m",   " Co-60m"},
    {"chain: field with two trailing blanks",    Chain,   "xe-133m  ", "Xe-133m  "},
    {"a lone letter counts as an isomer letter", Summary, "h",         "h      "},
    {"empty",                                    Summary, "",          "       "},
    {"blanks only",                              Chain,   "       ",   "       "},
    {"letters after digits start a new word",    Summary, "u235M",     "U235m  "},
};
// clang-format on

TEST(NormaliseNuclideName, TableOfNames) {
    for (const NameCase &c : NameCases) {
        SCOPED_TRACE(c.label);
        std::string name(c.typed);
        const std::string &result = common::normaliseNuclideName(name, c.rule);
        EXPECT_EQ(name, c.normalised);
        EXPECT_EQ(&result, &name); // changed in place and returned
    }
}

struct TrimCase {
    std::string_view text, both, leading, trailing;
};

// clang-format off
constexpr TrimCase TrimCases[] = {
    // text      both     leading   trailing
    {"  ab c  ", "ab c",  "ab c  ", "  ab c"},
    {"   ",      "",      "",       ""},
    {"",         "",      "",       ""},
    {"\tx\t",    "\tx\t", "\tx\t",  "\tx\t"}, // only blanks are removed
};
// clang-format on

TEST(TrimBlanks, TableOfTexts) {
    for (const TrimCase &c : TrimCases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(common::trimBlanks(c.text), c.both);
        EXPECT_EQ(common::trimLeadingBlanks(c.text), c.leading);
        EXPECT_EQ(common::trimTrailingBlanks(c.text), c.trailing);
    }
}

TEST(CaseConversion, AsciiOnly) {
    EXPECT_EQ(common::upperCase("c:\\sets\\std.bet 1-z"), "C:\\SETS\\STD.BET 1-Z");
    EXPECT_EQ(common::lowerCase("AM-242M [Az]"), "am-242m [az]");
}

} // namespace
