/*
 * Turns the screen model into ANSI output: rowBytes walks one row's cells, adding an SGR sequence
 * from terminalSgr wherever the attribute changes and each character through terminalGlyph, then
 * terminalFrame compares those bytes with the copy kept in shownRows and sends only rows that
 * differ, unless a full redraw is asked for or the row count changed. tooSmallMessage builds the
 * warning text and wraps it at spaces.
 */
#include "platform/terminal.hpp"

#include "platform/consoleUtf8.hpp"

#include <algorithm>
#include <array>

namespace platform::detail {

namespace {

// An inclusive range of code points, first through last.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Characters that every terminal draws one column wide: Latin, Greek, Cyrillic, punctuation,
// currency, letterlike symbols, arrows, mathematical operators, box drawing and blocks.
constexpr std::array<CodeRange, 12> NarrowRanges{{
    {0x0020, 0x007E},
    {0x00A0, 0x00AC},
    {0x00AE, 0x02FF},
    {0x0370, 0x0482},
    {0x048A, 0x052F},
    {0x2010, 0x2027},
    {0x2030, 0x205E},
    {0x20A0, 0x20C0},
    {0x2100, 0x214F},
    {0x2190, 0x22FF},
    {0x2500, 0x259F},
    {0xFFFD, 0xFFFD},
}};

void appendNumber(std::string &out, int value) {
    out += std::to_string(value);
}

void appendCursorTo(std::string &out, int row, int column) {
    out += "\x1b[";
    appendNumber(out, row);
    out += ';';
    appendNumber(out, column);
    out += 'H';
}

// One row: its attribute changes and characters, starting with the attribute of its first cell so
// that the row draws the same wherever the previous one left the colours.
std::string rowBytes(const ScreenModel &screen, int row) {
    std::string bytes;
    // -1 equals no uint8_t attribute, so the first cell always emits an SGR.
    int current = -1;
    for (int column = 1; column <= ScreenColumns; ++column) {
        // Cells are stored row by row, ScreenColumns to a row, with 1-based row and column; at()
        // throws rather than reading past the end.
        const ScreenCell &cell = screen.cells.at(static_cast<std::size_t>(row - 1) * ScreenColumns +
                                                 static_cast<std::size_t>(column - 1));
        if (cell.attribute != current) {
            bytes += terminalSgr(cell.attribute);
            current = cell.attribute;
        }
        appendUtf8(bytes, terminalGlyph(cell.ch));
    }
    return bytes;
}

} // namespace

std::string terminalSgr(std::uint8_t attribute) {
    // Swaps bits 0 and 2 and keeps bit 1: console 1 (blue) gives 4, 4 (red) gives 1. Attribute
    // 0x1E: foreground 14 is bright with ansi(6) = 3, so 93; background 1 gives 40 + 4 = 44;
    // result "\x1b[0;93;44m".
    const auto ansi = [](unsigned colour) {
        return static_cast<int>(((colour & 1U) << 2U) | (colour & 2U) | ((colour & 4U) >> 2U));
    };
    const unsigned foreground = attribute & 0x0FU;
    const unsigned background = (attribute >> 4U) & 0x0FU;
    // The leading 0 resets every other attribute before the colours are set.
    std::string sgr = "\x1b[0;";
    appendNumber(sgr, ((foreground & 8U) != 0 ? 90 : 30) + ansi(foreground));
    sgr += ';';
    appendNumber(sgr, ((background & 8U) != 0 ? 100 : 40) + ansi(background));
    sgr += 'm';
    return sgr;
}

char32_t terminalGlyph(char32_t ch) noexcept {
    for (const CodeRange &range : NarrowRanges)
        if (ch >= range.first && ch <= range.last) return ch;
    return U'?';
}

std::string terminalFrame(const ScreenModel &screen, std::vector<std::string> &shownRows,
                          bool full) {
    // Hides the cursor while rows are drawn, so it is not seen jumping along them.
    std::string frame = "\x1b[?25l";
    const auto rows = static_cast<std::size_t>(screen.rows);
    // A row count other than shownRows' leaves no copy to compare with, so everything is drawn.
    if (shownRows.size() != rows) full = true;
    if (full) {
        // Resets colours before clearing, so the cleared screen takes the default ones.
        frame += "\x1b[0m\x1b[2J";
        shownRows.assign(rows, std::string());
    }
    for (int row = 1; row <= screen.rows; ++row) {
        std::string bytes = rowBytes(screen, row);
        std::string &shown = shownRows[static_cast<std::size_t>(row - 1)];
        if (!full && bytes == shown) continue;
        appendCursorTo(frame, row, 1);
        frame += bytes;
        shown = std::move(bytes);
    }
    appendCursorTo(frame, screen.row, screen.column);
    frame += "\x1b[?25h";
    return frame;
}

std::vector<std::string> tooSmallMessage(std::string_view program, int rowsNeeded,
                                         int terminalColumns, int terminalRows, int width) {
    std::string text(program.empty() ? std::string_view("This program") : program);
    text += " needs a terminal of at least " + std::to_string(ScreenColumns) + " columns and " +
            std::to_string(rowsNeeded) + " rows; this one has " + std::to_string(terminalColumns) +
            " x " + std::to_string(terminalRows) + ". Enlarge it, or press Esc to quit.";
    // A width below 1 counts as 1, so each pass cuts at least one character and the loop ends.
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    // Each space ends a word; two spaces in a row give an empty word, which adds nothing.
    while (pos < text.size()) {
        const std::size_t blank = text.find(' ', pos);
        std::string_view word = std::string_view(text).substr(
            pos, blank == std::string::npos ? std::string::npos : blank - pos);
        pos = blank == std::string::npos ? text.size() : blank + 1;
        while (!word.empty()) {
            // Room left after a separating space; min keeps it from wrapping below zero. Limit 10,
            // line "needs a" (7): room 10 - 8 = 2.
            const std::size_t room =
                line.empty() ? limit : limit - std::min(limit, line.size() + 1);
            if (word.size() <= room) {
                if (!line.empty()) line += ' ';
                line += word;
                word = {};
            } else if (line.empty()) { // a word longer than the line is cut
                lines.emplace_back(word.substr(0, limit));
                word.remove_prefix(limit);
            } else {
                // The word does not fit: the line is emitted and the word is tried again on an
                // empty line.
                lines.push_back(std::move(line));
                line.clear();
            }
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

} // namespace platform::detail
