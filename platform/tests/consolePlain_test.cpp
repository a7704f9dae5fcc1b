// The plain back-end's contract with scripts: screen dumps on the output, lines from the input.
#include "platform/console.hpp"
#include "tests/support/plainConsole.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using namespace platform;

using testsupport::PlainConsole;

// The expected output holds two screen dumps, each opened by a form feed and a line feed. The
// first is written when readLine starts to wait, and the second by consoleClose after the answer
// was echoed after the prompt with its CR dropped. Trailing blanks are cut from every row, so "Σ
// Yi   " is written as "Σ Yi" and "Enter --> " as "Enter -->".
TEST(PlainConsole, EachAnswerIsAwaitedAfterAScreenDumpAndEchoedAfterItsPrompt) {
    PlainConsole console("Co-60\r\n");
    printLine("\u03A3 Yi   ");
    endLine();
    print("Enter --> ");
    EXPECT_EQ(readLine(), "Co-60");
    // Row 4 follows from the rows used: row 1 holds the Σ line, row 2 the empty line from endLine,
    // and row 3 the prompt with its echo, whose line end moves the cursor to row 4.
    EXPECT_EQ(cursorRow(), 4);
    consoleClose();
    EXPECT_EQ(console.output(), "\f\n\u03A3 Yi\n\nEnter -->\n"
                                "\f\n\u03A3 Yi\n\nEnter --> Co-60\n");
}

// With two screen rows, each printLine past the bottom scrolls, and the row leaving the top is
// written at once. So "a" leaves when "b" ends its line, and "b" leaves when "c" does, before any
// dump.
TEST(PlainConsole, RowsThatScrollOffTheTopAreWrittenAsTheyLeave) {
    PlainConsole console("");
    setScreenRows(2);
    printLine("a");
    printLine("b   ");
    printLine("c");
    EXPECT_EQ(console.output(), "a\nb\n");
    EXPECT_EQ(readLine(), ""); // end of input; the echo's line end scrolls "c" out
    // The dump at the read shows "c" alone, since empty rows after the last text are not written.
    // The final dump is only the form feed and line feed, because "c" has scrolled out and the
    // screen is empty.
    consoleClose();
    EXPECT_EQ(console.output(), "a\nb\n"
                                "\f\nc\n"
                                "c\n"
                                "\f\n");
}

// Text erased by clearScreen never reaches the output. waitKey writes one dump, and consoleClose
// writes the final screen.
TEST(PlainConsole, ClearingWritesNothingAndTheEndWritesTheFinalScreenOnce) {
    PlainConsole console("");
    print("lost");
    clearScreen();
    print("Press any key");
    waitKey();
    consoleClose();
    // A second close adds nothing, since the expected output holds exactly two dumps.
    consoleClose();
    EXPECT_EQ(console.output(), "\f\nPress any key\n\f\nPress any key\n");
}

// There are three identical dumps and no close, one for each wait: waitKey, readKey and readLine.
// The input "x" is still there for readLine, so neither the key wait nor readKey takes it.
TEST(PlainConsole, AKeyWaitWritesTheScreenAndReadsNothing) {
    PlainConsole console("x\n");
    print("Press any key");
    waitKey();
    EXPECT_EQ(readKey(), KeyNone);
    EXPECT_EQ(readLine(), "x");
    EXPECT_EQ(console.output(), "\f\nPress any key\n"
                                "\f\nPress any key\n"
                                "\f\nPress any key\n");
}

