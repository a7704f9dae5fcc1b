// The screen model and line input, driven through the scripted back-end.
#include "platform/console.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Each test starts from a freshly opened scripted console so that no screen, colours, row count,
// script or beep count is carried over from an earlier test. Loops over cases call consoleOpen or
// clearScreen themselves for the same reason.
class ConsoleModel : public ::testing::Test {
protected:
    // "test" is the program name that appears in the end-of-input message checked below.
    void SetUp() override { consoleOpen(Backend::Scripted, "test"); }
};

TEST_F(ConsoleModel, StartsBlankWith25RowsAndTheCursorHome) {
    EXPECT_EQ(screenRows(), DefaultScreenRows);
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(screenText(), "");
}

// The cursor moves to the next row as soon as column 80 is written, not when the following
// character arrives. After 79 characters it sits at column 80, and after the 80th it is at row 2,
// column 1.
TEST_F(ConsoleModel, WritingIntoColumn80WrapsTheCursorAtOnce) {
    print(std::string(79, 'a'));
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorColumn(), 80);
    print("b");
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(cursorColumn(), 1);
    print("c");
    EXPECT_EQ(screenRowText(1), std::string(79, 'a') + "b");
    EXPECT_EQ(screenRowText(2), "c");
}

// The wrap has already moved the cursor to row 2, so printLine's end of line moves it again to row
// 3, leaving row 2 empty.
TEST_F(ConsoleModel, AFull80CharacterLineFollowedByEndLineLeavesAnEmptyRow) {
    printLine(std::string(80, 'x'));
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(screenRowText(2), "");
}

// With 3 rows, the third printLine passes row 3 and scrolls "one" off. The 80 'w's then wrap on
// the last row and scroll "two" off as well, leaving the cursor at row 3, column 1 on a fresh row.
TEST_F(ConsoleModel, PrintingPastTheLastRowScrollsUpByOneRow) {
    setScreenRows(3);
    printLine("one");
    printLine("two");
    printLine("three");
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(screenText(), "two\nthree\n");
    print(std::string(80, 'w')); // the wrap at the bottom scrolls as well
    EXPECT_EQ(screenText(), "three\n" + std::string(80, 'w') + "\n");
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(cursorColumn(), 1);
}

// The attribute keeps the background in the high four bits and the foreground in the low four, so
// setColours(15, 1) gives 0x1F. The row scrolled in at the bottom takes it across all 80 columns.
TEST_F(ConsoleModel, ScrolledInRowTakesTheCurrentColours) {
    setScreenRows(2);
    setColours(15, 1);
    printLine("a");
    printLine("b");
    EXPECT_EQ(screenCell(2, 1).attribute, 0x1F);
    EXPECT_EQ(screenCell(2, 80).attribute, 0x1F);
}

