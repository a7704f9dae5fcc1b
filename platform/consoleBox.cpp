// Framed boxes drawn into the screen model with the box-drawing characters that every terminal
// shows one column wide.
#include "platform/consoleBox.hpp"

#include "platform/consoleUtf8.hpp"

#include <array>

namespace platform::detail {

namespace {

constexpr char32_t Horizontal = U'\u2500';
constexpr char32_t Vertical = U'\u2502';
constexpr char32_t TopLeft = U'\u250C';
constexpr char32_t TopRight = U'\u2510';
constexpr char32_t BottomLeft = U'\u2514';
constexpr char32_t BottomRight = U'\u2518';
constexpr char32_t TeeLeft = U'\u251C';
constexpr char32_t TeeRight = U'\u2524';

// The capture switch and the screen copies taken while it is on; kept in a function-local static
// so that the first call of capture() creates it.
struct Capture {
    bool on = false;
    std::vector<ScreenModel> screens;
};

Capture &capture() {
    static Capture state;
    return state;
}

} // namespace

void putCell(int row, int column, char32_t ch, std::uint8_t attribute) {
    ScreenModel &screen = consoleState().screen;
    // Cells outside rows 1 to screen.rows or columns 1 to ScreenColumns are dropped here, because
    // writeCell requires a cell inside the screen; a frame that reaches past the edge draws only
    // its visible part.
    if (row < 1 || row > screen.rows || column < 1 || column > ScreenColumns) return;
    writeCell(screen, row, column, ScreenCell{ch, attribute});
}

void putText(int row, int column, std::string_view text, std::uint8_t attribute, int width) {
    int placed = 0;
    std::size_t pos = 0;
    while (pos < text.size() && placed < width) {
        const Utf8Step step = decodeUtf8(text, pos);
        pos += step.length;
        // Each decoded step fills one cell. A control character, or an invalid byte sequence that
        // decodeUtf8 turned into U+FFFD, shows as U+FFFD.
        const char32_t ch = isPrintable(step.codePoint) ? step.codePoint : ReplacementCharacter;
        putCell(row, column + placed, ch, attribute);
        ++placed;
    }
    // Text shorter than width is padded with blanks, so all width cells are written.
    for (; placed < width; ++placed)
        putCell(row, column + placed, U' ', attribute);
}

void drawFrame(int top, int left, int height, int width, std::string_view title,
               std::uint8_t attribute) {
    // Four corners need at least two rows and two columns.
    if (height < 2 || width < 2) return;
    const int bottom = top + height - 1;
    const int right = left + width - 1;
    putCell(top, left, TopLeft, attribute);
    putCell(top, right, TopRight, attribute);
    putCell(bottom, left, BottomLeft, attribute);
    putCell(bottom, right, BottomRight, attribute);
    // Example: top 2, left 5, height 4, width 10 give bottom 5 and right 14, so the horizontal
    // lines fill columns 6 to 13 on rows 2 and 5.
    for (int column = left + 1; column < right; ++column) {
        putCell(top, column, Horizontal, attribute);
        putCell(bottom, column, Horizontal, attribute);
    }
    for (int row = top + 1; row < bottom; ++row) {
        putCell(row, left, Vertical, attribute);
        // Empty text blanks the width - 2 cells between the sides, so nothing drawn earlier shows
        // through inside the box.
        putText(row, left + 1, "", attribute, width - 2);
        putCell(row, right, Vertical, attribute);
    }
    // "┌─ Title ───┐": the title and a blank on each side, within the border.
    if (!title.empty() && width > 6) {
        std::string text(" ");
        text += title;
        text += ' ';
        int length = 0;
        // Counts decoded steps rather than bytes, because putText spends one cell per step.
        for (std::size_t pos = 0; pos < text.size(); pos += decodeUtf8(text, pos).length)
            ++length;
        // The title starts at left + 2 and ends by right - 2, leaving a corner and one horizontal
        // on each side. Example: width 10 gives room 6. " Log " (5 cells) fits whole, while "
        // Messages " (10 cells) is cut to 6.
        const int room = width - 4;
        putText(top, left + 2, text, attribute, length < room ? length : room);
    }
}

void drawRule(int row, int left, int width, std::uint8_t attribute) {
    if (width < 2) return;
    putCell(row, left, TeeLeft, attribute);
    // Horizontals fill only the columns between the two tees.
    for (int column = left + 1; column < left + width - 1; ++column)
        putCell(row, column, Horizontal, attribute);
    putCell(row, left + width - 1, TeeRight, attribute);
}

ScreenModel saveScreen() {
    return consoleState().screen;
}

// A row the box covered comes back unseen when it was unseen before the box: the key waits of the
// box showed the box, not the text beneath it.
void restoreScreen(const ScreenModel &saved) {
    ScreenModel &screen = consoleState().screen;
    std::array<bool, MaxScreenRows> unseen{};
    for (int row = 1; row <= saved.rows; ++row) {
        bool covered = false;
        for (int column = 1; column <= ScreenColumns && !covered; ++column) {
            const ScreenCell &before = modelCell(saved, row, column);
            const ScreenCell &now = modelCell(screen, row, column);
            covered = before.ch != now.ch || before.attribute != now.attribute;
        }
        // Every cell of the row is compared until the first difference. A row the box left
        // unchanged comes back as seen, because the wait showed it too.
        unseen.at(static_cast<std::size_t>(row - 1)) = covered && rowUnseen(saved, row);
    }
    // The whole saved model, cursor included, replaces the screen; only the unseen flags computed
    // above replace the saved ones.
    screen = saved;
    screen.unseen = unseen;
}

void captureBoxScreens(bool on) {
    // Turning capture either on or off drops the copies taken so far.
    capture().on = on;
    capture().screens.clear();
}

void noteBoxScreen() {
    // Copies are kept only while capture is on and the scripted back-end is active.
    if (capture().on && consoleState().backend == Backend::Scripted)
        capture().screens.push_back(consoleState().screen);
}

const std::vector<ScreenModel> &capturedBoxScreens() {
    return capture().screens;
}

} // namespace platform::detail
