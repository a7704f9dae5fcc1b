// Paging of long output: no row holding text the user has not seen leaves the top of the screen
// before a key wait has shown it. Driven through the scripted back-end, whose wait screens are
// the pages the user saw; the plain back-end must not be changed by it.
#include "platform/console.hpp"
#include "platform/messageBox.hpp"
#include "tests/support/plainConsole.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int Rows = 28;
const std::string MorePrompt = "Press any key for more";

std::string numbered(int n) {
    return "line " + std::to_string(n);
}

void printNumbered(int first, int last) {
    for (int n = first; n <= last; ++n)
        printLine(numbered(n));
}

std::vector<std::string> rowsOf(const std::string &screen) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < screen.size()) {
        const std::size_t end = screen.find('\n', start);
        rows.push_back(screen.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

// The number of a "line N" row, 0 for any other row.
int numberOf(const std::string &row) {
    const std::string prefix = "line ";
    if (!row.starts_with(prefix)) return 0;
    return std::stoi(row.substr(prefix.size()));
}

class ConsolePaging : public ::testing::Test {
protected:
    void SetUp() override {
        consoleOpen(Backend::Scripted, "test");
        setScreenRows(Rows);
        setPaging(true);
    }
};

TEST_F(ConsolePaging, SixtyLinesComeInConsecutivePagesWithNoLineMissed) {
    struct Case {
        const char *label;
        std::vector<int> keys;
        std::size_t keysLeft;
    };
    // Every pause takes one key, whatever it is, and goes on when the script is used up.
    const Case cases[] = {
        // label                keys                                      keys left
        {"blanks", {' ', ' ', ' ', ' '}, 1},
        {"Esc and Ctrl-C", {KeyEscape, KeyInterrupt}, 0},
        {"script used up", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        for (const int key : c.keys)
            scriptKey(key);
        printNumbered(1, 60);
        waitKey();
        EXPECT_EQ(scriptKeysLeft(), c.keysLeft);

        const std::vector<std::string> screens = scriptedWaitScreens();
        ASSERT_EQ(screens.size(), 3U); // two pauses, then the waitKey
        // The pages: lines 1-27 and 28-54 above the prompt (line 28 was written on the last row
        // when the first pause covered it, and came back), then the screen as the output left it.
        const int firstOfPage[] = {1, 28, 34};
        int nextUnseen = 1;
        for (std::size_t page = 0; page < screens.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            std::vector<std::string> rows = rowsOf(screens[page]);
            const bool pause = page + 1 < screens.size();
            if (pause) {
                ASSERT_EQ(rows.size(), static_cast<std::size_t>(Rows));
                EXPECT_EQ(rows.back(), MorePrompt);
                rows.pop_back();
            }
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(Rows - 1));
            EXPECT_EQ(numberOf(rows.front()), firstOfPage[page]);
            for (std::size_t r = 0; r < rows.size(); ++r)
                EXPECT_EQ(numberOf(rows[r]), numberOf(rows.front()) + static_cast<int>(r));
            // A page never starts past a line not yet shown: no line scrolled out unseen.
            EXPECT_LE(numberOf(rows.front()), nextUnseen);
            nextUnseen = numberOf(rows.back()) + 1;
        }
        EXPECT_EQ(nextUnseen, 61);
    }
}

TEST_F(ConsolePaging, APauseGivesBackTheLastRowTheCursorAndTheColours) {
    setScreenRows(3);
    printLine("a");
    printLine("b");
    setColours(14, 4);
    print(std::string(79, 'c'));
    setColours(15, 1);
    print("C"); // the wrap on the last row would push the unseen "a" out
    print("dd");
    EXPECT_EQ(scriptedWaitScreens(), std::vector<std::string>{"a\nb\n" + MorePrompt + "\n"});
    EXPECT_EQ(screenText(), "b\n" + std::string(79, 'c') + "C\ndd\n");
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(cursorColumn(), 3);
    for (const int column : {1, 23, 79})
        EXPECT_EQ(screenCell(2, column).attribute, 0x4E);
    EXPECT_EQ(screenCell(2, 80).attribute, 0x1F);
}

TEST_F(ConsolePaging, WithPagingOffTheOutputScrollsWithoutAPause) {
    setPaging(false);
    scriptKeys("x");
    printNumbered(1, 60);
    EXPECT_TRUE(scriptedWaitScreens().empty());
    EXPECT_EQ(scriptKeysLeft(), 1U);
    EXPECT_EQ(rowsOf(screenText()).front(), numbered(34));
}

TEST_F(ConsolePaging, ConsoleOpenTurnsPagingOffAndForgetsTheWaitScreens) {
    waitKey();
    consoleOpen(Backend::Scripted, "test");
    EXPECT_TRUE(scriptedWaitScreens().empty());
    setScreenRows(Rows);
    printNumbered(1, 60);
    EXPECT_TRUE(scriptedWaitScreens().empty());
}

TEST_F(ConsolePaging, ATableFillingTheScreenAboveAPromptOnTheLastRowDoesNotPause) {
    printNumbered(1, Rows - 1);
    print("Choice: ");
    scriptKeys("7\n");
    EXPECT_EQ(readLine(), "7"); // the Enter scrolls line 1 out: the readLine has shown it
    const std::vector<std::string> screens = scriptedWaitScreens();
    ASSERT_EQ(screens.size(), 1U);
    const std::vector<std::string> rows = rowsOf(screens.front());
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Rows));
    EXPECT_EQ(rows.front(), numbered(1));
    EXPECT_EQ(rows.back(), "Choice:");
    EXPECT_EQ(rowsOf(screenText()).front(), numbered(2));
}

