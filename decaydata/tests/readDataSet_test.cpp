// Loading the whole data set: every nuclide with its radiation records, and the damaged files it
// refuses (naming the file and the record) rather than load figures made from damaged bytes.
#include "decaydata/readDataSet.hpp"

#include <gtest/gtest.h>

#include <string>

#include "decaydata/tests/smallDataSet.hpp"

namespace {

using decaydata::DataSet;
using decaydata::DataSetStatus;

TEST(LoadDataSet, ReadsEveryNuclideAndItsRecords) {
    decaytest::SmallDataSet files;
    DataSet set;
    const decaydata::DataSetLoad load = decaydata::loadDataSet(files.index, files.radiation, set);
    ASSERT_EQ(load.status, DataSetStatus::Loaded) << load.message;
    ASSERT_EQ(set.nuclides.size(), 5u);
    ASSERT_EQ(set.lines.size(), 10u);

    // Cf-252: three records, the fission record kept as it is stored (a program decides that it
    // is no emission); its fission daughter is no nuclide position.
    const auto &cf = set.nuclides[0];
    EXPECT_EQ(cf.record.name, "Cf-252 ");
    EXPECT_EQ(cf.recordNumber, 2);
    EXPECT_EQ(cf.firstLine, 0u);
    EXPECT_EQ(cf.lineCount, 3u);
    EXPECT_EQ(cf.daughterPosition, (std::array<long long, 3>{-1, -1, -1}));
    EXPECT_EQ(set.lines[2].code, 9);
    EXPECT_DOUBLE_EQ(set.lines[2].yield, 3.092E-2);
    EXPECT_DOUBLE_EQ(set.lines[2].energy_MeV, 3.768);
    // 2.645 y = 2.645 x 31556952 s (the year of 365.2425 days).
    EXPECT_TRUE(cf.halfLifeKnown);
    EXPECT_DOUBLE_EQ(cf.halfLife_s, 2.645 * 31556952.0);

    // Ni-59 has no records; Tc-99m's daughter is Tc-99, the fourth nuclide (position 3).
    EXPECT_EQ(set.nuclides[1].lineCount, 0u);
    const auto &tc99m = set.nuclides[4];
    EXPECT_EQ(tc99m.daughterPosition[0], 3);
    EXPECT_EQ(tc99m.firstLine, 6u);
    EXPECT_EQ(tc99m.lineCount, 4u);
    EXPECT_EQ(set.lines[6].code, 1);
    EXPECT_DOUBLE_EQ(set.lines[6].yield, 89.06);
    EXPECT_DOUBLE_EQ(set.lines[6].energy_MeV, 0.140511);
    EXPECT_EQ(set.lines[6].energyDigits, 6);
}

TEST(LoadDataSet, CountsTheSignificantDigitsOfEnergies) {
    struct Case {
        const char *field;
        int digits;
    };
    constexpr Case Cases[] = {
        {" 6.61657E-01", 6},  {"      0.6617", 4}, {"      0.0300", 3}, {"     5.48948", 6},
        {"1.0E+01", 2},       {"  -2.50", 3},      {"0.0", 1},          {"", 1},
        {"12345.678901", 11},
    };
    for (const Case &c : Cases)
        EXPECT_EQ(decaydata::significantDigits(c.field), c.digits) << '"' << c.field << '"';
}

// One defect each in the small data set; the load stops at it and names it.
TEST(LoadDataSet, RefusesDamagedFilesWithTheRecordNamed) {
    struct Case {
        const char *label;
        std::string from; // text replaced in the index (index) or radiation file
        std::string to;
        bool inIndex;
        DataSetStatus status;
        std::string message; // part of the message
    };
    const Case cases[] = {
        {"daughter outside the nuclide records", "   5 9.9996E-01", "  12 9.9996E-01", true,
         DataSetStatus::DamagedIndex, "Daughter 1 of Tc-99m (record 6 of"},
        {"records past the end of the radiation file", "      6    4", "      6    9", true,
         DataSetStatus::DamagedRadiation, "Radiation records 7-15 of Tc-99m run past the end"},
        {"negative radiation count", "      3    1", "      3   -1", true,
         DataSetStatus::DamagedIndex, "The radiation count of P-32 (record 4 of"},
        {"type code 0", "5 1.00000E+02 6.94980E-01", "0 1.00000E+02 6.94980E-01", false,
         DataSetStatus::DamagedRadiation, "Record 4 of"},
        {"an impossible yield", "5 1.00000E+02 6.94980E-01", "5 1.00000E+09 6.94980E-01", false,
         DataSetStatus::DamagedRadiation, "Record 4 of"},
        {"a header beyond the file", "   2   6", "   2  60", true, DataSetStatus::DamagedIndex, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempTree tree;
        std::string index = decaytest::smallIndex(), radiation = decaytest::smallRadiation();
        std::string &text = c.inIndex ? index : radiation;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        tree.write("d.ndx", index);
        tree.write("d.rad", radiation);
        platform::RecordFile indexFile, radiationFile;
        ASSERT_TRUE(indexFile.open(tree.path("d.ndx").string(), 150).ok);
        ASSERT_TRUE(radiationFile.open(tree.path("d.rad").string(), 25).ok);
        DataSet set;
        const decaydata::DataSetLoad load = decaydata::loadDataSet(indexFile, radiationFile, set);
        EXPECT_EQ(load.status, c.status);
        EXPECT_NE(load.message.find(c.message), std::string::npos) << load.message;
        EXPECT_NE(load.message.find(c.inIndex && c.status == DataSetStatus::DamagedIndex ? "d.ndx"
                                                                                         : "d.rad"),
                  std::string::npos)
            << load.message;
        EXPECT_TRUE(set.nuclides.empty());
        EXPECT_TRUE(set.lines.empty());
    }
}

} // namespace
