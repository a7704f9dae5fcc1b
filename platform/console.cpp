// The screen model and the console operations on it; the back-ends only move the model to the
// user and bring keys and lines back.
#include "platform/console.hpp"

#include "platform/consoleState.hpp"
#include "platform/consoleUtf8.hpp"
#include "platform/standardIo.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace platform {

namespace detail {

ConsoleState &consoleState() {
    static ConsoleState state;
    return state;
}

ScreenCell &modelCell(ScreenModel &screen, int row, int column) {
    const auto index =
        static_cast<std::size_t>(row - 1) * ScreenColumns + static_cast<std::size_t>(column - 1);
    return screen.cells.at(index);
}

const ScreenCell &modelCell(const ScreenModel &screen, int row, int column) {
    const auto index =
        static_cast<std::size_t>(row - 1) * ScreenColumns + static_cast<std::size_t>(column - 1);
    return screen.cells.at(index);
}

void writeCell(ScreenModel &screen, int row, int column, ScreenCell cell) {
    modelCell(screen, row, column) = cell;
    setRowUnseen(screen, row, true);
}

bool rowUnseen(const ScreenModel &screen, int row) {
    if (row < 1 || row > screen.rows) return false;
    return screen.unseen.at(static_cast<std::size_t>(row - 1));
}

void setRowUnseen(ScreenModel &screen, int row, bool unseen) {
    if (row < 1 || row > screen.rows) return;
    screen.unseen.at(static_cast<std::size_t>(row - 1)) = unseen;
}

std::string modelRowText(const ScreenModel &screen, int row) {
    std::string text;
    if (row < 1 || row > screen.rows) return text;
    int last = ScreenColumns;
    const auto cellAt = [&](int column) -> const ScreenCell & {
        return screen.cells.at(static_cast<std::size_t>(row - 1) * ScreenColumns +
                               static_cast<std::size_t>(column - 1));
    };
    while (last >= 1 && cellAt(last).ch == U' ')
        --last;
    for (int column = 1; column <= last; ++column)
        appendUtf8(text, cellAt(column).ch);
    return text;
}

void endOfInputExit() {
    ConsoleState &state = consoleState();
    std::string message(state.programName.empty() ? "console" : state.programName);
    message += ": end of input while an answer was awaited\n";
    writeAll(2, message); // standard error
    endProgram(2);
}

} // namespace detail

using detail::consoleState;

