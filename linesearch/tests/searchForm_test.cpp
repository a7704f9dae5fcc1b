// The interactive form on the fixture through the scripted console: keys in, screens out.
#include "linesearch/searchForm.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linesearch/tests/lineFixture.hpp"
#include "platform/console.hpp"
#include "tests/support/plainConsole.hpp"

namespace {

struct FormRun {
    int status = -1;
    std::vector<std::string> screens; // at each key wait
};

linesearch::LineData fixtureData(const linesearchtest::LoadedFixture &f) {
    linesearch::LineData data;
    data.set = f.set;
    data.table = f.table;
    data.name = "fixture";
    return data;
}

FormRun runForm(const std::string &keys, const std::vector<int> &moreKeys = {}) {
    linesearchtest::LoadedFixture f;
    const linesearch::LineData data = fixtureData(f);
    platform::consoleOpen(platform::Backend::Scripted, "linesearch");
    platform::setScreenRows(26);
    platform::scriptKeys(keys);
    for (int k : moreKeys)
        platform::scriptKey(k);
    FormRun run;
    run.status = linesearch::searchForm(data, linesearch::Query{}, false);
    run.screens = platform::scriptedWaitScreens();
    return run;
}

// Row n (from 1) of a screen text.
std::string row(const std::string &screen, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        start = screen.find('\n', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    return screen.substr(start, screen.find('\n', start) - start);
}

std::vector<std::string> rows(const std::string &screen, int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n)
        out.push_back(row(screen, n));
    return out;
}

using platform::KeyDown;
using platform::KeyEnter;
using platform::KeyEscape;

TEST(SearchForm, AnswersWhileTheFieldsAreEdited) {
    // 661.7, then Tab to the progeny field, y, then Esc: the list follows every key.
    const FormRun run = runForm("661.7\t\t\t\t\ty\x1b");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.screens.size(), 12u);
    EXPECT_EQ(rows(run.screens[0], 1, 9),
              (std::vector<std::string>{
                  "linesearch: which nuclides emit these lines?                  Data set: FIXTURE",
                  "", ">Energies (keV)     :",
                  " Window (keV or %)  : 1                          half-width: 1, 0.5keV, 0.2%",
                  " Types              : p                          g x an p a ce ae b- b+",
                  " Min. intensity %   : 0                          per decay of the nuclide",
                  " Half-life range    :                            e.g. 1h.., ..30y, 1d..100y",
                  " Progeny (y/n)      : n                          lines of short-lived progeny",
                  " Type one energy for its lines, or several to identify a nuclide."}));
    EXPECT_EQ(row(run.screens[0], 26),
              "Tab/Up/Down: field  Enter: to the results  Esc or no energy + Enter: quit");
    // "6" and "66" find nothing within 1 keV; "661" finds the lines from 660 to 662 keV.
    EXPECT_EQ(row(run.screens[1], 9), " No line found.");
    EXPECT_EQ(rows(run.screens[2], 9, 10), (std::vector<std::string>{" No line found.", ""}));
    EXPECT_EQ(
        rows(run.screens[3], 9, 11),
        (std::vector<std::string>{" 6 lines found.",
                                  " Energy keV  Type   Intensity %  Nuclide   Half-life      Via",
                                  "      661.2  g            5.000  Hh-400    1.0 y"}));
    // 661.7 keV +- 1 keV, photons.
    EXPECT_EQ(
        rows(run.screens[5], 9, 17),
        (std::vector<std::string>{
            " 6 lines found.", " Energy keV  Type   Intensity %  Nuclide   Half-life      Via",
            "      661.7  g            80.00  Dd-100    1.0 h",
            "      661.4  an           3.000  Gg-200    5.0 m",
            "      661.3  x            2.000  Gg-200    5.0 m",
            "      661.2  g            5.000  Hh-400    1.0 y",
            "      662.7  g            2.000  Dd-100    1.0 h", // as far as 660.7, stronger
            "      660.7  g            1.000  Dd-100    1.0 h", ""}));
    // The progeny field in focus, then y: the ancestors of Dd-100 join at once.
    EXPECT_EQ(row(run.screens[10], 8),
              ">Progeny (y/n)      : n                          lines of short-lived progeny");
    EXPECT_EQ(
        rows(run.screens[11], 8, 15),
        (std::vector<std::string>{
            ">Progeny (y/n)      : y                          lines of short-lived progeny",
            " 15 lines found.", " Energy keV  Type   Intensity %  Nuclide   Half-life      Via",
            "      661.7  g            80.00  Bb-100    1.0 d          Dd-100",
            "      661.7  g            80.00  Cc-100    2.0 d          Dd-100",
            "      661.7  g            80.00  Dd-100    1.0 h",
            "      661.7  g            72.00  Aa-100    10.0 y         Dd-100",
            "      661.4  an           3.000  Gg-200    5.0 m"}));
}

