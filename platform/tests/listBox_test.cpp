// The selection list driven by scripted keys, and the plain back-end's reading of an answer line.
#include "platform/listBox.hpp"

#include "platform/console.hpp"
#include "platform/consoleBox.hpp"
#include "platform/consoleTools.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Entries laid out as the extractor shows its nuclides: name, decay modes, half-life.
const std::vector<std::string> Nuclides{
    "Am-241      A            432.6y ", //  1
    "Ba-137m     IT           2.552m ", //  2
    "C-14        B-            5700y ", //  3
    "Cf-252      A SF         2.645y ", //  4
    "Co-60       B-           5.2714y", //  5
    "Cs-137      B-           30.08y ", //  6
    "H-3         B-           12.32y ", //  7
    "Ni-59       EC              76ky", //  8
    "Tc-99       B-           211.1ky", //  9
    "Tc-99m      IT           6.0072h", // 10
};

// n entries "Xx-1", "Xx-2", ...
std::vector<std::string> numberedEntries(std::size_t n) {
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= n; ++i)
        entries.push_back("Xx-" + std::to_string(i));
    return entries;
}

// Joins 1-based positions with NUL characters, the separator the list box puts between chosen
// positions. An empty list gives an empty string.
std::string positions(std::initializer_list<int> numbers) {
    std::string text;
    for (int n : numbers) {
        if (!text.empty()) text += '\0';
        text += std::to_string(n);
    }
    return text;
}

// Each test starts on the scripted back-end with 26 rows, and every box screen drawn is kept for
// inspection. Capturing is turned off after the test.
class ListBoxKeys : public ::testing::Test {
protected:
    void SetUp() override {
        consoleOpen(Backend::Scripted, "test");
        setScreenRows(26);
        detail::captureBoxScreens(true);
    }
    void TearDown() override { detail::captureBoxScreens(false); }

    // The limit is the largest number of entries that may be marked. The tools log shows these
    // same arguments, with 0x7FFE logged as 32766 and the entries as their count.
    static std::string choose(const std::vector<std::string> &entries, std::size_t limit = 200) {
        return ConsoleListBox(3, 0x7FFE, 0, "Select nuclide...", "PELLAM: Decay Files - SET",
                              entries, 0, 3, 0, limit);
    }
};

