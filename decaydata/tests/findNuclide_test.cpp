#include "decaydata/findNuclide.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "decaydata/tests/smallDataSet.hpp"

namespace {

using decaydata::findNuclide;
using decaydata::NameCompare;
using testsupport::fixedLines;
using testsupport::TempTree;

// Look-ups in the small data set: records 2 Cf-252, 3 Ni-59, 4 P-32, 5 Tc-99, 6 Tc-99m.
struct LookupCase {
    std::string_view label;
    std::string_view name;
    NameCompare how;
    long long record;
};
// clang-format off
constexpr LookupCase LookupCases[] = {
    // label                                 name           how                             record
    {"first record",                         "Cf-252 ",     NameCompare::AsStored,          2},
    {"middle record",                        "P-32   ",     NameCompare::AsStored,          4},
    {"Tc-99 before Tc-99m",                  "Tc-99  ",     NameCompare::AsStored,          5},
    {"last record",                          "Tc-99m ",     NameCompare::AsStored,          6},
    {"sorts before the first",               "Ac-225 ",     NameCompare::AsStored,          0},
    {"sorts after the last",                 "Zr-95  ",     NameCompare::AsStored,          0},
    {"between two records",                  "Na-22  ",     NameCompare::AsStored,          0},
    {"wrong case is another name",           "TC-99M ",     NameCompare::AsStored,          0},
    {"unpadded name is a prefix, not equal", "Tc-99",       NameCompare::AsStored,          0},
    {"leading blank kept as stored",         " P-32  ",     NameCompare::AsStored,          0},
    {"empty name",                           "",            NameCompare::AsStored,          0},
    {"both trimmed, unpadded",               "Tc-99",       NameCompare::BothTrimmed,       5},
    {"both trimmed, blanks around",          "  Tc-99m   ", NameCompare::BothTrimmed,       6},
    {"both trimmed, prefix of a name",       "Tc-9",        NameCompare::BothTrimmed,       0},
    {"record left-trimmed, padded name",     "Ni-59  ",     NameCompare::RecordLeftTrimmed, 3},
    {"record left-trimmed, unpadded name",   "Ni-59",       NameCompare::RecordLeftTrimmed, 0},
};
// clang-format on

TEST(FindNuclide, BinarySearchOverTheHeaderRange) {
    decaytest::SmallDataSet set;
    for (const auto &row : LookupCases) {
        SCOPED_TRACE(row.label);
        std::string message = "stale";
        EXPECT_EQ(findNuclide(set.index, row.name, row.how, message), row.record);
        EXPECT_TRUE(message.empty()) << message;
    }
}

// Every name of a longer index is found under its own record number, and the names around each
// are not, so each narrowing step of the search is taken on both sides.
TEST(FindNuclide, FindsEveryRecordOfALongerIndex) {
    TempTree tree;
    std::string text = fixedLines({"   2  41"}, 150);
    for (int k = 0; k < 40; ++k) {
        // Names Aa-10 .. Aa-49, in byte order.
        text += fixedLines({"Aa-" + std::to_string(10 + k)}, 150);
    }
    tree.write("long.ndx", text);
    platform::RecordFile index;
    ASSERT_TRUE(index.open(tree.path("long.ndx").string(), 150).ok);
    std::string message;
    for (int k = 0; k < 40; ++k) {
        const std::string name = "Aa-" + std::to_string(10 + k);
        SCOPED_TRACE(name);
        EXPECT_EQ(findNuclide(index, name + "  ", NameCompare::AsStored, message), k + 2);
        EXPECT_EQ(findNuclide(index, name + "m ", NameCompare::AsStored, message), 0);
        EXPECT_EQ(findNuclide(index, name, NameCompare::BothTrimmed, message), k + 2);
    }
    EXPECT_TRUE(message.empty()) << message;
}

// Header records that give no usable range. A range whose first record lies after its last is
// empty and is not searched at all, even when its numbers lie outside the file; the other
// damaged headers give a message naming the file.
struct HeaderCase {
    std::string_view label;
    std::string_view header;
    bool damaged;
};
// clang-format off
constexpr HeaderCase HeaderCases[] = {
    // label                              header      damaged
    {"first after last",                  "   5   2", false},
    {"first after last, beyond the file", "9999   3", false},
    {"first record is the header",        "   1   4", true},
    {"first record 0",                    "   0   4", true},
    {"last record beyond the file",       "   2  40", true},
    {"blank header reads as 0 to 0",      "        ", true},
    {"negative first",                    "  -3   4", true},
};
// clang-format on

TEST(FindNuclide, HeaderWithoutAUsableRange) {
    for (const auto &row : HeaderCases) {
        SCOPED_TRACE(row.label);
        TempTree tree;
        std::string text = decaytest::smallIndex();
        text.replace(0, row.header.size(), row.header);
        tree.write("bad.ndx", text);
        platform::RecordFile index;
        const std::string path = tree.path("bad.ndx").string();
        ASSERT_TRUE(index.open(path, 150).ok);
        std::string message;
        EXPECT_EQ(findNuclide(index, "P-32   ", NameCompare::AsStored, message), 0);
        if (row.damaged) {
            EXPECT_NE(message.find(path), std::string::npos) << message;
        } else {
            EXPECT_TRUE(message.empty()) << message;
        }
    }
}

TEST(FindNuclide, IndexWithoutRecordsGivesAMessage) {
    TempTree tree;
    tree.write("empty.ndx", "");
    platform::RecordFile index;
    const std::string path = tree.path("empty.ndx").string();
    ASSERT_TRUE(index.open(path, 150).ok);
    std::string message;
    EXPECT_EQ(findNuclide(index, "P-32   ", NameCompare::AsStored, message), 0);
    EXPECT_EQ(message, "Record 1 is beyond the end of " + path + " (0 records).");
}

TEST(ReadIndexRange, GivesTheNuclideRecords) {
    decaytest::SmallDataSet set;
    decaydata::IndexRange range;
    std::string message;
    ASSERT_TRUE(decaydata::readIndexRange(set.index, range, message)) << message;
    EXPECT_EQ(range.first, 2);
    EXPECT_EQ(range.last, 6);
}

} // namespace
