// The terminal back-end's output: colours, frames and the too-small message.
#include "platform/terminal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace platform::detail;

// The low nibble of the attribute is the foreground and the high nibble the background, and each
// SGR starts with 0 to reset. For 0x85, foreground 5 is magenta, 30 + 5 = 35; background 8 is
// bright black, 40 + 0 + 60 = 100.
TEST(ConsoleTerminal, ConsoleColoursMapToAnsiColours) {
    struct Case {
        std::uint8_t attribute;
        const char *sgr;
    };
    // Console blue = 1 is ANSI blue = 4, console red = 4 is ANSI red = 1; bright adds 60.
    // clang-format off
    constexpr Case cases[] = {
        // attribute  SGR
        {0x1F,        "\x1b[0;97;44m"},   // bright white on blue, the programs' colours
        {0x07,        "\x1b[0;37;40m"},   // light grey on black, the console default
        {0x4E,        "\x1b[0;93;41m"},   // yellow on red
        {0x21,        "\x1b[0;34;42m"},   // blue on green
        {0x36,        "\x1b[0;33;46m"},   // brown (dark yellow) on cyan
        {0x85,        "\x1b[0;35;100m"},  // magenta on dark grey
        {0xF0,        "\x1b[0;30;107m"},  // black on white
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        EXPECT_EQ(terminalSgr(c.attribute), c.sgr);
    }
}

// Any character that would not fill exactly one terminal column becomes '?'. This covers controls,
// combining marks, two-column CJK and characters beyond the basic plane, so that each cell takes
// one column.
TEST(ConsoleTerminal, OnlyOneColumnCharactersReachTheTerminal) {
    EXPECT_EQ(terminalGlyph(U'A'), U'A');
    EXPECT_EQ(terminalGlyph(U'\u03A3'), U'\u03A3');
    EXPECT_EQ(terminalGlyph(U'\u2500'), U'\u2500');
    EXPECT_EQ(terminalGlyph(U'\uFFFD'), U'\uFFFD');
    EXPECT_EQ(terminalGlyph(U'\x1b'), U'?');
    EXPECT_EQ(terminalGlyph(U'\u0301'), U'?'); // combining accent
    EXPECT_EQ(terminalGlyph(U'\u4E00'), U'?'); // CJK, two columns
    EXPECT_EQ(terminalGlyph(U'\U0001F600'), U'?');
}

// Builds a three-row model filled with blanks in attribute 0x1F. Each byte of a row string goes
// into one cell, with index row * ScreenColumns + column counted from zero. Only one-byte
// characters come through as written.
ScreenModel modelWith(const std::vector<std::string> &rows) {
    ScreenModel screen;
    screen.rows = 3;
    screen.cells.fill(ScreenCell{U' ', 0x1F});
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            screen.cells.at(r * ScreenColumns + c).ch = static_cast<char32_t>(rows[r][c]);
    return screen;
}

// The shown vector keeps what the last frame drew and is updated by each call. The model's row and
// column are 1-based: the cursor at 2;4 sits just after "two".
TEST(ConsoleTerminal, AFrameRedrawsOnlyTheRowsThatChanged) {
    std::vector<std::string> shown;
    ScreenModel screen = modelWith({"one", "two"});
    screen.row = 2;
    screen.column = 4;
    const std::string blanks77(77, ' ');
    const std::string blanks80(80, ' ');
    // The first frame clears the terminal and draws all three rows in full. "one" plus 77 blanks
    // makes 80 cells, and each row is preceded by its position and colour.
    const std::string first = terminalFrame(screen, shown, false);
    EXPECT_EQ(first, "\x1b[?25l\x1b[0m\x1b[2J"
                     "\x1b[1;1H\x1b[0;97;44mone" +
                         blanks77 + "\x1b[2;1H\x1b[0;97;44mtwo" + blanks77 +
                         "\x1b[3;1H\x1b[0;97;44m" + blanks80 + "\x1b[2;4H\x1b[?25h");
    screen.cells.at(2 * ScreenColumns).ch = U'x';
    screen.cells.at(2 * ScreenColumns + 1).attribute = 0x4E;
    // Only row 3 is redrawn. A colour is written at the row start and again wherever the attribute
    // changes, so the one 0x4E cell gets its own colour and 0x1F resumes for the other 78 blanks:
    // 1 + 1 + 78 = 80.
    EXPECT_EQ(terminalFrame(screen, shown, false),
              "\x1b[?25l\x1b[3;1H\x1b[0;97;44mx\x1b[0;93;41m \x1b[0;97;44m" + std::string(78, ' ') +
                  "\x1b[2;4H\x1b[?25h");
    // With nothing changed, the frame only hides the cursor, places it and shows it again.
    EXPECT_EQ(terminalFrame(screen, shown, false), "\x1b[?25l\x1b[2;4H\x1b[?25h");
    // Passing true forces a clear and a full redraw even though shown matches the model.
    const std::string full = terminalFrame(screen, shown, true);
    EXPECT_TRUE(full.starts_with("\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1H"));
    EXPECT_NE(full.find("\x1b[3;1H\x1b[0;97;44mx"), std::string::npos);
}

TEST(ConsoleTerminal, TooSmallMessageSaysWhatIsNeededAndWrapsToTheTerminal) {
    const std::string full = "orvane32 needs a terminal of at least 80 columns and 26 rows; this "
                             "one has 70 x 24. Enlarge it, or press Esc to quit.";
    // At width 200 the whole message fits on one line. The arguments are the program name, the
    // rows needed (26), and the terminal's 70 columns and 24 rows.
    EXPECT_EQ(tooSmallMessage("orvane32", 26, 70, 24, 200), std::vector<std::string>{full});
    for (const int width : {60, 20, 7, 1}) {
        SCOPED_TRACE(width);
        std::string joined;
        for (const std::string &line : tooSmallMessage("orvane32", 26, 70, 24, width)) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(width));
            EXPECT_FALSE(line.empty());
            joined += line;
        }
        // Blanks are removed from both sides before comparing, since blanks at line breaks may be
        // dropped. At widths 7 and 1, words such as "orvane32" are longer than a line and must be
        // split for every line to fit.
        std::string withoutBlanks = full;
        std::erase(withoutBlanks, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, withoutBlanks);
    }
}

} // namespace
