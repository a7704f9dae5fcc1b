// The message box: keys in the scripted back-end, one answer line in the plain back-end.
#include "platform/messageBox.hpp"

#include "platform/console.hpp"
#include "platform/consoleBox.hpp"
#include "platform/consoleTools.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;

// Yes and No buttons, stop icon, the second button as default: the daughters question.
constexpr int YesNoDefaultNo = MessageBoxYesNo | MessageBoxIconStop | MessageBoxDefaultSecond;
// The value is pinned because the logged call checked at the end of the layout test records the
// style as this number, so a change to any of the three flags would break that expected string.
static_assert(YesNoDefaultNo == 276);

// Every case in the key test goes through this one call, so the title, text, icon and style match
// those in the logged call checked in the layout test.
int askDaughters() {
    return ConsoleMessageBox("Add daughters to list?", YesNoDefaultNo, "Extract Daughter Product",
                             IconQuestion, 0);
}

TEST(MessageBoxKeys, KeysPressTheseButtons) {
    struct Case {
        const char *label;
        std::vector<int> keys;
        int result;
        int beeps;
    };
    // With No as the default and last of two buttons, Tab from No wraps to Yes. The two letters
    // that name no button beep without ending the box, so the later Left and Enter still decide.
    // In the last case, the keys run out while Yes has the focus, and the answer is still the
    // default No.
    const std::array<Case, 11> cases{{
        // label                               keys                          result     beeps
        {"Enter takes the default No", {KeyEnter}, ResultNo, 0},
        {"y", {'y'}, ResultYes, 0},
        {"Y", {'Y'}, ResultYes, 0},
        {"n", {'n'}, ResultNo, 0},
        {"Left moves to Yes", {KeyLeft, KeyEnter}, ResultYes, 0},
        {"Tab wraps round to Yes", {KeyTab, KeyEnter}, ResultYes, 0},
        {"Right and back", {KeyRight, KeyRight, KeyEnter}, ResultNo, 0},
        {"Space presses the focused button", {KeyLeft, ' '}, ResultYes, 0},
        {"Esc is No", {KeyLeft, KeyEscape}, ResultNo, 0},
        {"other letters beep", {'x', 'o', KeyLeft, KeyEnter}, ResultYes, 2},
        {"end of input takes the default", {KeyLeft}, ResultNo, 0},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        consoleOpen(Backend::Scripted, "test");
        for (int key : c.keys)
            scriptKey(key);
        EXPECT_EQ(askDaughters(), c.result);
        EXPECT_EQ(beepCount(), c.beeps);
        // No keys left means the box used every scripted key, so a case cannot pass by returning
        // before the keys that decide it.
        EXPECT_EQ(scriptKeysLeft(), 0u);
    }
}

TEST(MessageBoxKeys, OtherButtonSetsAndDefaults) {
    struct Case {
        const char *label;
        int style;
        int key;
        int result;
    };
    // Esc gives Cancel here but No in the Yes/No box above. With no default flag, Enter presses
    // the first button.
    const std::array<Case, 5> cases{{
        {"OK alone", MessageBoxOk, KeyEnter, ResultOk},
        {"Esc is Cancel when there is one", MessageBoxYesNoCancel, KeyEscape, ResultCancel},
        {"first button as default", MessageBoxYesNo, KeyEnter, ResultYes},
        {"third button as default", MessageBoxYesNoCancel | MessageBoxDefaultThird, KeyEnter,
         ResultCancel},
        {"c for Cancel", MessageBoxOkCancel, 'c', ResultCancel},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        consoleOpen(Backend::Scripted, "test");
        scriptKey(c.key);
        EXPECT_EQ(ConsoleMessageBox("Go on?", c.style, "Test", 0, 0), c.result);
    }
}

TEST(MessageBoxKeys, TheBoxStandsInTheMiddleAndTheScreenIsGivenBack) {
    consoleOpen(Backend::Scripted, "test");
    setScreenRows(26);
    printLine("List of user's request:");
    const std::string before = screenText();
    // Capture is switched on only around this call, so exactly one screen, the box as drawn, is
    // recorded.
    detail::captureBoxScreens(true);
    scriptKey(KeyEnter);
    EXPECT_EQ(askDaughters(), ResultNo);
    // The screen text after the box matches the text before it, which shows that the rows under
    // the box were given back.
    EXPECT_EQ(screenText(), before);
    ASSERT_EQ(detail::capturedBoxScreens().size(), 1u);
    const detail::ScreenModel &shown = detail::capturedBoxScreens().front();
    detail::captureBoxScreens(false);
    // 34 columns wide (the narrowest box), rows 11 to 16 of 26, columns 24 to 57.
    std::string rule;
    // Each U+2500 is three bytes in UTF-8, so substr(0, 3 * 5) keeps five of them. In the title
    // row, the corner and one rule, a space, the 24-character title, a space and five rules make 1
    // + 1 + 24 + 1 + 5 = 32 inner columns, the same as the blank rows.
    for (int i = 0; i < 32; ++i)
        rule += "\u2500";
    const std::string blanks(23, ' ');
    const std::array<std::string, 6> expected{
        blanks + "\u250C\u2500 Extract Daughter Product " + rule.substr(0, 3 * 5) + "\u2510",
        blanks + "\u2502" + std::string(32, ' ') + "\u2502",
        blanks + "\u2502  ?  Add daughters to list?     \u2502",
        blanks + "\u2502" + std::string(32, ' ') + "\u2502",
        blanks + "\u2502        [ Yes ]   [ No ]        \u2502",
        blanks + "\u2514" + rule + "\u2518",
    };
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(detail::modelRowText(shown, 11 + r), expected[static_cast<std::size_t>(r)])
            << "row " << 11 + r;
    // The cursor and the focus colours stand on the default button.
    EXPECT_EQ(shown.row, 15);
    EXPECT_EQ(shown.column, 45);
    // Cells are indexed from zero, so row 15, column 45 is cell (15 - 1) * ScreenColumns + (45 -
    // 1).
    EXPECT_EQ(shown.cells.at(14 * ScreenColumns + 44).attribute, 0x1F);
    EXPECT_EQ(consoleToolsCalls().back(),
              "ConsoleMessageBox(Add daughters to list?,276,Extract Daughter Product,32514,0)");
}

// A plain console whose input holds the given text; the output is thrown away.
class PlainInput {
public:
    explicit PlainInput(std::string_view input) : in_(std::tmpfile()), out_(std::tmpfile()) {
        std::fwrite(input.data(), 1, input.size(), in_);
        // Without the flush and rewind, the console would start reading at the end of the written
        // text and see no answer.
        std::fflush(in_);
        std::rewind(in_);
        consoleSetPlainFiles(fileno(in_), fileno(out_));
        consoleOpen(Backend::Plain, "test");
    }
    // The console is closed and pointed back at the standard descriptors before the temporary
    // files are closed.
    ~PlainInput() {
        consoleClose();
        consoleSetPlainFiles(STDIN_FILENO, STDOUT_FILENO);
        std::fclose(in_);
        std::fclose(out_);
    }
    // A copy would close the same two FILE pointers a second time.
    PlainInput(const PlainInput &) = delete;
    PlainInput &operator=(const PlainInput &) = delete;

private:
    std::FILE *in_;
    std::FILE *out_;
};

TEST(MessageBoxPlain, YOrYesInAnyCaseIsYesAnythingElseNo) {
    struct Case {
        const char *line;
        int result;
    };
    // Surrounding blanks and a CR before the LF are ignored, but "yess" is not a yes. Empty input
    // gives the default No.
    const std::array<Case, 9> cases{{
        {"y\n", ResultYes},
        {"Y\n", ResultYes},
        {"  yes \n", ResultYes},
        {"YeS\r\n", ResultYes},
        {"\n", ResultNo},
        {"n\n", ResultNo},
        {"yess\n", ResultNo},
        {"ja\n", ResultNo},
        {"", ResultNo}, // end of input
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        PlainInput console(c.line);
        EXPECT_EQ(askDaughters(), c.result);
        // The question and the answer on one row (trailing blanks are not kept in row texts).
        std::string row = "Extract Daughter Product: Add daughters to list? (y/N) " +
                          std::string(c.line).substr(0, std::string(c.line).find_first_of("\r\n"));
        // For "\n", the row ends in the space after "(y/N)", and that space is trimmed here.
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(screenRowText(1), row);
    }
}

} // namespace
