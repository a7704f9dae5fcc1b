#include "tests/support/summaryFixture.hpp"

#include <fstream>
#include <string_view>

namespace testsupport {

namespace {

// Index: record 1 holds the first and last nuclide record numbers; then one line per nuclide,
// sorted on the name. Each line is written in two pieces: columns 1-92 (name, half-life value and
// unit, decay modes, radiation pointer P and count N, beta pointer B and point count NB, three
// daughter record numbers with branching fractions) and columns 93-150 (energies per decay, not
// read by orvane32, a blank, six counts of which the second is the photon list size, a blank and
// the atomic mass in g/mol).
//
// Cf-254 has spontaneous fission as its first daughter, Es-254 as its second. Sr-90 has a third
// daughter behind an empty second slot, which the report must leave out. Zr-93 points past the
// end of the radiation file and Zr-95 runs past it (records 1227-1231 of 1229).
// clang-format off
constexpr std::string_view IndexText =
    "   2  17                                                                                    "
    "                                                          \r\n"
//   name   half-life unit modes  P      N    B     NB  d1  b1         d2  b2         d3  b3
    "Ba-137m   2.552m IT            0    1     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   1   0    0   0  0   136.9058\r\n"
    "Be-11     13.76s B-            1    2     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   1   0    0   0  0    11.0217\r\n"
    "Bk-250    3.212h B-            3    1     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0   250.0783\r\n"
    "Cf-254     60.5d SFA           4    2     0   09999 9.9690E-01   6 3.1000E-03   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0   254.0873\r\n"
    "Cm-250     8300y SFA           6    0     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0   250.0784\r\n"
    "Co-60    5.2713y B-            6    3     0   2   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   2   0    0   0  0    59.9338\r\n"
    "Cs-137    30.08y B-            9    3     0   0   2 9.4700E-01   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   1   0    0   0  0   136.9071\r\n"
    "Es-254    275.7d A SFB-       12    8     0   0   4 1.0000E+009999 3.0000E-08  11 1.7400E-06"
    "0.000000.0000000.000000   0   3   0    0   0  0   254.0880\r\n"
    "Fe-55     2.744y EC           20    3     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0    54.9383\r\n"
    "Fm-254     3.24h SFA          23    0     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0   254.0850\r\n"
    "H-3       12.32y B-           23    1     3   2   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0     3.0160\r\n"
    "Pa-234     6.70h B-           24 1200     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   01200   0    0   0  0   234.0433\r\n"
    "Sr-90     28.79y B-         1224    1     6   2  15 1.0000E+00   0 0.0000E+00   4 1.0000E-05"
    "0.000000.0000000.000000   0   0   0    0   0  0    89.9077\r\n"
    "Y-90       64.0h B-         1225    1     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0    89.9072\r\n"
    "Zr-93      1.61myB-         1300    2     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   0   0    0   0  0    92.9065\r\n"
    "Zr-95     64.03d B-         1226    5     0   0   0 0.0000E+00   0 0.0000E+00   0 0.0000E+00"
    "0.000000.0000000.000000   0   2   0    0   0  0    94.9080\r\n";

// Radiation records: type code, yield per 100 decays (type 9: fission fraction per decay), energy
// in MeV. Records 25-1224 (Pa-234) are 1200 copies of PaLine, written in between.
constexpr std::string_view RadiationHead =
    "1 1.00000E+02 6.62000E-01\r\n" //    1 Ba-137m
    "5 1.00000E+02 5.00000E+00\r\n" //    2 Be-11
    "1 1.00000E+02 1.20000E+01\r\n" //    3
    "5 1.00000E+02 2.93700E-01\r\n" //    4 Bk-250
    "9 9.96900E-01 3.93000E+00\r\n" //    5 Cf-254
    "8 3.10000E-01 5.83400E+00\r\n" //    6
    "5 1.00000E+02 9.57000E-02\r\n" //    7 Co-60
    "1 1.00000E+02 1.17320E+00\r\n" //    8
    "1 1.00000E+02 1.33250E+00\r\n" //    9
    "5 9.47000E+01 1.74100E-01\r\n" //   10 Cs-137
    "5 5.30000E+00 4.16300E-01\r\n" //   11
    "2 5.60000E+00 3.00000E-02\r\n" //   12
    "8 9.30000E+01 6.41600E+00\r\n" //   13 Es-254
    "8 7.00000E+00 6.35900E+00\r\n" //   14
    "1 2.00000E+00 6.00000E-02\r\n" //   15
    "2 5.00000E+00 1.00000E-01\r\n" //   16
    "2 9.00000E+00 1.50000E-02\r\n" //   17
    "6 1.20000E+01 3.64000E-02\r\n" //   18
    "7 2.00000E+01 8.50000E-03\r\n" //   19
    "9 3.00000E-08 4.00000E+00\r\n" //   20
    "2 1.62000E+01 5.88000E-03\r\n" //   21 Fe-55
    "2 3.30000E+00 6.49000E-03\r\n" //   22
    "7 6.07000E+01 5.20000E-03\r\n" //   23
    "5 1.00000E+02 5.68500E-03\r\n";//   24 H-3
constexpr std::string_view PaLine =
    "1 1.00000E-01 1.00000E+00\r\n";//   25-1224 Pa-234
constexpr int PaLineCount = 1200;
constexpr std::size_t RadiationRecords = 1229;
constexpr std::string_view RadiationTail =
    "5 1.00000E+02 1.95800E-01\r\n" // 1225 Sr-90
    "5 1.00000E+02 9.26700E-01\r\n" // 1226 Y-90
    "5 1.00000E+02 1.17100E-01\r\n" // 1227 Zr-95
    "1 5.45000E+01 8.00000E-01\r\n" // 1228
    "1 4.43000E+01 6.00000E-01\r\n";// 1229

// Beta spectra: endpoint energy in MeV, then the values at the points. A two-point spectrum has
// its points at 0 and at the endpoint.
constexpr std::string_view BetaText =
    "    0.318\r\n" //  1 Co-60 endpoint
    "      3.0\r\n" //  2
    "      1.0\r\n" //  3
    "   0.0186\r\n" //  4 H-3 endpoint; a spectrum of zeros
    "      0.0\r\n" //  5
    "      0.0\r\n" //  6
    "    0.546\r\n" //  7 Sr-90 endpoint
    "      2.0\r\n" //  8
    "      1.0\r\n";//  9
// clang-format on

constexpr std::string_view IniText = "'index.dat',    'set\\fixture.ndx', 150\r\n"
                                     "'radition.dat', 'set\\fixture.rad', 25\r\n"
                                     "'beta.dat',     'set\\fixture.bet', 9\r\n";

// Every line of text has length characters before its CR LF.
bool linesHaveLength(std::string_view text, std::size_t length, std::string_view what,
                     std::string &message) {
    std::size_t start = 0;
    long line = 1;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos || end - start != length) {
            message = std::string(what) + " line " + std::to_string(line) + " is not " +
                      std::to_string(length) + " characters long.";
            return false;
        }
        start = end + 2;
        ++line;
    }
    return true;
}

bool writeFile(const std::filesystem::path &path, std::string_view text, std::string &message) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) message = "Cannot write " + path.string() + ".";
    return static_cast<bool>(out);
}

} // namespace

bool writeSummaryFixture(const std::filesystem::path &dir, std::string &message) {
    std::string radiation(RadiationHead);
    for (int i = 0; i < PaLineCount; ++i)
        radiation += PaLine;
    radiation += RadiationTail;
    if (!linesHaveLength(IndexText, 150, "index", message) ||
        !linesHaveLength(radiation, 25, "radiation", message) ||
        !linesHaveLength(BetaText, 9, "beta", message))
        return false;
    if (radiation.size() != RadiationRecords * 27) {
        message =
            "The radiation file does not hold " + std::to_string(RadiationRecords) + " records.";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(dir / "set", error);
    if (error) {
        message = "Cannot create " + (dir / "set").string() + ": " + error.message();
        return false;
    }
    return writeFile(dir / "orvane.ini", IniText, message) &&
           writeFile(dir / "set" / "fixture.ndx", IndexText, message) &&
           writeFile(dir / "set" / "fixture.rad", radiation, message) &&
           writeFile(dir / "set" / "fixture.bet", BetaText, message);
}

} // namespace testsupport