// tabTo clamps the target to 1..80 and ends the line first if the cursor is already past it. Being
// exactly at the target prints nothing. For example, start 30 with target 20 gives a new row with
// blanks to column 20. Target -3 clamps to 1, which is behind column 5, so the cursor goes to row
// 2.
TEST_F(ConsoleModel, TabToPrintsBlanksUpToTheColumnOrStartsANewLineWhenPastIt) {
    struct Case {
        const char *label;
        int startColumn;
        int target;
        int rowAfter;
        int columnAfter;
    };
    // clang-format off
    constexpr Case cases[] = {
        // label                 start  target  row  column
        {"before the column",      5,     20,   1,   20},
        {"at the column",         20,     20,   1,   20},
        {"past the column",       30,     20,   2,   20},
        {"target 1 at column 1",   1,      1,   1,    1},
        {"target 1 past it",       2,      1,   2,    1},
        {"target above 80",        1,    200,   1,   80},
        {"target below 1",         5,     -3,   2,    1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        clearScreen();
        locate(1, c.startColumn);
        tabTo(c.target);
        EXPECT_EQ(cursorRow(), c.rowAfter);
        EXPECT_EQ(cursorColumn(), c.columnAfter);
    }
}

// The text before the cursor is left untouched. On the new row, columns 1-2 are blanks, so "x"
// lands in column 3.
TEST_F(ConsoleModel, TabToPastTheColumnKeepsTheTextBeforeAndBlanksTheNewLine) {
    print("Summary");
    tabTo(3);
    print("x");
    EXPECT_EQ(screenRowText(1), "Summary");
    EXPECT_EQ(screenRowText(2), "  x");
}

// Zones start every 14 columns: 1, 15, 29, 43, 57, 71. The cursor goes to the first zone start
// strictly after it, so column 15 moves on to 29. From column 71 on, no zone is left on the row,
// so the cursor moves to the next row, column 1.
TEST_F(ConsoleModel, NextPrintZoneGoesToTheNextZoneStrictlyAfterTheCursor) {
    struct Case {
        int startColumn;
        int rowAfter;
        int columnAfter;
    };
    // clang-format off
    constexpr Case cases[] = {
        // start  row  column
        {  1,     1,   15},
        {  2,     1,   15},
        { 14,     1,   15},
        { 15,     1,   29},
        { 28,     1,   29},
        { 43,     1,   57},
        { 56,     1,   57},
        { 57,     1,   71},
        { 70,     1,   71},
        { 71,     2,    1},
        { 80,     2,    1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE("from column " + std::to_string(c.startColumn));
        clearScreen();
        locate(1, c.startColumn);
        nextPrintZone();
        EXPECT_EQ(cursorRow(), c.rowAfter);
        EXPECT_EQ(cursorColumn(), c.columnAfter);
    }
}

// One cell holds one code point, so the two-byte Σ advances the cursor by one column. Each invalid
// byte run, and each control character other than line feed, fills one cell with U+FFFD.
TEST_F(ConsoleModel, SigmaTakesOneColumnAndInvalidUtf8ShowsTheReplacementCharacter) {
    print("\u03A3Yi");
    EXPECT_EQ(cursorColumn(), 4);
    EXPECT_EQ(screenCell(1, 1).ch, U'\u03A3');
    EXPECT_EQ(screenRowText(1), "\u03A3Yi");
    endLine();
    print("a\xFF"
          "b\xE2\x82"); // a lone byte 0xFF and a cut three-byte sequence
    EXPECT_EQ(screenRowText(2), "a\uFFFD"
                                "b\uFFFD");
    endLine();
    print("x\ty\x7Fz\n!"); // controls show as U+FFFD; a line feed ends the line
    EXPECT_EQ(screenRowText(3), "x\uFFFDy\uFFFDz");
    EXPECT_EQ(screenRowText(4), "!");
}

// The row is clamped to 1..screenRows (25 here) and the column to 1..80, even for values far out
// of range.
TEST_F(ConsoleModel, LocateClampsToTheScreen) {
    struct Case {
        int row, column, rowAfter, columnAfter;
    };
    // clang-format off
    constexpr Case cases[] = {
        // row      column    row  column
        {      24,        1,  24,   1},
        {       0,        0,   1,   1},
        {      -5,       90,   1,  80},
        {      26,       81,  25,  80},
        { 1000000, -1000000,  25,   1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        locate(c.row, c.column);
        EXPECT_EQ(cursorRow(), c.rowAfter);
        EXPECT_EQ(cursorColumn(), c.columnAfter);
    }
}

// Reads outside the screen give an empty row or a blank cell rather than failing.
TEST_F(ConsoleModel, InspectionOutsideTheScreenIsSafe) {
    EXPECT_EQ(screenRowText(0), "");
    EXPECT_EQ(screenRowText(26), "");
    EXPECT_EQ(screenCell(0, 1).ch, U' ');
    EXPECT_EQ(screenCell(1, 81).ch, U' ');
    EXPECT_EQ(screenCell(26, 1).ch, U' ');
}

// clearScreen fills every cell with the current attribute, and print writes only the cells it
// touches. "y" gets 0x4E while column 2 keeps 0x1F until "z" is written. setColours(31, -1) keeps
// the low four bits of each value, 15 and 15, which gives 0xFF.
TEST_F(ConsoleModel, ClearFillsInTheCurrentColoursAndPrintUsesThem) {
    print("old");
    setColours(15, 1);
    clearScreen();
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(screenText(), "");
    EXPECT_EQ(screenCell(1, 1).attribute, 0x1F);
    EXPECT_EQ(screenCell(25, 80).attribute, 0x1F);
    setColours(14, 4);
    print("y");
    EXPECT_EQ(screenCell(1, 1).attribute, 0x4E);
    EXPECT_EQ(screenCell(1, 2).attribute, 0x1F);
    setColours(31, -1); // out of range: the low four bits count
    print("z");
    EXPECT_EQ(screenCell(1, 2).attribute, 0xFF);
}

// Changing the row count also clears the screen. 0 is raised to 1 and 1000 is lowered to
// MaxScreenRows.
TEST_F(ConsoleModel, SetScreenRowsClearsAndClampsTheRowCount) {
    print("gone");
    setScreenRows(28);
    EXPECT_EQ(screenRows(), 28);
    EXPECT_EQ(screenText(), "");
    setScreenRows(0);
    EXPECT_EQ(screenRows(), 1);
    setScreenRows(1000);
    EXPECT_EQ(screenRows(), MaxScreenRows);
}

// Backspace removes the last character from both the answer and the screen, and does nothing on an
// empty answer. In the script, Ctrl-A, Esc, Tab and the 0x7F byte are dropped. Row text leaves out
// trailing blanks, so "  " shows as ">". One backspace removes the whole two-byte Σ. After Enter
// the cursor is always at row 2, column 1.
TEST_F(ConsoleModel, ReadLineEditsAndEchoesAtTheCursor) {
    struct Case {
        const char *label;
        const char *keys;
        const char *line;
        const char *rowText; // row 1 after the prompt "> " and the echo
    };
    // clang-format off
    constexpr Case cases[] = {
        // label                    keys                     line      row text
        {"plain answer",            "Co-60\n",               "Co-60",  "> Co-60"},
        {"carriage return ends",    "P-32\r",                "P-32",   "> P-32"},
        {"backspace deletes",       "Cx\b-60\n",             "C-60",   "> C-60"},
        {"backspace on empty line", "\b\bab\n",              "ab",     "> ab"},
        {"control keys ignored",    "a\x01\x1b\tb\x7f\n",    "ab",     "> ab"},
        {"blanks kept",             "  \n",                  "  ",     ">"},
        {"empty answer",            "\n",                    "",       ">"},
        {"sigma is one character",  "\xCE\xA3x\b\b\n",       "",       ">"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        consoleOpen(Backend::Scripted, "test");
        print("> ");
        scriptKeys(c.keys);
        EXPECT_EQ(readLine(), c.line);
        EXPECT_EQ(screenRowText(1), c.rowText);
        EXPECT_EQ(cursorRow(), 2);
        EXPECT_EQ(cursorColumn(), 1);
        EXPECT_EQ(scriptKeysLeft(), 0U);
    }
}

// Keys that carry no text are skipped, and so is code point 0x85, a C1 control.
TEST_F(ConsoleModel, ReadLineSpecialKeysAreIgnored) {
    for (const int key : {int(KeyUp), int(KeyLeft), int(KeyDelete), int(KeyInterrupt), 0x85})
        scriptKey(key);
    scriptKeys("ok\n");
    EXPECT_EQ(readLine(), "ok");
}

// "c" sits at row 2, column 1. The first backspace erases it, and the second must step back to row
// 1, column 80 to erase "b". "Z" then fills column 80 and wraps, and Enter leaves row 2 empty.
TEST_F(ConsoleModel, ReadLineBackspaceStepsBackOverAWrappedRow) {
    print(std::string(78, '.'));
    scriptKeys("abc\b\b"); // "ab" fills columns 79-80, "c" lands on row 2
    scriptKeys("Z\n");
    EXPECT_EQ(readLine(), "aZ");
    EXPECT_EQ(screenRowText(1), std::string(78, '.') + "aZ");
    EXPECT_EQ(screenRowText(2), "");
}

// Typing past 10000 characters used to drop the keys without a sign, so that an answer could be
// cut into another pick: the first key not taken rings the bell, and Enter refuses the answer
// whole with the plain mode's message, then the prompt asks again.
TEST_F(ConsoleModel, ReadLineRefusesAnAnswerTypedPast10000CharactersWithBellAndMessage) {
    // The limit counts characters, not bytes. With 10050 'a's, only the first refused key beeps,
    // so the count is 1. Backspacing one character does not cancel the refusal: Enter still
    // rejects the whole answer.
    struct Case {
        const char *label;
        std::string keys;
        std::string line; // the answer returned
        int beeps;
    };
    // Exactly MaxLineInput characters, taking twice as many bytes.
    std::string sigmas; // Σ is two bytes: the limit counts characters
    for (std::size_t i = 0; i < MaxLineInput; ++i)
        sigmas += "\xCE\xA3";
    const Case cases[] = {
        {"10000 characters kept", std::string(MaxLineInput, 'a') + "\n",
         std::string(MaxLineInput, 'a'), 0},
        {"10000 two-byte characters kept", sigmas + "\n", sigmas, 0},
        {"50 more, one taken back", std::string(MaxLineInput + 50, 'a') + "\b\nok\n", "ok", 1},
        {"one more two-byte character", sigmas + "\xCE\xA3\nok\n", "ok", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        consoleOpen(Backend::Scripted, "test");
        print("> ");
        scriptKeys(c.keys);
        EXPECT_EQ(readLine(), c.line);
        EXPECT_EQ(beepCount(), c.beeps);
        EXPECT_EQ(scriptKeysLeft(), 0U);
        // From the top down, the message row, then the "> ok" row, then the row the cursor moved
        // to after Enter.
        if (c.beeps == 0) continue;
        // The answer was refused under the typed text; "ok" answers the prompt written again.
        EXPECT_EQ(screenRowText(cursorRow() - 2), LineTooLongMessage);
        EXPECT_EQ(screenRowText(cursorRow() - 1), "> ok");
    }
}

// waitKey consumes "x" without returning it. Once the script is used up, readKey returns KeyNone
// and waitKey returns at once instead of blocking.
TEST_F(ConsoleModel, KeyWaitsConsumeOneKeyAndReturnAtOnceWhenTheScriptIsUsedUp) {
    scriptKeys("xy");
    scriptKey(KeyPageDown);
    waitKey();
    EXPECT_EQ(readKey(), 'y');
    EXPECT_EQ(readKey(), KeyPageDown);
    EXPECT_EQ(readKey(), KeyNone);
    waitKey();
    EXPECT_EQ(readKey(), KeyNone);
}

// A script that ends without Enter still yields the typed text, and the line is still ended.
TEST_F(ConsoleModel, ReadLineAtTheEndOfTheScriptReturnsWhatItHas) {
    scriptKeys("Sr-9");
    EXPECT_EQ(readLine(), "Sr-9");
    EXPECT_EQ(cursorRow(), 2);
}

// The end of the script is handed out once, as an empty answer. A further readLine exits with
// status 2 and writes the message prefixed with the program name.
TEST_F(ConsoleModel, ASecondReadAfterTheScriptEndedEndsTheProgramWithStatus2) {
    scriptKeys("a\n");
    EXPECT_EQ(readLine(), "a");
    EXPECT_EQ(readLine(), ""); // the end of the keys, delivered once
    EXPECT_EXIT(readLine(), ::testing::ExitedWithCode(2),
                "test: end of input while an answer was awaited");
}

// Reopening the console resets the beep count to 0.
TEST_F(ConsoleModel, BeepsAreCounted) {
    beep();
    beep();
    EXPECT_EQ(beepCount(), 2);
    consoleOpen(Backend::Scripted, "test");
    EXPECT_EQ(beepCount(), 0);
}

} // namespace