// Controls (tab, 0x01, DEL, ESC) are dropped, but the bytes after ESC are kept, giving "abc[A".
// Each invalid UTF-8 sequence becomes one U+FFFD: the lone 0xFF and the cut-short 0xE2 0x82 give
// two. Only kept characters count toward the 10000 limit, so 30000 controls plus 10000 letters
// pass, while 20000 letters are refused with an empty answer.
TEST(PlainConsole, LinesAreCleanedOfControlsAndRefusedBeyond10000Characters) {
    struct Case {
        const char *label;
        std::string input;
        std::string line;
    };
    // clang-format off
    const Case cases[] = {
        // label                     input                                  line
        {"CR before LF dropped",     "abc\r\n",                             "abc"},
        {"controls and DEL dropped", "a\tb\x01\x7f" "c\x1b[A\n",             "abc[A"},
        {"blanks kept",              "  x  \n",                             "  x  "},
        {"UTF-8 kept",               "\xCE\xA3Yi\n",                        "\xCE\xA3Yi"},
        {"invalid UTF-8 replaced",   "a\xFF\xE2\x82\n",                     "a\uFFFD\uFFFD"},
        {"last line without LF",     "tail",                                "tail"},
        {"end of input",             "",                                    ""},
        {"10000 characters kept",    std::string(10000, 'z') + "\n",        std::string(10000, 'z')},
        {"long line refused",        std::string(25000, 'z') + "\n",        ""},
        {"controls do not count",    std::string(30000, '\x01') +
                                     std::string(10000, 'x'),               std::string(10000, 'x')},
        {"long last line refused",   std::string(30000, '\x01') +
                                     std::string(20000, 'x'),               ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case opens its own console on its own input, so no case reads what another left
        // behind.
        PlainConsole console(c.input);
        EXPECT_EQ(readLine(), c.line);
    }
}

// A line cut to 10000 characters could pick something else than the whole line names: it is
// refused with a message, and the question is asked again under it.
TEST(PlainConsole, ALongLineIsRefusedAndTheQuestionAskedAgain) {
    PlainConsole console(std::string(50000, 'q') + "\nnext\n");
    print("Name: ");
    // The 50000-character line is refused, and the question is asked again, so the answer returned
    // is the following line, "next".
    EXPECT_EQ(readLine(), "next");
    // The first dump comes before the refused line is read. The second follows the message and the
    // prompt repeated under it. The prompt's trailing blank is cut in both dumps.
    EXPECT_EQ(console.output(), "\f\nName:\n"
                                "\f\nName:\n" + std::string(LineTooLongMessage) + "\nName:\n");
    // The screen keeps the first prompt without the refused text, then the message, then the
    // repeated prompt with the accepted answer echoed after it.
    EXPECT_EQ(screenText(), "Name:\n" + std::string(LineTooLongMessage) + "\nName: next\n");
}

TEST(PlainConsole, ALongLineAtTheEndOfInputDoesNotKeepTheQuestionAsked) {
    PlainConsole console(std::string(50000, 'q'));
    // A refused last line gives an empty answer, as the end of input does, instead of asking again
    // with nothing left to read.
    EXPECT_EQ(readLine(), "");
    // EXPECT_EXIT runs the read in a child process. There the read ends the program with status 2
    // and a single line on the error stream, prefixed with "test".
    EXPECT_EXIT(readLine(), ::testing::ExitedWithCode(2),
                "^test: end of input while an answer was awaited\n$");
}

TEST(PlainConsole, ASecondReadAfterTheEndOfInputEndsTheProgramWithStatus2) {
    PlainConsole console("only\n");
    EXPECT_EQ(readLine(), "only");
    // The first read at the end of input returns an empty answer; only the second read ends the
    // program.
    EXPECT_EQ(readLine(), "");
    EXPECT_EXIT(readLine(), ::testing::ExitedWithCode(2),
                "^test: end of input while an answer was awaited\n$");
}

// A final line without a line feed is still returned as a line. The end of input is seen on the
// next read, and the read after that exits.
TEST(PlainConsole, ALastLineWithoutLineFeedIsNotTheEndOfInput) {
    PlainConsole console("Co-60");
    EXPECT_EQ(readLine(), "Co-60");
    EXPECT_EQ(readLine(), "");
    EXPECT_EXIT(readLine(), ::testing::ExitedWithCode(2), "end of input");
}

} // namespace
