// The data-set identity of index record 1: written by the builder, read back by the programs.
#include <gtest/gtest.h>

#include <string>

#include "decaydata/dataSetIdentity.hpp"
#include "decaydata/recordLayouts.hpp"

using namespace decaydata;

namespace {

const std::string BlankHeader = "   2  15" + std::string(142, ' ');

} // namespace

TEST(DataSetIdentity, WrittenIdentityReadsBackAndLeavesTheRangeAndLengthAlone) {
    const std::string header =
        withDataSetIdentity(BlankHeader, 268042, 183577, "20261212T193736Z-28cfe2f8891e");
    ASSERT_EQ(header.size(), 150u);
    EXPECT_EQ(header.substr(0, 10), "   2  15  ");
    // The fields as a reader of fixed columns sees them (counted by hand from the layout).
    EXPECT_EQ(header.substr(10, 10), "    268042");
    EXPECT_EQ(header.substr(21, 10), "    183577");
    EXPECT_EQ(header.substr(32, 32), "20261212T193736Z-28cfe2f8891e   ");
    EXPECT_EQ(header.find_first_not_of(' ', 64), std::string::npos);
    const DataSetIdentity identity = readDataSetIdentity(header);
    ASSERT_EQ(identity.status, IdentityStatus::Present) << identity.problem;
    EXPECT_EQ(identity.radiationRecords, 268042);
    EXPECT_EQ(identity.betaRecords, 183577);
    EXPECT_EQ(identity.stamp, "20261212T193736Z-28cfe2f8891e");
}

TEST(DataSetIdentity, AbsentPresentOrDamagedNamingTheField) {
    struct Case {
        const char *label;
        int column; // where text is put into a header carrying an identity (0: blank header)
        const char *text;
        IdentityStatus status;
        const char *problem;
    };
    // clang-format off
    const Case cases[] = {
        // label                       column text        status                    problem
        {"blank columns 9-150",        0,     "",          IdentityStatus::Absent,  ""},
        {"as written",                 1,     "   2",      IdentityStatus::Present, ""},
        {"count that is no number",    18,    "1o1",       IdentityStatus::Damaged,
         "the radiation file record count (columns 11-20) reads \"1o1\""},
        {"count left-aligned",         22,    "726       ", IdentityStatus::Damaged,
         "the beta file record count (columns 22-31) reads \"726\""},
        {"negative count",             28,    "-726",      IdentityStatus::Damaged,
         "the beta file record count (columns 22-31) reads \"-726\""},
        {"stamp with a blank inside",  41,    " x",        IdentityStatus::Damaged,
         "the build stamp (columns 33-64) reads \"20261212 x80000Z-aaaa\""},
        {"stamp moved right",          33,    "  ",        IdentityStatus::Damaged,
         "the build stamp (columns 33-64) reads \"261212T080000Z-aaaa\""},
        {"stamp cut away",             33,    "                                ",
         IdentityStatus::Damaged, "the build stamp (columns 33-64) reads \"\""},
        {"text after the fields",      150,   "x",         IdentityStatus::Damaged,
         "column 150 lies outside its fields"},
        {"text between the ranges",    9,     "#",         IdentityStatus::Damaged,
         "column 9 lies outside its fields"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::string header =
            c.column == 0 ? BlankHeader
                          : withDataSetIdentity(BlankHeader, 101, 726, "20261212T080000Z-aaaa");
        if (c.column > 0)
            header.replace(static_cast<std::size_t>(c.column - 1), std::string(c.text).size(),
                           c.text);
        const DataSetIdentity identity = readDataSetIdentity(header);
        EXPECT_EQ(identity.status, c.status);
        EXPECT_EQ(identity.problem, c.problem);
    }
}
