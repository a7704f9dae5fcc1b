// A small data set in which every rule of the search shows, as literal fixed-width text:
//
//   Aa-100 10 y   -> Bb-100 (0.6), Cc-100 (0.3), fission (0.1)     own gamma 100 keV 10 %
//   Bb-100 1 d    -> Dd-100 (1)                                     gamma 200 keV 50 %
//   Cc-100 2 d    -> Dd-100 (1)                                     X-ray 30 keV 5 %
//   Dd-100 1 h    -> Ee-100 (1)   reached from Aa-100 by two paths  gamma 661.7 keV 80 %, and
//                                 1, 2, 3, 4 % at 660.7, 662.7, 662.71, 660.69 keV (window edges)
//   Ee-100 20 y   -> Ff-100 (1)   longer-lived than Aa-100: ends its walk   gamma 500 keV 90 %
//   Ff-100 1 s                    below Ee-100 only                 gamma 510 keV 40 %
//   Gg-200 5 m    fission (0.03)  one line of each type 2 to 7 between 661.0 and 662.0 keV, an
//                                 alpha at 5489.48 keV, a fission record (3.7 neutrons: no line
//                                 at 3700 keV) and a gamma of yield 0 at 661.7 keV
//   Hh-400 1 y                    gamma 300 keV 90 %, 661.2 keV 5 %, 199.5 keV 1 %
//   Jj-10  1000 y -> Kk-10 (0.9999)
//   Kk-10  1 y                    gamma 1000 keV 50 %, 1200 keV 20 %
//
// The intensities per decay of Aa-100: Bb-100 0.6, Cc-100 0.3, Dd-100 0.6 + 0.3 = 0.9.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/nuclideName.hpp"
#include "decaydata/readDataSet.hpp"
#include "linesearch/lineTable.hpp"
#include "platform/recordFile.hpp"
#include "tests/support/tempTree.hpp"

namespace linesearchtest {

// clang-format off
inline constexpr std::string_view FixtureIndex[] = {
    "   2  11",
    "Aa-100     10.0y B-            0    1     0   0   3 6.0000E-01   4 3.0000E-019999 1.0000E-010.000000.0000000.000000   0   0   0    1   0  0   100.0000",
    "Bb-100      1.0d B-            1    1     0   0   5 1.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    1   0  0   100.0000",
    "Cc-100      2.0d EC            2    1     0   0   5 1.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    1   0  0   100.0000",
    "Dd-100      1.0h B-            3    5     0   0   6 1.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    5   0  0   100.0000",
    "Ee-100     20.0y B-            8    1     0   0   7 1.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    1   0  0   100.0000",
    "Ff-100      1.0s B-            9    1     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    1   0  0   100.0000",
    "Gg-200      5.0m A SF         10    9     0   09999 3.0000E-02   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    9   0  0   100.0000",
    "Hh-400      1.0y B-           19    3     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    3   0  0   100.0000",
    "Jj-10    1000.0y A            22    0     0   0  11 9.9990E-01   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    0   0  0   100.0000",
    "Kk-10       1.0y B-           22    2     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+000.000000.0000000.000000   0   0   0    2   0  0   100.0000",
};
inline constexpr std::string_view FixtureRadiation[] = {
    "1        10.0      0.1000",
    "1        50.0      0.2000",
    "2         5.0      0.0300",
    "1        80.0      0.6617",
    "1         1.0      0.6607",
    "1         2.0      0.6627",
    "1         3.0     0.66271",
    "1         4.0     0.66069",
    "1        90.0      0.5000",
    "1        40.0      0.5100",
    "2         2.0      0.6613",
    "3         3.0      0.6614",
    "4         4.0      0.6616",
    "5         5.0      0.6610",
    "6         6.0      0.6612",
    "7         7.0      0.6620",
    "8        99.9     5.48948",
    "9        0.03         3.7",
    "1         0.0      0.6617",
    "1        90.0      0.3000",
    "1         5.0      0.6612",
    "1         1.0      0.1995",
    "1        50.0      1.0000",
    "1        20.0      1.2000",
};
// clang-format on

// Lines padded to their length, each ended by CR LF.
inline std::string fixtureFile(const std::string_view *lines, std::size_t count,
                               std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        std::string line(lines[i]);
        line.resize(length, ' ');
        text += line + "\r\n";
    }
    return text;
}

inline std::string fixtureIndexText() {
    return fixtureFile(FixtureIndex, std::size(FixtureIndex), 150);
}
inline std::string fixtureRadiationText() {
    return fixtureFile(FixtureRadiation, std::size(FixtureRadiation), 25);
}
inline constexpr std::string_view FixtureIni = "'index.dat',    'fixture.ndx', 150\r\n"
                                               "'radition.dat', 'fixture.rad', 25\r\n";

// The fixture written into dir (fixture.ndx, fixture.rad, linesearch.ini) of a temporary tree.
inline void writeFixture(const testsupport::TempTree &tree, const std::string &dir = "") {
    const std::string prefix = dir.empty() ? "" : dir + "/";
    tree.write(prefix + "fixture.ndx", fixtureIndexText());
    tree.write(prefix + "fixture.rad", fixtureRadiationText());
    tree.write(prefix + "linesearch.ini", FixtureIni);
}

// The fixture loaded and its search table built.
struct LoadedFixture {
    testsupport::TempTree tree;
    platform::RecordFile index, radiation;
    decaydata::DataSet set;
    linesearch::LineTable table;
    LoadedFixture() {
        writeFixture(tree);
        EXPECT_TRUE(index.open(tree.path("fixture.ndx").string(), 150).ok);
        EXPECT_TRUE(radiation.open(tree.path("fixture.rad").string(), 25).ok);
        const decaydata::DataSetLoad load = decaydata::loadDataSet(index, radiation, set);
        EXPECT_EQ(load.status, decaydata::DataSetStatus::Loaded) << load.message;
        const linesearch::TableBuild built = linesearch::buildLineTable(set, table);
        EXPECT_EQ(built.status, linesearch::TableStatus::Built) << built.message;
    }
    // Position of a nuclide in the set, -1 when absent.
    std::int32_t position(std::string_view name) const {
        for (std::size_t i = 0; i < set.nuclides.size(); ++i)
            if (common::trimBlanks(set.nuclides[i].record.name) == name)
                return static_cast<std::int32_t>(i);
        return -1;
    }
};

} // namespace linesearchtest