namespace {

detail::ScreenModel &model() {
    return consoleState().screen;
}

constexpr std::string_view MorePrompt = "Press any key for more";

void fillScreen(char32_t ch) {
    detail::ScreenModel &screen = model();
    std::fill(screen.cells.begin(), screen.cells.end(), ScreenCell{ch, screen.attribute});
    screen.unseen.fill(false);
}

// An input wait: the user now sees the whole model, so no row holds unseen text any more. The
// scripted back-end keeps the screen for tests when asked to.
void noteInputWait(bool keepScreen) {
    detail::ConsoleState &state = consoleState();
    state.screen.unseen.fill(false);
    if (keepScreen && state.backend == Backend::Scripted) state.waitScreens.push_back(screenText());
}

// Next key for line input and key waits in the terminal and scripted back-ends; false when the
// input has ended (scripted keys used up, terminal closed). The terminal shows the screen first;
// in line input, keys typed ahead (a paste) are echoed without drawing the screen for each one.
bool nextKey(int &key, bool acceptUnknown, bool typing) {
    if (consoleState().backend == Backend::Terminal) {
        if (!typing || !detail::terminalInputWaiting()) detail::terminalRender();
        return detail::terminalReadKey(key, acceptUnknown);
    }
    return detail::scriptedReadKey(key);
}

// One key awaited and dropped, whatever it is (Esc and Ctrl-C included), in the terminal and
// scripted back-ends; an ended input just goes on.
void awaitAnyKey() {
    noteInputWait(true);
    int key = KeyNone;
    nextKey(key, true, false);
}

bool rowBlank(const detail::ScreenModel &screen, int row) {
    for (int column = 1; column <= ScreenColumns; ++column)
        if (detail::modelCell(screen, row, column).ch != U' ') return false;
    return true;
}

// Paging: the last row gives way to the prompt while a key is awaited, then comes back as it was,
// still unseen when it was (the prompt hid it), and so does the cursor.
void pauseForMore() {
    detail::ScreenModel &screen = model();
    const int last = screen.rows;
    std::array<ScreenCell, ScreenColumns> savedRow{};
    for (int column = 1; column <= ScreenColumns; ++column)
        savedRow.at(static_cast<std::size_t>(column - 1)) = detail::modelCell(screen, last, column);
    const bool savedUnseen = detail::rowUnseen(screen, last);
    const int savedRowNumber = screen.row;
    const int savedColumn = screen.column;
    for (int column = 1; column <= ScreenColumns; ++column) {
        const auto index = static_cast<std::size_t>(column - 1);
        const char32_t ch =
            index < MorePrompt.size() ? static_cast<char32_t>(MorePrompt[index]) : U' ';
        detail::modelCell(screen, last, column) = ScreenCell{ch, screen.attribute};
    }
    screen.row = last;
    screen.column = static_cast<int>(MorePrompt.size()) + 1;
    awaitAnyKey();
    for (int column = 1; column <= ScreenColumns; ++column)
        detail::modelCell(screen, last, column) = savedRow.at(static_cast<std::size_t>(column - 1));
    detail::setRowUnseen(screen, last, savedUnseen);
    screen.row = savedRowNumber;
    screen.column = savedColumn;
}

// Row 1 leaves the model; the rows below move up and the last row is blanked in the current
// colours, as a console scrolls its buffer. The new last row holds nothing unseen.
void scrollUp() {
    detail::ScreenModel &screen = model();
    if (consoleState().backend == Backend::Plain)
        detail::plainRowLeft(modelRowText(screen, 1));
    else if (consoleState().paging && detail::rowUnseen(screen, 1) && !rowBlank(screen, 1))
        pauseForMore();
    const auto rowStart = [&](int row) {
        return screen.cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * ScreenColumns;
    };
    std::copy(rowStart(2), rowStart(screen.rows + 1), rowStart(1));
    std::fill(rowStart(screen.rows), rowStart(screen.rows + 1), ScreenCell{U' ', screen.attribute});
    const auto marks = screen.unseen.begin();
    std::copy(marks + 1, marks + screen.rows, marks);
    detail::setRowUnseen(screen, screen.rows, false);
}

void nextRow() {
    detail::ScreenModel &screen = model();
    screen.column = 1;
    if (screen.row < screen.rows)
        ++screen.row;
    else
        scrollUp();
}

// Writes one character at the cursor; writing into the last column wraps the cursor at once.
void putCharacter(char32_t ch) {
    detail::ScreenModel &screen = model();
    detail::writeCell(screen, screen.row, screen.column, ScreenCell{ch, screen.attribute});
    if (++screen.column > ScreenColumns) nextRow();
}

// Backspace in line input: the cursor steps back one cell (to the end of the row above after a
// wrap) and the cell is blanked.
void eraseBack() {
    detail::ScreenModel &screen = model();
    if (screen.column > 1) {
        --screen.column;
    } else if (screen.row > 1) {
        --screen.row;
        screen.column = ScreenColumns;
    }
    detail::writeCell(screen, screen.row, screen.column, ScreenCell{U' ', screen.attribute});
}

void render() {
    if (consoleState().backend == Backend::Terminal) detail::terminalRender();
    if (consoleState().backend == Backend::Plain) detail::plainWriteScreen();
}

// Line input with echo at the cursor, the way a console reads a line. A printable key past
// MaxLineInput characters is not taken: the first one rings the bell, and tooLong is set.
std::string editLine(bool &tooLong) {
    tooLong = false;
    std::string line;
    std::vector<std::size_t> starts; // byte offset of each character of line
    bool first = true;
    for (;;) {
        noteInputWait(first);
        first = false;
        int key = KeyNone;
        if (!nextKey(key, false, true)) {
            consoleState().inputEnded = true;
            break;
        }
        if (key == KeyEnter) break;
        if (key == KeyBackspace) {
            if (!starts.empty()) {
                line.resize(starts.back());
                starts.pop_back();
                eraseBack();
            }
        } else if (detail::isPrintable(key) && starts.size() < MaxLineInput) {
            starts.push_back(line.size());
            detail::appendUtf8(line, static_cast<char32_t>(key));
            putCharacter(static_cast<char32_t>(key));
        } else if (detail::isPrintable(key)) {
            if (!tooLong) {
                beep();
                render();
            }
            tooLong = true;
        }
    }
    endLine();
    return line;
}

} // namespace

Backend detectBackend() {
    const char *term = std::getenv("TERM");
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    if (detail::isTerminal(0) && detail::isTerminal(1) && !dumb) return Backend::Terminal;
    return Backend::Plain;
}

void consoleOpen(Backend backend, std::string_view programName) {
    detail::ConsoleState &state = consoleState();
    if (!state.closed) consoleClose();
    state.backend = backend;
    state.programName = std::string(programName);
    state.screen = detail::ScreenModel{};
    fillScreen(U' ');
    state.closed = false;
    state.inputEnded = false;
    state.beeps = 0;
    state.title.clear();
    state.paging = false;
    state.scriptedKeys.clear();
    state.waitScreens.clear();
    state.toolsCalls.clear();
    state.failConsoleInit = false;
    state.refuseFont = false;
    if (backend == Backend::Plain) detail::plainOpen();
    if (backend == Backend::Terminal) detail::terminalOpen();
}

Backend consoleBackend() {
    return consoleState().backend;
}

std::string_view consoleProgramName() {
    return consoleState().programName;
}