// Worked cases: "cs" matches Cs-137 at position 6. After "co" picks Co-60, "cot" matches nothing,
// but "t" alone does, so the search starts anew and lands on Tc-99, position 9. Backspace shortens
// "cs" to "c", which matches C-14, position 3. Marks are returned in list order, and once any
// entry is marked, Enter returns the marks rather than the highlight.
TEST_F(ListBoxKeys, KeysChooseTheseEntries) {
    struct Case {
        const char *label;
        std::vector<int> keys;
        std::string result;
    };
    const std::array<Case, 12> cases{{
        // label                                keys                                      result
        {"Enter takes the highlighted first", {KeyEnter}, positions({1})},
        {"arrows move the highlight", {KeyDown, KeyDown, KeyUp, KeyEnter}, positions({2})},
        {"Up at the top stays", {KeyUp, KeyEnter}, positions({1})},
        {"End, then Down stays on the last", {KeyEnd, KeyDown, KeyEnter}, positions({10})},
        {"Home after End", {KeyEnd, KeyHome, KeyEnter}, positions({1})},
        {"marks come back in list order",
         {KeyDown, KeyDown, ' ', KeyUp, KeyUp, ' ', KeyEnter},
         positions({1, 3})},
        {"a second Space unmarks", {' ', KeyDown, ' ', KeyUp, ' ', KeyEnter}, positions({2})},
        {"with marks, Enter ignores the highlight", {' ', KeyEnd, KeyEnter}, positions({1})},
        {"typing jumps to the first match", {'c', 's', KeyEnter}, positions({6})},
        {"typing ignores case", {'T', 'C', '-', '9', '9', 'M', KeyEnter}, positions({10})},
        {"a letter that cannot continue starts anew", {'c', 'o', 't', KeyEnter}, positions({9})},
        {"Backspace takes a typed letter back", {'c', 's', KeyBackspace, KeyEnter}, positions({3})},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case reopens the console and sets 26 rows again, as SetUp does, so no keys or marks
        // carry over from the previous case.
        consoleOpen(Backend::Scripted, "test");
        setScreenRows(26);
        for (int key : c.keys)
            scriptKey(key);
        EXPECT_EQ(choose(Nuclides), c.result);
        // Every scripted key is consumed, so Enter was the last key read and ended the box.
        EXPECT_EQ(scriptKeysLeft(), 0u);
    }
}

TEST_F(ListBoxKeys, EscapeCtrlCAndTheEndOfInputChooseNothingWhateverWasMarked) {
    // KeyNone is never scripted, so the third pass ends by running out of keys. The mark made by
    // Space is discarded in all three passes.
    for (int last : {int(KeyEscape), int(KeyInterrupt), int(KeyNone)}) {
        SCOPED_TRACE(last);
        consoleOpen(Backend::Scripted, "test");
        scriptKey(' ');
        scriptKey(KeyDown);
        if (last != KeyNone) scriptKey(last);
        EXPECT_EQ(choose(Nuclides), "");
    }
}

TEST_F(ListBoxKeys, AnEmptyListChoosesNothingOnEnter) {
    scriptKey(' ');
    scriptKey(KeyEnter);
    // Space and Enter on an empty list both leave the result empty.
    EXPECT_EQ(choose({}), "");
}

TEST_F(ListBoxKeys, PagesMoveByTheRowsShown) {
    // 26 screen rows leave 16 entry rows in the box.
    const auto entries = numberedEntries(100);
    struct Case {
        const char *label;
        std::vector<int> keys;
        std::string result;
    };
    // Page moves are 16 entries: from 1, PageDown reaches 17, and two down and one up also end at
    // 17. End then Up reaches 99, and PageDown clamps to 100 instead of 115.
    const std::array<Case, 4> cases{{
        {"one page down", {KeyPageDown, KeyEnter}, positions({17})},
        {"two pages down and one up",
         {KeyPageDown, KeyPageDown, KeyPageUp, KeyEnter},
         positions({17})},
        {"page up at the top", {KeyPageUp, KeyEnter}, positions({1})},
        {"page down near the end stops at the last",
         {KeyEnd, KeyUp, KeyPageDown, KeyEnter},
         positions({100})},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        consoleOpen(Backend::Scripted, "test");
        setScreenRows(26);
        for (int key : c.keys)
            scriptKey(key);
        EXPECT_EQ(choose(entries), c.result);
    }
}

TEST_F(ListBoxKeys, TheMarkBeyondTheLimitIsRefusedWithAMessage) {
    const auto entries = numberedEntries(250);
    // This makes 201 Space/Down pairs, 402 keys, and Enter makes 403. The box is drawn once before
    // each key, which gives the 403 screens checked below.
    for (int i = 0; i < 201; ++i) {
        scriptKey(' ');
        scriptKey(KeyDown);
    }
    scriptKey(KeyEnter);
    const std::string result = choose(entries);
    std::string expected;
    for (int i = 1; i <= 200; ++i)
        expected += (i > 1 ? std::string(1, '\0') : std::string()) + std::to_string(i);
    // The 201st Space is refused, so the result holds positions 1 to 200, and one beep sounds.
    EXPECT_EQ(result, expected);
    EXPECT_EQ(beepCount(), 1);
    // The box is drawn before each key: screen 401 follows the refused 201st Space (key 400) and
    // shows the message in the status row; the next key clears it.
    const auto &screens = detail::capturedBoxScreens();
    ASSERT_EQ(screens.size(), 403u);
    const std::string status = detail::modelRowText(screens[401], 22);
    EXPECT_NE(status.find("At most 200 entries can be chosen at a time."), std::string::npos)
        << status;
    EXPECT_NE(detail::modelRowText(screens[402], 22).find("Marked: 200"), std::string::npos);
}

TEST_F(ListBoxKeys, TypingWhatNoEntryStartsWithBeepsAndStays) {
    // After "cs" highlights Cs-137, "csq" matches nothing, and neither does "q" alone. So the box
    // beeps and the highlight stays on position 6. The fourth screen, drawn before Enter, carries
    // the message in status row 22.
    scriptKeys("cs");
    scriptKey('q');
    scriptKey(KeyEnter);
    EXPECT_EQ(choose(Nuclides), positions({6}));
    EXPECT_EQ(beepCount(), 1);
    const auto &screens = detail::capturedBoxScreens();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_NE(detail::modelRowText(screens[3], 22).find("No entry starts with \"csq\"."),
              std::string::npos);
}

TEST_F(ListBoxKeys, TheBoxIsDrawnOverTheScreenAndTheScreenIsGivenBackAfter) {
    printLine(" PELLAM32: Decay Data Extractor");
    print("below the banner");
    const std::string before = screenText();
    // The box must leave the screen text and the cursor exactly as it found them.
    const int row = cursorRow(), column = cursorColumn();
    scriptKeys("cs ");
    scriptKey(KeyDown);
    scriptKey(KeyEnter);
    EXPECT_EQ(choose(Nuclides), positions({6}));
    EXPECT_EQ(screenText(), before);
    EXPECT_EQ(cursorRow(), row);
    EXPECT_EQ(cursorColumn(), column);

    // The box as it stood at the Enter, with Cs-137 marked and H-3 highlighted: the frame with
    // its title over the end of row 2, the prompt, ten entries and six empty rows, the status and
    // the help rows. The box spans columns 15 to 66, rows 2 to 25.
    const auto &screens = detail::capturedBoxScreens();
    ASSERT_EQ(screens.size(), 5u);
    const detail::ScreenModel &shown = screens.back();
    // Pads the inside to 50 columns and frames it with vertical bars at columns 15 and 66.
    const auto boxRow = [](std::string inside) {
        inside.resize(50, ' ');
        return std::string(14, ' ') + "\u2502" + inside + "\u2502";
    };
    // Each box-drawing character takes 3 bytes in UTF-8, so substr(0, 3 * 22) keeps 22 of them.
    // With the corner rule character and the 27-character title, that fills 1 + 27 + 22 = 50
    // columns.
    std::string rule;
    for (int i = 0; i < 50; ++i)
        rule += "\u2500";
    const std::array<std::string, 25> expected{
        " PELLAM32: Decay Data Extractor",
        "below the bann\u250C\u2500 PELLAM: Decay Files - SET " + rule.substr(0, 3 * 22) + "\u2510",
        boxRow(" Select nuclide..."),
        std::string(14, ' ') + "\u251C" + rule + "\u2524",
        boxRow("   " + Nuclides[0]),
        boxRow("   " + Nuclides[1]),
        boxRow("   " + Nuclides[2]),
        boxRow("   " + Nuclides[3]),
        boxRow("   " + Nuclides[4]),
        boxRow(" * " + Nuclides[5]),
        boxRow("   " + Nuclides[6]),
        boxRow("   " + Nuclides[7]),
        boxRow("   " + Nuclides[8]),
        boxRow("   " + Nuclides[9]),
        boxRow(""),
        boxRow(""),
        boxRow(""),
        boxRow(""),
        boxRow(""),
        boxRow(""),
        std::string(14, ' ') + "\u251C" + rule + "\u2524",
        boxRow(" Entry 7 of 10   Marked: 1"),
        boxRow(" Arrows, PgUp, PgDn, Home, End: move; type: find"),
        boxRow(" Space: mark  Enter: accept  Esc: choose nothing"),
        std::string(14, ' ') + "\u2514" + rule + "\u2518",
    };
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(detail::modelRowText(shown, r), expected[static_cast<std::size_t>(r - 1)])
            << "row " << r;
    const auto attributeAt = [&](int r, int c) {
        return shown.cells.at(static_cast<std::size_t>((r - 1) * ScreenColumns + (c - 1)))
            .attribute;
    };
    // Cs-137 is entry 6 on row 10, and H-3 is entry 7 on row 11, counted from the first entry row,
    // 5. The cursor's column 17 is where the mark "*" appears, one past the inner edge at column
    // 16.
    EXPECT_EQ(attributeAt(11, 20), 0x1F); // highlighted
    EXPECT_EQ(attributeAt(10, 20), 0x74); // marked
    EXPECT_EQ(attributeAt(12, 20), 0x70);
    EXPECT_EQ(shown.row, 11);
    EXPECT_EQ(shown.column, 17);
}

TEST_F(ListBoxKeys, TheToolsCallIsRecordedWithItsArguments) {
    scriptKey(KeyEscape);
    choose(Nuclides);
    ASSERT_FALSE(consoleToolsCalls().empty());
    // The entries are logged as their count, 10.
    EXPECT_EQ(consoleToolsCalls().back(),
              "ConsoleListBox(3,32766,0,Select nuclide...,PELLAM: Decay Files - SET,10,0,3,0)");
}

// Words are split on blanks and commas. Each word must be a whole entry name in any case, or a
// position from 1 to 10. Positions come back in typed order, each entry once. If any word is
// neither, ok is false, no positions are returned, and the message names every such word in typed
// order.
TEST(ListBoxPlainAnswer, LinesAreReadAsNamesOrPositions) {
    struct Case {
        const char *label;
        const char *line;
        bool ok;
        std::vector<std::size_t> positions;
        const char *message;
    };
    const std::array<Case, 11> cases{{
        // label                      line                     ok     positions  message
        {"empty line", "", true, {}, ""},
        {"blanks and commas only", " , ,", true, {}, ""},
        {"names in any case", "cs-137 SR-90x", false, {}, "Not in the list: SR-90x"},
        {"names in typed order", "tc-99m AM-241,co-60", true, {10, 1, 5}, ""},
        {"isomer told apart", "Tc-99 tc-99M", true, {9, 10}, ""},
        {"positions", "3, 1", true, {3, 1}, ""},
        {"names and positions", "h-3,,2 ni-59", true, {7, 2, 8}, ""},
        {"each entry once", "cs-137 6 CS-137", true, {6}, ""},
        {"position out of the list", "0 11 4", false, {}, "Not in the list: 0 11"},
        {"unknown names all named", "Xx-1 co-60 Zz", false, {}, "Not in the list: Xx-1 Zz"},
        {"a word that is not a name", "3.0", false, {}, "Not in the list: 3.0"},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const ListAnswer answer = parseListAnswer(c.line, Nuclides, 200);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.positions, c.positions);
        EXPECT_EQ(answer.message, c.message);
    }
}

TEST(ListBoxPlainAnswer, MorePicksThanTheLimitAreRefused) {
    const auto entries = numberedEntries(250);
    std::string line;
    for (int i = 1; i <= 201; ++i)
        line += std::to_string(i) + " ";
    // With limit 200, the 201 distinct positions are refused, and the message gives the count
    // given.
    const ListAnswer refused = parseListAnswer(line, entries, 200);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "At most 200 entries can be chosen at a time. 201 were given.");
    // The added "201 xx-201" repeats entry 201, so only 201 distinct entries are counted, and
    // limit 201 accepts them.
    const ListAnswer taken = parseListAnswer(line + "201 xx-201", entries, 201);
    EXPECT_TRUE(taken.ok);
    EXPECT_EQ(taken.positions.size(), 201u);
}

} // namespace
