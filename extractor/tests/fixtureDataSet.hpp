// A decay data set for the extractor's tests, written as literal fixed-width text: the radium
// series from Ra-226 to Po-210 with its two branchings that join again (Po-218 to Pb-214 or At-218,
// both to Bi-214; Bi-214 to Po-214 or Tl-210, both to Pb-210), Cs-137 and Ba-137m, Sr-90 and Y-90,
// Cf-252 with spontaneous fission as second daughter and Cm-248 and Cf-254 with fission as only
// daughter, and Ni-59 without radiation records or spectrum. Half-lives, yields and energies are
// rounded values of the evaluated data; the chains are cut where the tests need no more.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "decaydata/dataFiles.hpp"
#include "tests/support/tempTree.hpp"

namespace extractortest {

// Index file: header (nuclide records 2 to 20), then name, half-life and unit, decay modes,
// radiation pointer P and count N, beta pointer B and point count NB, three daughters (record
// number, 9999 for fission) with branching fractions, alpha, electron and photon energy per decay
// [MeV], six counts (the second the photon list size) and the atomic mass [g/mol].
// clang-format off
inline const std::string FixtureIndex =
           "   2  20                                                                                                                                              \r\n"
           "At-218      1.5s A B-          0    1     0   0   5 9.9900E-01   0 0.0000E+00   0 0.0000E+00 6.69300.0000000.000000   0   0   1    1   0  0   218.0087\r\n"
           "Ba-137m   2.552m IT            1    2     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00000.0633000.597300   0   1   2    2   0  0   136.9058\r\n"
           "Bi-210    5.012d B-            3    1     0   3  13 1.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00000.3890000.000000   0   0   1    1   3  0   209.9841\r\n"
           "Bi-214     19.9m B-            4    2     0   0  14 9.9979E-01  19 2.1000E-04   0 0.0000E+00 0.00000.6594001.508200   0   1   1    2   0  0   213.9987\r\n"
           "Cf-252    2.645y A SF          6    3     0   0   8 9.6908E-019999 3.0920E-02   0 0.0000E+00 5.92780.0036000.001200   0   0   2    3   0  1   252.0816\r\n"
           "Cf-254     60.5d SF A          9    1     0   09999 9.9690E-01   0 0.0000E+00   0 0.0000E+00 0.00000.0000000.000000   0   0   0    1   0  1   254.0873\r\n"
           "Cm-248   3.48E5y A SF         10    1     0   09999 8.3900E-02   0 0.0000E+00   0 0.0000E+00 4.65200.0000000.000000   0   0   1    1   0  1   248.0723\r\n"
           "Cs-137    30.08y B-           11    2     4   3   3 9.4700E-01   0 0.0000E+00   0 0.0000E+00 0.00000.1871000.000000   0   0   2    2   3  0   136.9071\r\n"
           "Ni-59        76kyEC           13    0     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00000.0000000.000000   0   0   0    0   0  0    58.9343\r\n"
           "Pb-210    22.20y B- A         13    2     0   0   4 1.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00000.0379000.004800   0   1   1    2   3  0   209.9842\r\n"
           "Pb-214    27.06m B-           15    1     0   0   5 1.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00000.2930000.248000   0   0   1    1   0  0   213.9998\r\n"
           "Po-210  138.376d A            16    2     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00 5.30440.0000000.000000   0   0   1    2   0  0   209.9829\r\n"
           "Po-214    164.3usA            18    1     0   0  11 1.0000E+00   0 0.0000E+00   0 0.0000E+00 7.68660.0000000.000000   0   0   1    1   0  0   213.9952\r\n"
           "Po-218    3.098m A B-         19    1     0   0  12 9.9980E-01   2 2.0000E-04   0 0.0000E+00 6.00180.0000000.000000   0   0   1    1   0  0   218.0090\r\n"
           "Ra-226     1600y A            20    3     0   0  17 1.0000E+00   0 0.0000E+00   0 0.0000E+00 4.77410.0036000.006800   0   1   2    3   0  0   226.0254\r\n"
           "Rn-222   3.8235d A            23    1     0   0  15 1.0000E+00   0 0.0000E+00   0 0.0000E+00 5.48990.0000000.000000   0   0   1    1   0  0   222.0176\r\n"
           "Sr-90     28.79y B-           24    1     8   4  20 1.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00000.1958000.000000   0   0   1    1   4  0    89.9077\r\n"
           "Tl-210     1.30m B-           25    1     0   0  11 1.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00001.6100000.000000   0   0   1    1   0  0   209.9901\r\n"
           "Y-90      64.00h B-           26    1    13   3   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00 0.00000.9327000.000000   0   0   1    1   3  0    89.9071\r\n";

// Radiation file: type code, yield per 100 decays (for code 9: fission yield per decay), energy
// [MeV] (for code 9: neutrons per fission). The Cf-252 fission record carries Y = 0.0309 and
// V = 3.76.
inline const std::string FixtureRadiation =
           "8 9.99000E+01 6.69300E+00\r\n"
           "1 8.51000E+01 6.61657E-01\r\n"
           "6 7.66000E+00 6.24216E-01\r\n"
           "5 1.00000E+02 3.89000E-01\r\n"
           "5 1.90000E+01 1.27000E+00\r\n"
           "1 4.54900E+01 6.09312E-01\r\n"
           "8 8.15000E+01 6.11810E+00\r\n"
           "8 1.51000E+01 6.07560E+00\r\n"
           "9 3.09000E-02 3.76000E+00\r\n"
           "9 9.96900E-01 3.89000E+00\r\n"
           "8 7.51000E+01 5.07840E+00\r\n"
           "5 9.47000E+01 1.74320E-01\r\n"
           "5 5.30000E+00 4.16260E-01\r\n"
           "5 8.40000E+01 4.16000E-03\r\n"
           "1 4.25000E+00 4.65390E-02\r\n"
           "5 4.60000E+01 2.23000E-01\r\n"
           "8 1.00000E+02 5.30433E+00\r\n"
           "1 0.00000E+00 8.03060E-01\r\n"
           "8 9.99895E+01 7.68682E+00\r\n"
           "8 9.99780E+01 6.00235E+00\r\n"
           "8 9.40000E+01 4.78434E+00\r\n"
           "8 5.95000E+00 4.60100E+00\r\n"
           "1 3.64000E+00 1.86211E-01\r\n"
           "8 9.99200E+01 5.48948E+00\r\n"
           "5 1.00000E+02 1.95800E-01\r\n"
           "5 2.40000E+01 1.61000E+00\r\n"
           "5 9.99885E+01 9.32700E-01\r\n";

// Beta file: per spectrum the endpoint energy [MeV], then the NB values; Bi-210, Cs-137, Sr-90 and
// Y-90 in the order of their index records.
inline const std::string FixtureBeta =
           "1.162E+00\r\n"
           "1.200E+00\r\n"
           "1.100E+00\r\n"
           "0.000E+00\r\n"
           "5.120E-01\r\n"
           "1.000E+00\r\n"
           "8.000E-01\r\n"
           "0.000E+00\r\n"
           "5.460E-01\r\n"
           "2.000E+00\r\n"
           "1.900E+00\r\n"
           "1.800E+00\r\n"
           "0.000E+00\r\n"
           "2.279E+00\r\n"
           "5.000E-01\r\n"
           "5.100E-01\r\n"
           "0.000E+00\r\n";

// clang-format on

inline const std::string FixtureIni = "'index.dat',    'set\\fixture.ndx', 150\r\n"
                                      "'radition.dat', 'set\\fixture.rad', 25\r\n"
                                      "'beta.dat',     'set\\fixture.bet', 9\r\n";

// The fixture in a temporary tree: set/fixture.ndx, .rad and .bet, and pellam.ini naming them.
struct FixtureTree {
    testsupport::TempTree tree;

