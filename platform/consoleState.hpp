// The console's program-wide state and the entry points of its back-ends. Internal to the
// platform layer: console.cpp owns the screen model and the operations on it, plain.cpp,
// terminal.cpp and scripted.cpp move it to and from the user.
#pragma once

#include "platform/console.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::detail {

struct ScreenModel {
    int rows = DefaultScreenRows;
    std::array<ScreenCell, static_cast<std::size_t>(MaxScreenRows) * ScreenColumns> cells{};
    int row = 1;    // cursor, 1 to rows
    int column = 1; // cursor, 1 to ScreenColumns
    std::uint8_t attribute = 0x07;
    // Per row: it holds text written since the last input wait, which the user has not seen yet.
    std::array<bool, MaxScreenRows> unseen{};
};

struct ConsoleState {
    Backend backend = Backend::Plain;
    std::string programName;
    ScreenModel screen;
    bool closed = true;      // no console open yet, or consoleClose done
    bool inputEnded = false; // the end of input has been delivered once by readLine
    int beeps = 0;
    std::string title;
    bool paging = false;
    std::deque<int> scriptedKeys;
    std::vector<std::string> waitScreens; // scripted: screenText() at each input wait
    std::vector<std::string> toolsCalls;
    bool failConsoleInit = false;
    bool refuseFont = false;
};

ConsoleState &consoleState();

// Cell of the model; row and column must be inside the screen.
ScreenCell &modelCell(ScreenModel &screen, int row, int column);
const ScreenCell &modelCell(const ScreenModel &screen, int row, int column);
// Writes a cell (row and column inside the screen); its row now holds text not yet seen.
void writeCell(ScreenModel &screen, int row, int column, ScreenCell cell);
// Whether a row holds text not yet seen; false outside the screen.
bool rowUnseen(const ScreenModel &screen, int row);
void setRowUnseen(ScreenModel &screen, int row, bool unseen);
// Row text as UTF-8 with trailing blanks removed.
std::string modelRowText(const ScreenModel &screen, int row);

// A read found the input ended after its end had been delivered once (plain: the screen has just
// been written): "<program>: end of input while an answer was awaited" goes to stderr and the
// program ends with status 2.
[[noreturn]] void endOfInputExit();

// --- plain back-end (plain.cpp) -----------------------------------------------------------
void plainOpen();
// The screen dump: "\f\n", then rows 1 to the last non-empty one, trailing blanks removed.
void plainWriteScreen();
// Row 1 leaves the top of the model by scrolling: its text is written at once.
void plainRowLeft(std::string_view rowText);
// Reads one line (without its LF, control characters dropped, at most MaxLineInput characters).
// ended is true when the input ended before a line feed; tooLong when the line held more than
// MaxLineInput characters (the rest of it has been read and dropped).
std::string plainReadLine(bool &ended, bool &tooLong);
// The final dump, left out when it would repeat the last one written.
void plainClose();

// --- terminal back-end (terminal.cpp) -----------------------------------------------------
void terminalOpen();
// Raw mode, alternate screen, signal handlers; once. False when the terminal refuses raw mode.
bool terminalEnter();
// Draws the model (waiting while the terminal is too small for it).
void terminalRender();
// True when typed bytes are already waiting, so that reading the next key will not block.
bool terminalInputWaiting();
// Console80x: asks a too small terminal to resize, else waits until the user enlarges it.
void terminalFitScreen();
void terminalBeep();
void terminalTitle(std::string_view title);
// Next key. Unknown escape sequences count as keys only when acceptUnknown (a key wait); they
// come back as KeyNone. False when the input has ended.
bool terminalReadKey(int &key, bool acceptUnknown);
// Draws the last frame and gives the terminal back as it was found.
void terminalClose();

// --- scripted back-end (scripted.cpp) -----------------------------------------------------
// Next scripted key; false when none is left.
bool scriptedReadKey(int &key);

} // namespace platform::detail
