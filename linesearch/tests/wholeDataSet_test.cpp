// The search on the data set built from the evaluated library (<build>/data/linesearch.ini, or
// the INI file named by DECAY_LINESEARCH_INI): the whole set loads, and the answers a
// spectroscopist knows come out first. Skipped when no evaluated library was built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "linesearch/formatResults.hpp"
#include "linesearch/loadLineData.hpp"
#include "linesearch/searchLines.hpp"
#include "platform/console.hpp"

namespace {

namespace fs = std::filesystem;

// The INI file of the built data set, or empty.
fs::path builtIni() {
    if (const char *chosen = std::getenv("DECAY_LINESEARCH_INI")) return fs::absolute(chosen);
    if (!fs::exists(fs::path(DECAY_SOURCE_DIR) / ".." / "shared")) return {};
    const fs::path ini = fs::path(DECAY_BINARY_DIR) / "data" / "linesearch.ini";
    return fs::exists(ini) ? ini : fs::path();
}

struct BuiltData {
    bool loaded = false;
    linesearch::LineData data;
    BuiltData() {
        const fs::path ini = builtIni();
        if (ini.empty()) return;
        const fs::path before = fs::current_path();
        fs::current_path(ini.parent_path()); // data paths are relative to the current directory
        platform::consoleOpen(platform::Backend::Scripted, "linesearch");
        loaded = linesearch::loadLineData(ini.filename().string(), data);
        EXPECT_TRUE(loaded) << platform::screenText();
        fs::current_path(before);
    }
};

const BuiltData &built() {
    static const BuiltData data;
    return data;
}

std::string name(const linesearch::LineData &d, std::int32_t n) {
    return linesearch::nuclideText(d.set, n);
}

TEST(WholeDataSet, CaesiumLineComesFromBariumAndCaesium) {
    if (!built().loaded) GTEST_SKIP() << "no data set built from the evaluated library";
    const linesearch::LineData &d = built().data;
    linesearch::Query q;
    q.energies_keV = {661.7};
    q.progeny = true;
    q.minIntensity_percent = 1.0;
    const auto lines = linesearch::searchLines(d.set, d.table, q);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(name(d, lines[0].nuclide), "Ba-137m");
    EXPECT_EQ(lines[0].via, -1);
    EXPECT_EQ(name(d, lines[1].nuclide), "Cs-137");
    ASSERT_GE(lines[1].via, 0);
    EXPECT_EQ(name(d, lines[1].via), "Ba-137m");
    // 661.657 keV in both evaluated libraries; Cs-137 feeds Ba-137m in about 94.7 % of decays.
    EXPECT_NEAR(lines[1].intensity_percent / lines[0].intensity_percent, 0.947, 0.005);
}

TEST(WholeDataSet, RadonProgenyLinesPointToTheUraniumSeries) {
    if (!built().loaded) GTEST_SKIP() << "no data set built from the evaluated library";
    const linesearch::LineData &d = built().data;
    linesearch::Query q;
    q.energies_keV = {609.3, 1764.5, 351.9};
    q.progeny = true;
    const auto candidates = linesearch::identify(d.set, d.table, q);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(name(d, candidates[0].nuclide), "U-238");
    bool radium = false, radon = false;
    for (const auto &c : candidates) {
        if (c.matched != 3) break;
        radium = radium || name(d, c.nuclide) == "Ra-226";
        if (name(d, c.nuclide) == "Rn-222") {
            radon = true;
            ASSERT_EQ(c.lines.size(), 3u);
            EXPECT_EQ(name(d, c.lines[0].via), "Bi-214");
            EXPECT_EQ(name(d, c.lines[1].via), "Bi-214");
            EXPECT_EQ(name(d, c.lines[2].via), "Pb-214");
        }
    }
    EXPECT_TRUE(radium);
    EXPECT_TRUE(radon);
    // The doubtful mark of every candidate against its strongest lines, counted out one by one.
    for (const auto &c : candidates) {
        double inside = 0.0, outside = 0.0;
        for (const auto &line : linesearch::strongestLines(d.set, d.table, q, c.nuclide)) {
            if (line.energy_keV < 350.9 - 1e-6 || line.energy_keV > 1765.5 + 1e-6) continue;
            bool inWindow = false;
            for (double e : q.energies_keV)
                inWindow = inWindow || std::fabs(line.energy_keV - e) <= 1.0 + 1e-6;
            double &strongest = inWindow ? inside : outside;
            strongest = std::max(strongest, line.intensity_percent);
        }
        EXPECT_EQ(c.doubtful, outside > inside) << name(d, c.nuclide);
    }
}

TEST(WholeDataSet, RadonAlpha) {
    if (!built().loaded) GTEST_SKIP() << "no data set built from the evaluated library";
    const linesearch::LineData &d = built().data;
    linesearch::Query q;
    q.energies_keV = {5490.0};
    ASSERT_TRUE(linesearch::parseTypes("a", q.types).ok);
    const auto lines = linesearch::searchLines(d.set, d.table, q);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(name(d, lines[0].nuclide), "Rn-222");
}

} // namespace