void setScreenRows(int rows) {
    detail::ScreenModel &screen = model();
    screen.rows = std::clamp(rows, 1, MaxScreenRows);
    clearScreen();
}

int screenRows() {
    return model().rows;
}

void print(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const detail::Utf8Step step = detail::decodeUtf8(text, pos);
        pos += step.length;
        if (step.codePoint == U'\n')
            endLine();
        else if (detail::isPrintable(step.codePoint))
            putCharacter(step.codePoint);
        else
            putCharacter(detail::ReplacementCharacter);
    }
}

void endLine() {
    nextRow();
}

void printLine(std::string_view text) {
    print(text);
    endLine();
}

void clearScreen() {
    fillScreen(U' ');
    model().row = 1;
    model().column = 1;
}

void locate(int row, int column) {
    model().row = std::clamp(row, 1, model().rows);
    model().column = std::clamp(column, 1, ScreenColumns);
}

int cursorRow() {
    return model().row;
}

int cursorColumn() {
    return model().column;
}

void setColours(int foreground, int background) {
    const auto nibble = [](int colour) { return static_cast<unsigned>(colour) & 0x0FU; };
    model().attribute = static_cast<std::uint8_t>(nibble(background) << 4U | nibble(foreground));
}

void tabTo(int column) {
    column = std::clamp(column, 1, ScreenColumns);
    if (model().column > column) endLine();
    while (model().column < column)
        putCharacter(U' ');
}

void nextPrintZone() {
    constexpr int ZoneWidth = 14;
    constexpr int LastZoneStart = 71;
    const int column = model().column;
    if (column >= LastZoneStart) {
        endLine();
        return;
    }
    const int next = ((column - 1) / ZoneWidth + 1) * ZoneWidth + 1;
    while (model().column < next)
        putCharacter(U' ');
}

void beep() {
    ++consoleState().beeps;
    if (consoleState().backend == Backend::Terminal) detail::terminalBeep();
}

void setWindowTitle(std::string_view title) {
    consoleState().title = std::string(title);
    if (consoleState().backend == Backend::Terminal) detail::terminalTitle(title);
}

void setPaging(bool on) {
    consoleState().paging = on;
}

void waitKey() {
    if (consoleState().backend == Backend::Plain) {
        render();
        noteInputWait(false);
        return;
    }
    awaitAnyKey();
}

int readKey() {
    if (consoleState().backend == Backend::Plain) {
        render();
        noteInputWait(false);
        return KeyNone;
    }
    noteInputWait(true);
    int key = KeyNone;
    if (!nextKey(key, false, false)) return KeyNone;
    return key;
}

std::string readLine() {
    detail::ConsoleState &state = consoleState();
    // The prompt before the cursor, to ask again after a refused line.
    std::string prompt;
    for (int column = 1; column < model().column; ++column)
        detail::appendUtf8(prompt, detail::modelCell(model(), model().row, column).ch);
    if (state.backend != Backend::Plain) {
        // Typed past MaxLineInput characters (a paste, most likely): the bell rang at the first
        // key not taken, and the answer is refused whole, as in plain mode, once Enter ends it.
        for (;;) {
            if (state.inputEnded) detail::endOfInputExit();
            bool tooLong = false;
            std::string line = editLine(tooLong);
            if (!tooLong || state.inputEnded) return line;
            printLine(LineTooLongMessage);
            print(prompt);
        }
    }
    for (;;) {
        detail::plainWriteScreen();
        noteInputWait(false);
        if (state.inputEnded) detail::endOfInputExit();
        bool ended = false;
        bool tooLong = false;
        std::string line = detail::plainReadLine(ended, tooLong);
        if (!tooLong) {
            if (ended && line.empty()) state.inputEnded = true;
            printLine(line);
            return line;
        }
        // A cut answer could name something else than what was meant: it is refused whole. Each
        // refusal has read a line, so the end of the input ends the asking.
        endLine();
        printLine(LineTooLongMessage);
        print(prompt);
    }
}

void consoleClose() {
    detail::ConsoleState &state = consoleState();
    if (state.closed) return;
    state.closed = true;
    if (state.backend == Backend::Plain) detail::plainClose();
    if (state.backend == Backend::Terminal) detail::terminalClose();
}

void endProgram(int status) {
    consoleClose();
    std::exit(status);
}

std::string screenRowText(int row) {
    return detail::modelRowText(model(), row);
}

const ScreenCell &screenCell(int row, int column) {
    static const ScreenCell outside{U' ', 0};
    if (row < 1 || row > model().rows || column < 1 || column > ScreenColumns) return outside;
    return detail::modelCell(model(), row, column);
}

std::string screenText() {
    int last = model().rows;
    while (last >= 1 && screenRowText(last).empty())
        --last;
    std::string text;
    for (int row = 1; row <= last; ++row) {
        text += screenRowText(row);
        text += '\n';
    }
    return text;
}

int beepCount() {
    return consoleState().beeps;
}

} // namespace platform
