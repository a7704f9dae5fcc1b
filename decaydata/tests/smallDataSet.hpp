// A small decay data set for the reader tests, written as literal fixed-width text: five nuclides
// (a spontaneous-fission member, P-32 with a three-point spectrum, Tc-99 and Tc-99m side by side,
// and Ni-59 without radiation records or spectrum).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/recordFile.hpp"
#include "tests/support/tempTree.hpp"

namespace decaytest {

// An index line from its fields in column order; the pieces must fill exactly 150 characters.
inline std::string indexLine(std::initializer_list<std::string_view> pieces) {
    std::string line;
    for (auto piece : pieces)
        line += piece;
    EXPECT_EQ(line.size(), 150u) << line;
    return line;
}

// Index record 1 with the first and last nuclide record numbers.
inline std::string indexHeader(std::string_view firstAndLast) {
    std::string line(firstAndLast);
    line.resize(150, ' ');
    return line;
}

// Pieces of a nuclide line: name, half-life value and unit, decay modes, radiation pointer P and
// count N, beta pointer B and point count NB, three daughters with branching fractions, energies
// per decay [MeV] (alpha, electrons, photons), a blank, six counts (the second is the photon list
// size S), a blank and the atomic mass [g/mol].
inline std::string smallIndex() {
    const std::string noBranch = "   0 0.0000E+00";
    std::string text = indexHeader("   2   6") + "\r\n";
    text += indexLine({"Cf-252 ", "   2.645", "y ",       "A SF    ",    "      0", "    3",
                       "     0",  "   0",     "9999",     " 3.0920E-02", noBranch,  noBranch,
                       "5.91590", "0.000000", "0.000000", " ",           "  0",     "   0",
                       "   2",    "    3",    "   0",     "  1",         " ",       "  252.0816"}) +
            "\r\n";
    text += indexLine({"Ni-59  ", "      76", "ky",       "EC      ",    "      3", "    0",
                       "     0",  "   0",     "   0",     " 0.0000E+00", noBranch,  noBranch,
                       "0.00000", "0.000000", "0.000000", " ",           "  0",     "   0",
                       "   0",    "    0",    "   0",     "  0",         " ",       "   58.9343"}) +
            "\r\n";
    text += indexLine({"P-32   ", "  14.262", "d ",       "B-      ",    "      3", "    1",
                       "     0",  "   3",     "   0",     " 0.0000E+00", noBranch,  noBranch,
                       "0.00000", "0.694980", "0.000000", " ",           "  0",     "   0",
                       "   1",    "    1",    "   3",     "  0",         " ",       "     31.97"}) +
            "\r\n";
    text += indexLine({"Tc-99  ", "   211.1", "ky",       "B-      ",    "      4", "    2",
                       "     0",  "   0",     "   0",     " 0.0000E+00", noBranch,  noBranch,
                       "0.00000", "0.084599", "0.000001", " ",           "  1",     "   1",
                       "   1",    "    2",    "   0",     "  0",         " ",       "   98.9063"}) +
            "\r\n";
    text += indexLine({"Tc-99m ", "  6.0072", "h ",       "IT      ",    "      6", "    4",
                       "     0",  "   0",     "   5",     " 9.9996E-01", noBranch,  noBranch,
                       "0.00000", "0.010513", "0.125920", " ",           "  3",     "   2",
                       "   1",    "    4",    "   0",     "  1",         " ",       "   98.9063"}) +
            "\r\n";
    return text;
}

// Radiation records 1-10: type code, yield per 100 decays, energy in MeV.
inline std::string smallRadiation() {
    return "8 8.16000E+01 6.11810E+00\r\n" // Cf-252
           "8 1.52000E+01 6.07560E+00\r\n"
           "9 3.09200E-02 3.76800E+00\r\n"
           "5 1.00000E+02 6.94980E-01\r\n" // P-32
           "5 9.99984E+01 8.46000E-02\r\n" // Tc-99
           "1 6.50000E-04 8.95000E-02\r\n"
           "1 8.90600E+01 1.40511E-01\r\n" // Tc-99m
           "2 4.19000E+00 1.83670E-02\r\n"
           "6 8.80000E+00 1.19467E-01\r\n"
           "2 4.80000E-01 2.42000E-03\r\n";
}

// P-32's block: the endpoint energy, then three values.
inline std::string smallBeta() {
    return "1.711E+00\r\n"
           "1.000E+00\r\n"
           "5.000E-01\r\n"
           "0.000E+00\r\n";
}

// The three files written into a temporary directory and opened.
struct SmallDataSet {
    testsupport::TempTree tree;
    platform::RecordFile index;
    platform::RecordFile radiation;
    platform::RecordFile beta;

    SmallDataSet() {
        tree.write("small.ndx", smallIndex());
        tree.write("small.rad", smallRadiation());
        tree.write("small.bet", smallBeta());
        EXPECT_TRUE(index.open(tree.path("small.ndx").string(), 150).ok);
        EXPECT_TRUE(radiation.open(tree.path("small.rad").string(), 25).ok);
        EXPECT_TRUE(beta.open(tree.path("small.bet").string(), 9).ok);
    }
};

} // namespace decaytest