TEST(SearchForm, ListAndStrongestLinesOfAResult) {
    // 661.7 with progeny, Enter to the list, Down twice, Enter: the strongest lines of Dd-100;
    // Esc back to the list, Esc back to the form, Esc ends.
    const FormRun run =
        runForm("661.7\t\t\t\t\ty", {KeyEnter, KeyDown, KeyDown, KeyEnter, platform::KeyEnd,
                                     KeyEscape, KeyEscape, KeyEscape});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.screens.size(), 19u);
    // In the list, the first result highlighted, the help row for the list.
    EXPECT_EQ(row(run.screens[13], 26),
              "Up/Down/PgUp/PgDn/Home/End: move  Enter: strongest lines  Esc: to the form");
    EXPECT_EQ(rows(run.screens[16], 1, 8),
              (std::vector<std::string>{
                  "Strongest lines of Dd-100 (1.0 h), with progeny               Data set: FIXTURE",
                  "5 lines, the most intense first; intensities per decay of Dd-100",
                  " Energy keV  Type   Intensity %  Nuclide   Half-life      Via",
                  "      661.7  g            80.00  Dd-100    1.0 h",
                  "     660.69  g            4.000  Dd-100    1.0 h",
                  "     662.71  g            3.000  Dd-100    1.0 h",
                  "      662.7  g            2.000  Dd-100    1.0 h",
                  "      660.7  g            1.000  Dd-100    1.0 h"}));
    EXPECT_EQ(row(run.screens[16], 26),
              "Up/Down/PgUp/PgDn/Home/End: move  Esc or Enter: back to the list");
    // Back in the list, then in the form.
    EXPECT_EQ(row(run.screens[17], 26),
              "Up/Down/PgUp/PgDn/Home/End: move  Enter: strongest lines  Esc: to the form");
    EXPECT_EQ(row(run.screens[18], 26),
              "Tab/Up/Down: field  Enter: to the results  Esc or no energy + Enter: quit");
}

TEST(SearchForm, HighlightFollowsTheKeysAndScrolls) {
    // 600 keV +- 100 keV, every type, with progeny: more results than the list's 14 rows.
    linesearchtest::LoadedFixture f;
    const linesearch::LineData data = fixtureData(f);
    platform::consoleOpen(platform::Backend::Scripted, "linesearch");
    platform::setScreenRows(26);
    platform::scriptKeys("600\t\b100\t\bg,x,an,b+,b-,ce,ae\t\t\ty");
    for (int k : {static_cast<int>(KeyEnter), static_cast<int>(platform::KeyEnd)})
        platform::scriptKey(k);
    // Stop at the list's last page to look at the screen model itself.
    linesearch::Query none;
    const int status = linesearch::searchForm(data, none, false);
    EXPECT_EQ(status, 0); // the keys ran out
    const std::vector<std::string> screens = platform::scriptedWaitScreens();
    const std::string &last = screens.back();
    // End: the last result on the last list row, in the highlight colours.
    // Ee-100's 500 keV line, 100 keV away, is the farthest of the 30.
    EXPECT_EQ(row(last, 9), " 30 lines found.");
    EXPECT_EQ(row(last, 24).substr(0, 40), "      500.0  g            90.00  Ee-100 ");
    EXPECT_EQ(platform::screenCell(24, 1).attribute, 0x71);
    EXPECT_EQ(platform::screenCell(23, 1).attribute, 0x1F);
}