TEST_F(ConsolePaging, RowsShownAtAWaitScrollOutWithoutAPause) {
    struct Case {
        const char *label;
        void (*wait)();
        const char *keys;
    };
    const Case cases[] = {
        {"waitKey", [] { waitKey(); }, "k"},
        {"readKey", [] { readKey(); }, "k"},
        {"readLine", [] { readLine(); }, "\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        printNumbered(1, 20);
        scriptKeys(c.keys);
        c.wait();
        scriptKeys(" ");
        // Lines 1-20 (and the readLine's empty echo row) scroll out at once; line 21 reaches the
        // top with line 47 and stops the output at line 48.
        printNumbered(21, 47);
        EXPECT_EQ(scriptedWaitScreens().size(), 1U);
        EXPECT_EQ(rowsOf(screenText()).front(), numbered(21));
        printLine(numbered(48));
        const std::vector<std::string> screens = scriptedWaitScreens();
        ASSERT_EQ(screens.size(), 2U);
        EXPECT_EQ(rowsOf(screens.back()).front(), numbered(21));
        EXPECT_EQ(rowsOf(screens.back()).back(), MorePrompt);
        EXPECT_EQ(scriptKeysLeft(), 0U);
    }
}

TEST_F(ConsolePaging, BlankRowsNeverPause) {
    for (int i = 0; i < 3 * Rows; ++i)
        endLine();
    setColours(15, 1);
    for (int i = 0; i < 3 * Rows; ++i)
        printLine("");
    EXPECT_TRUE(scriptedWaitScreens().empty());
}

TEST_F(ConsolePaging, RowsHiddenByABoxStayUnseenAndTheOthersWereShownByIt) {
    printNumbered(1, Rows - 1);
    scriptKey(KeyEnter);
    ConsoleMessageBox("Go on?", MessageBoxOk, "Question", 0, 0);
    const std::vector<std::string> boxScreen = rowsOf(scriptedWaitScreens().back());
    int firstHidden = 1;
    while (boxScreen.at(static_cast<std::size_t>(firstHidden - 1)) == numbered(firstHidden))
        ++firstHidden;
    ASSERT_GT(firstHidden, 1);
    ASSERT_LT(firstHidden, Rows - 1);
    // The rows above the box scroll out at once; the first row the box hid stops the output.
    scriptKeys(" ");
    printNumbered(Rows, Rows + firstHidden - 2);
    EXPECT_EQ(scriptedWaitScreens().size(), 1U);
    printLine(numbered(Rows + firstHidden - 1));
    const std::vector<std::string> screens = scriptedWaitScreens();
    ASSERT_EQ(screens.size(), 2U);
    EXPECT_EQ(rowsOf(screens.back()).front(), numbered(firstHidden));
}

TEST_F(ConsolePaging, EachWaitKeepsTheScreenTheUserSaw) {
    setScreenRows(5);
    scriptKeys("kxy\n");
    print("a");
    waitKey();
    print("b");
    EXPECT_EQ(readKey(), 'x');
    print(">");
    EXPECT_EQ(readLine(), "y"); // one screen for the whole line, not one per key
    EXPECT_EQ(scriptedWaitScreens(), (std::vector<std::string>{"a\n", "ab\n", "ab>\n"}));
}

TEST(ConsolePagingPlain, ThePlainOutputIsTheSameWithPagingOn) {
    const auto run = [](bool paging) {
        testsupport::PlainConsole console("answer\n", "test", Rows);
        setPaging(paging);
        printNumbered(1, 60);
        waitKey();
        printNumbered(61, 100);
        print("Name: ");
        EXPECT_EQ(readLine(), "answer");
        EXPECT_EQ(readKey(), KeyNone);
        printNumbered(101, 130);
        return console.transcript();
    };
    const std::string withoutPaging = run(false);
    EXPECT_NE(withoutPaging.find(numbered(1) + "\n" + numbered(2) + "\n"), std::string::npos);
    EXPECT_EQ(run(true), withoutPaging);
}

} // namespace
