// Whole screens of orvane32 as a script runs it (plain mode through pipes) on the small fixture
// data set of tests/support/summaryFixture.cpp, compared row by row with the golden transcripts in
// tests/golden/orvane32/.
//
// A golden file is the program's standard output up to the screen at its last question: each
// screen is a line holding only a form feed, then the rows from the top down to the last
// non-empty one, trailing blanks removed. The dump written when the program ends must repeat the
// last screen (the empty answer that ends the session changes nothing visible), so it is checked
// against that screen and not stored.
//
// To rewrite the golden files after an intended change of the screens, run
//     DECAY_UPDATE_GOLDEN=1 ./program_tests --gtest_filter='SummaryScreens.*'
// from <build>/tests, then read the diff of tests/golden/orvane32/ line by line before keeping it.
//
// How the numbers of the golden screens were checked (by hand, on a calculator; every value lies
// clear of a rounding tie at four digits):
// - Specific activity 0.693147 x 6.0231E23 / T[s] / A[g/mol] x 1E-12 TBq/g, the year being
//   365.2425 d: Co-60 (5.2713 y, 59.9338) 41.876 -> 4.188E+01; Cs-137 (30.08 y, 136.9071) 3.2125;
//   Es-254 (275.7 d, 254.0880) 68.978; Cf-254 (60.5 d, 254.0873) 314.34; Fe-55 (2.744 y,
//   54.9383) 87.759; Be-11 (13.76 s, 11.0217) 2.7528E9; H-3 (12.32 y, 3.0160) 356.05; Pa-234
//   (6.70 h, 234.0433) 73956; Sr-90 (28.79 y, 89.9077) 5.1111; Zr-93 (1.61 My, 92.9065)
//   8.8446E-5; Zr-95 (64.03 d, 94.9080) 795.14; Ba-137m (2.552 min, 136.9058) 1.9916E7.
// - Table rows: yields / 100 summed; energy = sum of yield x E; mean = energy / yield. Es-254:
//   alpha 0.93 x 6.416 + 0.07 x 6.359 = 6.41201 MeV; X-rays 0.05 x 0.1 + 0.09 x 0.015 = 0.00635
//   MeV over 0.14, mean 0.045357; total 6.41201 + 0.0012 + 0.00635 + 0.004368 + 0.0017 = 6.425628.
//   Cs-137: beta 0.947 x 0.1741 + 0.053 x 0.4163 = 0.1869366, total with the X-ray 0.1886166.
//   Co-60: gammas 1.1732 + 1.3325 = 2.5057 (mean 1.25285), total 2.6014. Fe-55: X-rays
//   0.162 x 0.00588 + 0.033 x 0.00649 = 0.00116673 over 0.195, Auger 0.607 x 0.0052; total
//   0.00432313. Zr-95 (records 1227-1229 read): gammas 0.545 x 0.8 + 0.443 x 0.6 = 0.7018 over
//   0.988; total 0.8189. Pa-234: 1200 x 0.001 = 1.2 photons of 1 MeV.
// - Constants: photon energies on the knots of the constant table give its values exactly:
//   Es-254 0.02 x 0.357 + 0.05 x 0.457 + 0.09 x 3.72 = 0.36479 R cm^2/(mCi hr) and
//   (0.02 x 2.34 + 0.05 x 3.0 + 0.09 x 24.4)E-18 = 2.3928E-18 Gy m^2/(Bq s); Cs-137 0.056 x 0.866
//   = 0.048496 and 0.056 x 5.68E-18; Zr-95 0.545 x 4.51 + 0.443 x 3.45 = 3.9863 and
//   (0.545 x 29.6 + 0.443 x 22.6)E-18 = 2.61438E-17; Pa-234 1.2 x 5.43 = 6.516 and
//   1.2 x 35.6E-18 = 4.272E-17. Co-60 (1.1732 and 1.3325 MeV, 12.97 and 8.506E-17), Ba-137m
//   (0.662 MeV, 3.789 and 2.484E-17) and Be-11 (12 MeV, extrapolated once: 32.98 and 2.185E-16)
//   lie between knots; their values are the worked cases of the interpolation checked in
//   summary/tests/photonConstants_test.cpp.
// - Mean beta energy of a two-point spectrum (values v1 at 0 and v2 at the endpoint Emax): both
//   curves are straight lines, A = Emax (v1 + v2) / 2 and W = Emax (Emax v2) / 2, so the mean is
//   Emax v2 / (v1 + v2): Co-60 0.318 / 4 = 0.0795, Sr-90 0.546 / 3 = 0.182 MeV. H-3's spectrum
//   of zeros has A = 0: the mean is not defined.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/runProgram.hpp"
#include "tests/support/summaryFixture.hpp"
#include "tests/support/tempTree.hpp"