TEST(SearchForm, SeveralEnergiesRankCandidates) {
    const FormRun run = runForm("200 661.7\t\t\bg\t\t\ty\x1b");
    ASSERT_GE(run.screens.size(), 2u);
    const std::string &screen = run.screens[run.screens.size() - 1];
    EXPECT_EQ(
        rows(screen, 9, 18),
        (std::vector<std::string>{" 5 candidates, ranked by energies explained, then score.",
                                  "Rank  Nuclide   Half-life      Explains     Score %",
                                  "   1  Bb-100    1.0 d            2 of 2         130",
                                  "            200 keV:       200.0 g        50.00 %",
                                  "          661.7 keV:       661.7 g        80.00 %  via Dd-100",
                                  "   2  Aa-100    10.0 y           2 of 2         102",
                                  "            200 keV:       200.0 g        30.00 %  via Bb-100",
                                  "          661.7 keV:       661.7 g        72.00 %  via Dd-100",
                                  "   3  Hh-400    1.0 y            2 of 2        6.00  doubtful",
                                  "            200 keV:       199.5 g        1.000 %"}));
}

TEST(SearchForm, MalformedFieldSaysSoAndEmptiesTheList) {
    const FormRun run = runForm("661.7\t\b-1", {KeyEnter, KeyEscape});
    EXPECT_EQ(run.status, 0);
    const std::string &screen = run.screens[run.screens.size() - 2];
    EXPECT_EQ(row(screen, 4),
              ">Window (keV or %)  : -1                         half-width: 1, 0.5keV, 0.2%");
    EXPECT_EQ(row(screen, 9), " Window (keV or %): \"-1\": the half-width must be 0 or more");
    EXPECT_EQ(row(screen, 10), "");
    EXPECT_EQ(row(screen, 11), "");
    // Enter with a malformed query stays in the form.
    EXPECT_EQ(row(run.screens.back(), 26),
              "Tab/Up/Down: field  Enter: to the results  Esc or no energy + Enter: quit");
}

TEST(SearchForm, EnterWithoutEnergyEndsTheProgram) {
    const FormRun run = runForm("\r661.7");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(platform::scriptKeysLeft(), 5u); // the keys after Enter are never read
}

TEST(SearchForm, PlainModeAsksEachFieldThenForAResult) {
    linesearchtest::LoadedFixture f;
    const linesearch::LineData data = fixtureData(f);
    // Energies, window kept, types g, minimum bad then 50, half-life kept, progeny y; result 2
    // (Cc-100), Enter back, Enter for a new query, empty energy: the end.
    testsupport::PlainConsole console("661.7\n\ng\n-3\n50\n\ny\n2\n\n\n\n", "linesearch", 26);
    const int status = linesearch::searchForm(data, linesearch::Query{}, false);
    EXPECT_EQ(status, 0);
    const std::string text = console.transcript();
    // The minimum asked again under its message, the value it had kept.
    EXPECT_NE(
        text.find(">Min. intensity %   :                            Enter keeps 0\n"
                  " Half-life range    :                            e.g. 1h.., ..30y, 1d..100y\n"
                  " Progeny (y/n)      : n                          lines of short-lived progeny\n"
                  " Min. intensity %: \"-3\": the minimum intensity must be 0 or more\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(" Min. intensity %: \"-3\": the minimum intensity must be 0 or more"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(" Min. intensity %   : 50                         per decay of the nuclide\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(" 4 lines found.\n"
                        " Energy keV  Type   Intensity %  Nuclide   Half-life      Via\n"
                        "      661.7  g            80.00  Bb-100    1.0 d          Dd-100\n"
                        "      661.7  g            80.00  Cc-100    2.0 d          Dd-100\n"
                        "      661.7  g            80.00  Dd-100    1.0 h\n"
                        "      661.7  g            72.00  Aa-100    10.0 y         Dd-100\n"
                        "\n\n\n\n\n\n\n\n\n\n"
                        "Result number (rank) for its strongest lines, Enter for a new search:\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Strongest lines of Cc-100 (2.0 d), with progeny"), std::string::npos);
    EXPECT_NE(text.find("      661.7  g            80.00  Cc-100    2.0 d          Dd-100\n"
                        "     660.69  g            4.000  Cc-100    2.0 d          Dd-100\n"),
              std::string::npos)
        << text;
}

} // namespace