    FixtureTree() {
        tree.write("set/fixture.ndx", FixtureIndex);
        tree.write("set/fixture.rad", FixtureRadiation);
        tree.write("set/fixture.bet", FixtureBeta);
        tree.write("pellam.ini", FixtureIni);
    }
    // Opens the three files as the program's data files.
    void openDataFiles() const {
        decaydata::DataFiles &files = decaydata::dataFiles();
        EXPECT_TRUE(files.index.open(tree.path("set/fixture.ndx").string(), 150).ok);
        EXPECT_TRUE(files.radiation.open(tree.path("set/fixture.rad").string(), 25).ok);
        EXPECT_TRUE(files.beta.open(tree.path("set/fixture.bet").string(), 9).ok);
    }
};

inline void closeDataFiles() {
    decaydata::DataFiles &files = decaydata::dataFiles();
    files.index.close();
    files.radiation.close();
    files.beta.close();
}

// A made-up nuclide for generated data sets: its name and the names of its daughters.
struct MadeUpNuclide {
    std::string name;
    std::vector<std::string> daughters; // at most three; "Sf" for fission
};

// An index file for made-up nuclides (sorted by name, daughters by record number, fraction 1 for
// the first daughter and 0.1 for the others), with no radiation records or spectra. Used for
// chains longer than the fixture's.
inline std::string madeUpIndex(std::vector<MadeUpNuclide> nuclides) {
    std::sort(nuclides.begin(), nuclides.end(),
              [](const MadeUpNuclide &a, const MadeUpNuclide &b) { return a.name < b.name; });
    std::map<std::string, int> record;
    for (std::size_t i = 0; i < nuclides.size(); ++i)
        record[nuclides[i].name] = static_cast<int>(i) + 2;
    const auto fixed = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    std::array<char, 160> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%4d%4d", 2, static_cast<int>(nuclides.size()) + 1);
    std::string text = fixed(buffer.data(), 150) + "\r\n";
    for (const MadeUpNuclide &n : nuclides) {
        std::string line = fixed(n.name, 7) + "     1.0y B-            0    0     0   0";
        for (std::size_t k = 0; k < 3; ++k) {
            const int daughter = k < n.daughters.size()
                                     ? (n.daughters[k] == "Sf" ? 9999 : record.at(n.daughters[k]))
                                     : 0;
            std::snprintf(buffer.data(), buffer.size(), "%4d %.4E", daughter,
                          daughter == 0 ? 0.0 : (k == 0 ? 1.0 : 0.1));
            line += buffer.data();
        }
        line = fixed(line, 150);
        EXPECT_EQ(line.size(), 150u);
        text += line + "\r\n";
    }
    return text;
}

} // namespace extractortest
