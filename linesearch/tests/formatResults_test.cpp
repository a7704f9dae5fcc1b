// The answers as text, CSV and JSON on the fixture, byte for byte: columns, full precision, the
// keys of the JSON objects and the candidates with their explaining lines.
#include "linesearch/formatResults.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "linesearch/lineTable.hpp"
#include "linesearch/searchLines.hpp"
#include "linesearch/tests/lineFixture.hpp"

namespace {

using linesearch::Query;

Query fixtureQuery(std::vector<double> energies, double window, bool progeny) {
    Query q;
    q.energies_keV = std::move(energies);
    q.window.value = window;
    EXPECT_TRUE(linesearch::parseTypes("g", q.types).ok);
    q.progeny = progeny;
    return q;
}

TEST(FormatResults, LinesAsJsonCsvAndText) {
    linesearchtest::LoadedFixture f;
    Query q = fixtureQuery({662.7}, 0.0, true);
    const auto lines = linesearch::searchLines(f.set, f.table, q);
    // 0.9 x 2 is 1.7999999999999998 in doubles (0.6 + 0.3 is 0.8999999999999999): printed so,
    // as the shortest text that reads back to the same double.
    EXPECT_EQ(linesearch::linesJson(f.set, lines, linesearch::NoLimit),
              "[\n"
              "{\"nuclide\":\"Bb-100\",\"via\":\"Dd-100\",\"type\":\"g\",\"energy_keV\":662.7,"
              "\"intensity_percent\":2,\"halflife_s\":86400,\"halflife_text\":\"1.0 d\"},\n"
              "{\"nuclide\":\"Cc-100\",\"via\":\"Dd-100\",\"type\":\"g\",\"energy_keV\":662.7,"
              "\"intensity_percent\":2,\"halflife_s\":172800,\"halflife_text\":\"2.0 d\"},\n"
              "{\"nuclide\":\"Dd-100\",\"via\":\"\",\"type\":\"g\",\"energy_keV\":662.7,"
              "\"intensity_percent\":2,\"halflife_s\":3600,\"halflife_text\":\"1.0 h\"},\n"
              "{\"nuclide\":\"Aa-100\",\"via\":\"Dd-100\",\"type\":\"g\",\"energy_keV\":662.7,"
              "\"intensity_percent\":1.7999999999999998,\"halflife_s\":315569520,"
              "\"halflife_text\":\"10.0 y\"}\n"
              "]\n");
    EXPECT_EQ(linesearch::linesCsv(f.set, lines, 2),
              "nuclide,via,type,energy_keV,intensity_percent,halflife_s,halflife_text\n"
              "Bb-100,Dd-100,g,662.7,2,86400,1.0 d\n"
              "Cc-100,Dd-100,g,662.7,2,172800,2.0 d\n");
    q.limit = 3;
    EXPECT_EQ(linesearch::linesText(f.set, q, "fixture", lines),
              "Data set: FIXTURE\n"
              "Lines at 662.7 keV ± 0 keV; types g; progeny\n"
              "\n"
              " Energy keV  Type   Intensity %  Nuclide   Half-life      Via\n"
              "      662.7  g            2.000  Bb-100    1.0 d          Dd-100\n"
              "      662.7  g            2.000  Cc-100    2.0 d          Dd-100\n"
              "      662.7  g            2.000  Dd-100    1.0 h\n"
              "\n"
              "4 lines found, the first 3 shown (--limit).\n");
    EXPECT_EQ(linesearch::linesText(f.set, fixtureQuery({9000.0}, 1.0, false), "fixture", {}),
              "Data set: FIXTURE\nLines at 9000 keV ± 1 keV; types g\nNo line found.\n");
    EXPECT_EQ(linesearch::linesJson(f.set, {}, linesearch::NoLimit), "[]\n");
}

TEST(FormatResults, CandidatesAsJsonCsvAndText) {
    linesearchtest::LoadedFixture f;
    Query q = fixtureQuery({200.0, 661.7}, 1.0, true);
    std::vector<linesearch::Candidate> candidates = linesearch::identify(f.set, f.table, q);
    ASSERT_GE(candidates.size(), 3u);
    candidates.erase(candidates.begin() + 1); // Bb-100 and Hh-400 (doubtful) remain
    candidates.resize(2);
    EXPECT_EQ(linesearch::candidatesJson(f.set, candidates, linesearch::NoLimit),
              "[\n"
              "{\"nuclide\":\"Bb-100\",\"matched\":2,\"score\":130,\"doubtful\":false,\"lines\":["
              "{\"searched_keV\":200,\"nuclide\":\"Bb-100\",\"via\":\"\",\"type\":\"g\","
              "\"energy_keV\":200,\"intensity_percent\":50,\"halflife_s\":86400,"
              "\"halflife_text\":\"1.0 d\"},"
              "{\"searched_keV\":661.7,\"nuclide\":\"Bb-100\",\"via\":\"Dd-100\",\"type\":\"g\","
              "\"energy_keV\":661.7,\"intensity_percent\":80,\"halflife_s\":86400,"
              "\"halflife_text\":\"1.0 d\"}]},\n"
              "{\"nuclide\":\"Hh-400\",\"matched\":2,\"score\":6,\"doubtful\":true,\"lines\":["
              "{\"searched_keV\":200,\"nuclide\":\"Hh-400\",\"via\":\"\",\"type\":\"g\","
              "\"energy_keV\":199.5,\"intensity_percent\":1,\"halflife_s\":31556952,"
              "\"halflife_text\":\"1.0 y\"},"
              "{\"searched_keV\":661.7,\"nuclide\":\"Hh-400\",\"via\":\"\",\"type\":\"g\","
              "\"energy_keV\":661.2,\"intensity_percent\":5,\"halflife_s\":31556952,"
              "\"halflife_text\":\"1.0 y\"}]}\n"
              "]\n");
    EXPECT_EQ(linesearch::candidatesCsv(f.set, candidates, 1),
              "nuclide,matched,score,doubtful,searched_keV,via,type,energy_keV,"
              "intensity_percent,halflife_s,halflife_text\n"
              "Bb-100,2,130,false,200,,g,200,50,86400,1.0 d\n"
              "Bb-100,2,130,false,661.7,Dd-100,g,661.7,80,86400,1.0 d\n");
    EXPECT_EQ(linesearch::candidatesText(f.set, q, "fixture", candidates),
              "Data set: FIXTURE\n"
              "Nuclides explaining 200, 661.7 keV ± 1 keV; types g; progeny\n"
              "\n"
              "Rank  Nuclide   Half-life      Explains     Score %\n"
              "   1  Bb-100    1.0 d            2 of 2         130\n"
              "            200 keV:       200.0 g        50.00 %\n"
              "          661.7 keV:       661.7 g        80.00 %  via Dd-100\n"
              "   2  Hh-400    1.0 y            2 of 2        6.00  doubtful\n"
              "            200 keV:       199.5 g        1.000 %\n"
              "          661.7 keV:       661.2 g        5.000 %\n"
              "\n"
              "2 candidates.\n"
              "Doubtful: the nuclide's strongest line between the searched energies lies in no "
              "window.\n");
}

TEST(FormatResults, NumbersReadBackExactly) {
    for (double v : {661.7, 0.1 + 0.2, 1e-300, 123456789012345680.0, 5.0e-324, 2.0 / 3.0}) {
        const std::string text = linesearch::shortestNumber(v);
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
    }
    EXPECT_EQ(linesearch::shortestNumber(661.7), "661.7");
    EXPECT_EQ(linesearch::shortestNumber(0.1 + 0.2), "0.30000000000000004");
}

TEST(FormatResults, EnergiesKeepTheDigitsOfTheirRecord) {
    struct Case {
        double energy_MeV;
        int digits;
        const char *text; // energyText
        double keV;       // lineEnergy_keV, exactly the decimal
    };
    constexpr Case Cases[] = {
        {0.661657, 6, "661.657", 661.657}, {0.6617, 4, "661.7", 661.7},
        {0.0300, 3, "30.0", 30.0},         {5.48948, 6, "5489.48", 5489.48},
        {10.0, 2, "10000", 10000.0},       {1.0E-6, 2, "0.0010", 0.001},
        {0.66271, 5, "662.71", 662.71},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.text);
        decaydata::DataSet set;
        set.lines.push_back({1.0, c.energy_MeV, 1, c.digits});
        const decaydata::DataSetLine &line = set.lines.back();
        EXPECT_EQ(linesearch::lineEnergy_keV(line), c.keV);
        linesearch::FoundLine found;
        found.energy_keV = linesearch::lineEnergy_keV(line);
        EXPECT_EQ(linesearch::energyText(set, found), c.text);
    }
}

TEST(FormatResults, IntensitiesWithFourSignificantDigits) {
    struct Case {
        double percent;
        const char *text;
    };
    constexpr Case Cases[] = {{85.1353, "85.14"},     {100.0, "100.0"},      {0.0123, "0.01230"},
                              {9.99951, "10.00"},     {1.2e-7, "1.200E-07"}, {0.0, "0"},
                              {123456.0, "1.235E+05"}};
    for (const Case &c : Cases)
        EXPECT_EQ(linesearch::intensityText(c.percent), c.text) << c.percent;
}

} // namespace