namespace {

struct ScreenCase {
    const char *label;
    const char *golden;      // file name in tests/golden/orvane32/
    const char *commandLine; // the program's argument, nullptr for none
    const char *answers;     // standard input, one answer per line
};

// clang-format off
constexpr std::array ScreenCases{
    //         label                                        golden
    //         command line   answers
    ScreenCase{"title line above the first prompt",         "titleScreen.txt",
               nullptr,       "\n"},
    ScreenCase{"three daughters, fission the second",       "threeDaughters.txt",
               nullptr,       "es-254\n\n"},
    ScreenCase{"fission the first daughter",                "fissionFirstDaughter.txt",
               nullptr,       "cf-254\n\n"},
    ScreenCase{"no daughters: two empty lines",             "noDaughters.txt",
               nullptr,       "co-60\n\n"},
    ScreenCase{"isomer typed in capitals, shown normalised","isomerNormalised.txt",
               nullptr,       "BA-137M\n\n"},
    ScreenCase{"not in database after a report",            "notInDatabase.txt",
               nullptr,       "cs-137\nxx-1\n\n"},
    ScreenCase{"not in database before any report",         "notInDatabaseFirst.txt",
               nullptr,       "xx-1\nco-60\n\n"},
    ScreenCase{"command-line nuclide: no title line",       "commandLineNuclide.txt",
               "cs-137",      "\n"},
    ScreenCase{"command-line nuclide not found",            "commandLineNotFound.txt",
               "zz-9",        "\n"},
    ScreenCase{"photons all below 10 keV",                  "photonsBelowTenKeV.txt",
               nullptr,       "fe-55\n\n"},
    ScreenCase{"photon above 10 MeV extrapolated",          "photonAboveTenMeV.txt",
               nullptr,       "be-11\n\n"},
    ScreenCase{"beta spectrum, empty second daughter slot", "betaSpectrum.txt",
               nullptr,       "sr-90\n\n"},
    ScreenCase{"beta spectrum integral of zero",            "betaIntegralZero.txt",
               nullptr,       "h-3\n\n"},
    ScreenCase{"1200 photon lines all used",                "photonLines1200.txt",
               nullptr,       "pa-234\n\n"},
    ScreenCase{"radiation records run past the file end",   "recordsPastEnd.txt",
               nullptr,       "zr-95\n\n"},
    ScreenCase{"radiation pointer past the file end",       "pointerPastEnd.txt",
               nullptr,       "zr-93\n\n"},
};
// clang-format on

std::filesystem::path goldenPath(const char *name) {
    return std::filesystem::path(DECAY_SOURCE_DIR) / "tests" / "golden" / "orvane32" / name;
}

bool updatingGolden() {
    const char *flag = std::getenv("DECAY_UPDATE_GOLDEN");
    return flag != nullptr && std::string_view(flag) == "1";
}

std::string readText(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares the transcripts line by line, naming each difference by screen and row.
void expectSameScreens(const std::string &actual, const std::string &golden) {
    const std::vector<std::string> a = splitLines(actual);
    const std::vector<std::string> g = splitLines(golden);
    int screen = 0;
    int row = 0;
    for (std::size_t i = 0; i < std::max(a.size(), g.size()); ++i) {
        const std::string &line = i < a.size() ? a[i] : g[i];
        if (line == "\f") {
            ++screen;
            row = 0;
        } else {
            ++row;
        }
        const std::string none = "<no line>";
        EXPECT_EQ(i < a.size() ? a[i] : none, i < g.size() ? g[i] : none)
            << "screen " << screen << ", row " << row;
    }
}

TEST(SummaryScreens, ReportsMatchTheGoldenScreens) {
    for (const ScreenCase &c : ScreenCases) {
        SCOPED_TRACE(c.label);
        testsupport::TempTree t;
        std::string message;
        ASSERT_TRUE(testsupport::writeSummaryFixture(t.root(), message)) << message;
        std::vector<std::string> args;
        if (c.commandLine != nullptr) args.emplace_back(c.commandLine);
        const auto run = testsupport::runProgram(ORVANE32_PATH, args, t.root().string(), c.answers);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");

        const std::vector<std::string> screens = testsupport::plainScreens(run.output);
        ASSERT_GE(screens.size(), 3U) << run.output;
        EXPECT_EQ(screens.front(), "") << "text before the first screen";
        EXPECT_EQ(screens.back(), screens[screens.size() - 2]) << "the final dump differs";
        std::string transcript;
        for (std::size_t s = 1; s + 1 < screens.size(); ++s)
            transcript += "\f\n" + screens[s];

        const std::filesystem::path golden = goldenPath(c.golden);
        if (updatingGolden()) {
            std::ofstream out(golden, std::ios::binary | std::ios::trunc);
            out << transcript;
            ASSERT_TRUE(out.good()) << "cannot write " << golden;
            std::cout << "rewrote " << golden.string() << "\n";
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
        expectSameScreens(transcript, readText(golden));
    }
}

} // namespace
