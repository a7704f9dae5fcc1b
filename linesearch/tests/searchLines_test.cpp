// The search on the fixture of lineFixture.hpp: window edges, types, minimum intensity, half-life
// ranges, progeny in equilibrium (a longer-lived member ends the walk, a member reached by two
// paths sums them), fission records, the sort keys, and the identification of several energies.
#include "linesearch/searchLines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "linesearch/formatResults.hpp"
#include "linesearch/tests/lineFixture.hpp"

namespace {

using linesearch::FoundLine;
using linesearch::Query;
using Lines = std::vector<std::string>;

// "Nuclide type energy intensity [via Member]" for each line, in the order found.
Lines described(const linesearchtest::LoadedFixture &f, const std::vector<FoundLine> &lines) {
    Lines out;
    for (const FoundLine &l : lines) {
        std::string text = linesearch::nuclideText(f.set, l.nuclide) + " " +
                           std::string(linesearch::typeLabel(l.code)) + " " +
                           linesearch::energyText(f.set, l) + " " +
                           linesearch::intensityText(l.intensity_percent);
        if (l.via >= 0) text += " via " + linesearch::nuclideText(f.set, l.via);
        out.push_back(text);
    }
    return out;
}

Lines sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

Query query(std::vector<double> energies, std::string_view types = "p", bool progeny = false) {
    Query q;
    q.energies_keV = std::move(energies);
    EXPECT_TRUE(linesearch::parseTypes(types, q.types).ok);
    q.progeny = progeny;
    return q;
}

Lines found(const linesearchtest::LoadedFixture &f, const Query &q) {
    return sorted(described(f, linesearch::findLines(f.set, f.table, q, q.energies_keV.front())));
}

TEST(FindLines, WindowEdgesBelongToTheWindow) {
    linesearchtest::LoadedFixture f;
    // 660.7 and 662.7 keV lie on the edges of 661.7 +- 1 keV; 660.69 and 662.71 just outside.
    // Gg-200's gamma of yield 0 is no line.
    EXPECT_EQ(found(f, query({661.7}, "g")),
              sorted({"Dd-100 g 661.7 80.00", "Dd-100 g 660.7 1.000", "Dd-100 g 662.7 2.000",
                      "Hh-400 g 661.2 5.000"}));
    Query wide = query({661.7}, "g");
    wide.window.value = 1.01;
    EXPECT_EQ(found(f, wide).size(), 6u);
    // A relative window: 0.1 % of 500 keV is 0.5 keV, so 500.5 is the edge; Ff-100's 510 is out.
    Query relative = query({500.5}, "g");
    ASSERT_TRUE(linesearch::parseWindow("0.1%", relative.window).ok);
    EXPECT_EQ(found(f, relative), Lines{"Ee-100 g 500.0 90.00"});
    Query exact = query({661.7}, "g");
    exact.window.value = 0.0;
    EXPECT_EQ(found(f, exact), Lines{"Dd-100 g 661.7 80.00"});
}

TEST(FindLines, KeepsTheTypesAsked) {
    struct Case {
        const char *types;
        Lines lines;
    };
    const Case cases[] = {
        {"p",
         {"Dd-100 g 660.7 1.000", "Dd-100 g 661.7 80.00", "Dd-100 g 662.7 2.000",
          "Gg-200 an 661.4 3.000", "Gg-200 x 661.3 2.000", "Hh-400 g 661.2 5.000"}},
        {"g,x,an",
         {"Dd-100 g 660.7 1.000", "Dd-100 g 661.7 80.00", "Dd-100 g 662.7 2.000",
          "Gg-200 an 661.4 3.000", "Gg-200 x 661.3 2.000", "Hh-400 g 661.2 5.000"}},
        {"x", {"Gg-200 x 661.3 2.000"}},
        {"an", {"Gg-200 an 661.4 3.000"}},
        {"b+", {"Gg-200 b+ 661.6 4.000"}},
        {"b-", {"Gg-200 b- 661.0 5.000"}},
        {"ce,ae", {"Gg-200 ae 662.0 7.000", "Gg-200 ce 661.2 6.000"}},
        {"a", {}},
    };
    linesearchtest::LoadedFixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.types);
        EXPECT_EQ(found(f, query({661.7}, c.types)), sorted(c.lines));
    }
    EXPECT_EQ(found(f, query({5489.48}, "a")), Lines{"Gg-200 a 5489.48 99.90"});
}

TEST(FindLines, NeverTakesAFissionRecordForALine) {
    linesearchtest::LoadedFixture f;
    // Gg-200's fission record holds 3.7 neutrons per fission in its energy field: 3700 keV.
    EXPECT_TRUE(found(f, query({3700.0}, "g,x,an,b+,b-,ce,ae,a", true)).empty());
}

TEST(FindLines, MinimumIntensityIsPerDecayOfTheListedNuclideAndInclusive) {
    linesearchtest::LoadedFixture f;
    Query q = query({661.7}, "p");
    q.minIntensity_percent = 2.0;
    EXPECT_EQ(found(f, q),
              sorted({"Dd-100 g 661.7 80.00", "Dd-100 g 662.7 2.000", "Gg-200 an 661.4 3.000",
                      "Gg-200 x 661.3 2.000", "Hh-400 g 661.2 5.000"}));
    // With progeny Aa-100 has 0.9 x 80 = 72 % at 661.7 keV and 0.9 x 2 = 1.8 % at 662.7 keV:
    // the minimum keeps the first only.
    q = query({662.7}, "g", true);
    q.window.value = 0.0;
    q.minIntensity_percent = 1.9;
    EXPECT_EQ(found(f, q), sorted({"Dd-100 g 662.7 2.000", "Bb-100 g 662.7 2.000 via Dd-100",
                                   "Cc-100 g 662.7 2.000 via Dd-100"}));
}

TEST(FindLines, HalfLifeRangeIsOnTheListedNuclideWithUnitsAndInclusive) {
    struct Case {
        const char *range;
        Lines nuclides; // the listed nuclides of the 661.7 keV gamma, with progeny
    };
    const Case cases[] = {
        {"", {"Aa-100", "Bb-100", "Cc-100", "Dd-100"}},
        {"1h..1d", {"Bb-100", "Dd-100"}},
        {"60m..24h", {"Bb-100", "Dd-100"}},
        {"..1h", {"Dd-100"}},
        {"2d..", {"Aa-100", "Cc-100"}},
        {"2h..23h", {}},
        {"10y..10y", {"Aa-100"}},
    };
    linesearchtest::LoadedFixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range);
        Query q = query({661.7}, "g", true);
        q.window.value = 0.0;
        ASSERT_TRUE(linesearch::parseHalfLifeRange(c.range, q).ok);
        Lines names;
        for (const FoundLine &l : linesearch::findLines(f.set, f.table, q, 661.7))
            names.push_back(linesearch::nuclideText(f.set, l.nuclide));
        EXPECT_EQ(sorted(names), c.nuclides);
    }
}

TEST(FindLines, ProgenyLinesStandUnderEachShorterLivedAncestor) {
    linesearchtest::LoadedFixture f;
    Query q = query({661.7}, "g", true);
    q.window.value = 0.0;
    // Dd-100 is reached from Aa-100 through Bb-100 (0.6) and Cc-100 (0.3): 0.9 x 80 = 72 %.
    EXPECT_EQ(found(f, q),
              sorted({"Dd-100 g 661.7 80.00", "Aa-100 g 661.7 72.00 via Dd-100",
                      "Bb-100 g 661.7 80.00 via Dd-100", "Cc-100 g 661.7 80.00 via Dd-100"}));
    // Ee-100 (20 y) outlives Aa-100 (10 y): the walk from Aa-100 ends there, so neither its line
    // nor that of Ff-100 below it stands under Aa-100; Ff-100's does stand under Ee-100.
    q.energies_keV = {500.0};
    EXPECT_EQ(found(f, q), Lines{"Ee-100 g 500.0 90.00"});
    q.energies_keV = {510.0};
    EXPECT_EQ(found(f, q), sorted({"Ff-100 g 510.0 40.00", "Ee-100 g 510.0 40.00 via Ff-100"}));
    // Without progeny only the emitter.
    q.progeny = false;
    q.energies_keV = {661.7};
    EXPECT_EQ(found(f, q), Lines{"Dd-100 g 661.7 80.00"});
}

TEST(SearchLines, OrdersByTheSortKey) {
    struct Case {
        linesearch::SortKey key;
        Lines first; // the first lines, in order
    };
    const Case cases[] = {
        // Distance from 661.7 keV, then intensity, then name.
        {linesearch::SortKey::Distance,
         {"Bb-100 g 661.7 80.00 via Dd-100", "Cc-100 g 661.7 80.00 via Dd-100",
          "Dd-100 g 661.7 80.00", "Aa-100 g 661.7 72.00 via Dd-100", "Hh-400 g 661.2 5.000"}},
        {linesearch::SortKey::Intensity,
         {"Bb-100 g 661.7 80.00 via Dd-100", "Cc-100 g 661.7 80.00 via Dd-100",
          "Dd-100 g 661.7 80.00", "Aa-100 g 661.7 72.00 via Dd-100", "Hh-400 g 661.2 5.000"}},
        {linesearch::SortKey::Energy,
         {"Bb-100 g 660.7 1.000 via Dd-100", "Cc-100 g 660.7 1.000 via Dd-100",
          "Dd-100 g 660.7 1.000", "Aa-100 g 660.7 0.9000 via Dd-100", "Hh-400 g 661.2 5.000"}},
        // Longest half-life first: Aa-100 (10 y), Hh-400 (1 y), Cc-100 (2 d).
        {linesearch::SortKey::HalfLife,
         {"Aa-100 g 661.7 72.00 via Dd-100", "Aa-100 g 662.7 1.800 via Dd-100",
          "Aa-100 g 660.7 0.9000 via Dd-100", "Hh-400 g 661.2 5.000",
          "Cc-100 g 661.7 80.00 via Dd-100"}},
        {linesearch::SortKey::Name,
         {"Aa-100 g 661.7 72.00 via Dd-100", "Aa-100 g 662.7 1.800 via Dd-100",
          "Aa-100 g 660.7 0.9000 via Dd-100", "Bb-100 g 661.7 80.00 via Dd-100",
          "Bb-100 g 662.7 2.000 via Dd-100"}},
    };
    linesearchtest::LoadedFixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Query q = query({661.7}, "g", true);
        q.sort = c.key;
        Lines got = described(f, linesearch::searchLines(f.set, f.table, q));
        ASSERT_GE(got.size(), c.first.size());
        got.resize(c.first.size());
        EXPECT_EQ(got, c.first);
    }
}

struct CandidateText {
    std::string nuclide;
    int matched;
    double score;
    bool doubtful;
    bool operator==(const CandidateText &) const = default;
};

std::vector<CandidateText> ranked(const linesearchtest::LoadedFixture &f, const Query &q) {
    std::vector<CandidateText> out;
    for (const linesearch::Candidate &c : linesearch::identify(f.set, f.table, q))
        out.push_back({linesearch::nuclideText(f.set, c.nuclide), c.matched, c.score, c.doubtful});
    return out;
}

TEST(Identify, RanksByEnergiesExplainedThenScoreThenHalfLife) {
    linesearchtest::LoadedFixture f;
    const Query q = query({200.0, 661.7}, "g", true);
    // Bb-100: 50 + 80; Aa-100: 0.6 x 50 + 0.9 x 80; Hh-400: 1 + 5 from its weak lines, while its
    // 300 keV line (90 %) lies between the windows: doubtful. Cc-100 and Dd-100 explain one
    // energy with 80 % each; Cc-100 lives longer and comes first.
    const std::vector<CandidateText> expected{{"Bb-100", 2, 130.0, false},
                                              {"Aa-100", 2, 102.0, false},
                                              {"Hh-400", 2, 6.0, true},
                                              {"Cc-100", 1, 80.0, false},
                                              {"Dd-100", 1, 80.0, false}};
    const std::vector<CandidateText> got = ranked(f, q);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].nuclide, expected[i].nuclide) << i;
        EXPECT_EQ(got[i].matched, expected[i].matched) << i;
        EXPECT_NEAR(got[i].score, expected[i].score, 1e-9) << i;
        EXPECT_EQ(got[i].doubtful, expected[i].doubtful) << i;
    }
    // The line explaining an energy is the candidate's most intense one in the window: Dd-100's
    // 80 % at 661.7 keV rather than its 1 % and 2 % on the edges.
    const linesearch::Candidate aa = linesearch::identify(f.set, f.table, q)[1];
    EXPECT_EQ(described(f, aa.lines),
              (Lines{"Aa-100 g 200.0 30.00 via Bb-100", "Aa-100 g 661.7 72.00 via Dd-100"}));
    EXPECT_EQ(aa.lines[0].searched_keV, 200.0);
    EXPECT_EQ(aa.lines[1].searched_keV, 661.7);
}

TEST(Identify, DoubtfulMarksAgreeWithTheStrongestLinesOfEachCandidate) {
    linesearchtest::LoadedFixture f;
    for (const Query &q : {query({200.0, 661.7}, "g", true), query({200.0, 661.7}, "p", false),
                           query({30.0, 510.0}, "p", true), query({100.0, 661.7}, "g,x", true)}) {
        for (const linesearch::Candidate &c : linesearch::identify(f.set, f.table, q)) {
            const double low = std::min(q.energies_keV[0], q.energies_keV[1]) - 1.0;
            const double high = std::max(q.energies_keV[0], q.energies_keV[1]) + 1.0;
            double inside = 0.0, outside = 0.0;
            for (const FoundLine &l : linesearch::strongestLines(f.set, f.table, q, c.nuclide)) {
                if (l.energy_keV < low - 1e-9 || l.energy_keV > high + 1e-9) continue;
                const bool in = std::fabs(l.energy_keV - q.energies_keV[0]) <= 1.0 + 1e-9 ||
                                std::fabs(l.energy_keV - q.energies_keV[1]) <= 1.0 + 1e-9;
                double &strongest = in ? inside : outside;
                strongest = std::max(strongest, l.intensity_percent);
            }
            EXPECT_EQ(c.doubtful, outside > inside) << linesearch::nuclideText(f.set, c.nuclide);
        }
    }
}

TEST(Identify, EqualScoresToThreeDigitsGoToTheLongerLivedAncestor) {
    linesearchtest::LoadedFixture f;
    // Jj-10 decays to Kk-10 with 0.9999: its score 69.993 and Kk-10's 70 are both 70.0 to three
    // significant digits, and Jj-10 (1000 y) sustains the lines of Kk-10 (1 y).
    const std::vector<CandidateText> got = ranked(f, query({1000.0, 1200.0}, "g", true));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].nuclide, "Jj-10");
    EXPECT_NEAR(got[0].score, 69.993, 1e-9);
    EXPECT_EQ(got[1].nuclide, "Kk-10");
    EXPECT_EQ(linesearch::roundedScore(69.993), 70.0);
    EXPECT_EQ(linesearch::roundedScore(0.012345), 0.0123);
}

TEST(StrongestLines, ListsTheNuclideAndItsProgenyMostIntenseFirst) {
    linesearchtest::LoadedFixture f;
    Query q = query({661.7}, "p", true);
    EXPECT_EQ(described(f, linesearch::strongestLines(f.set, f.table, q, f.position("Aa-100"))),
              (Lines{"Aa-100 g 661.7 72.00 via Dd-100", "Aa-100 g 200.0 30.00 via Bb-100",
                     "Aa-100 g 100.0 10.00", "Aa-100 g 660.69 3.600 via Dd-100",
                     "Aa-100 g 662.71 2.700 via Dd-100", "Aa-100 g 662.7 1.800 via Dd-100",
                     "Aa-100 x 30.0 1.500 via Cc-100", "Aa-100 g 660.7 0.9000 via Dd-100"}));
    q.progeny = false;
    EXPECT_EQ(described(f, linesearch::strongestLines(f.set, f.table, q, f.position("Aa-100"))),
              Lines{"Aa-100 g 100.0 10.00"});
}

} // namespace
