// The terminal back-end on the Windows console. The screen goes to a console screen buffer of its
// own, 80 columns by the program's rows, made active while the program runs; the user's buffer,
// with its text, colours and cursor, is left untouched and made active again at the end. Cells
// are written from the screen model with WriteConsoleOutputW (attribute bytes are the console's
// own), keys come from ReadConsoleInputW as virtual-key codes. The console's input mode, output
// buffer and title are restored at every end: normal, exit(), and Ctrl-C, Ctrl-Break, closing the
// window, logging off or shutting down (a console control handler, which runs on a thread of its
// own, restores them and lets the system end the process).
#include "platform/consoleState.hpp"
#include "platform/consoleUtf8.hpp"
#include "platform/keys.hpp"
#include "platform/removeOnSignal.hpp"
#include "platform/terminal.hpp"
#include "platform/textWindows.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform::detail {

namespace {

constexpr DWORD SmallRecheckMs = 500; // a too small console is measured again this often [ms]

struct TerminalState {
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE original = INVALID_HANDLE_VALUE; // the user's screen buffer
    HANDLE screen = INVALID_HANDLE_VALUE;   // ours
    DWORD originalInputMode = 0;
    std::wstring originalTitle;
    bool entered = false;
    bool rawMode = false;
    bool titleSaved = false;
    std::vector<int> pendingKeys; // keys decoded and not yet taken (repeat counts)
    wchar_t highSurrogate = 0;    // first half of a character outside the BMP
    int shownSmallColumns = -1;
    int shownSmallRows = -1;
};

TerminalState term;
std::mutex restoreMutex; // the control handler's thread and the main thread both restore

// Gives the console back as it was found; safe to call more than once, from any thread.
void restoreConsole() {
    const std::lock_guard<std::mutex> lock(restoreMutex);
    if (!term.rawMode) return;
    term.rawMode = false;
    SetConsoleActiveScreenBuffer(term.original);
    SetConsoleMode(term.in, term.originalInputMode);
    if (term.titleSaved) SetConsoleTitleW(term.originalTitle.c_str());
    FlushConsoleInputBuffer(term.in);
}

BOOL WINAPI onConsoleControl(DWORD) {
    removeFilesOnSignal();
    restoreConsole();
    return FALSE; // the system's handler ends the process
}

struct ConsoleSize {
    int rows = 0;
    int columns = 0;
};

ConsoleSize largestSize() {
    const COORD largest = GetLargestConsoleWindowSize(term.screen);
    return {largest.Y, largest.X};
}

// Sizes our buffer and its window to exactly 80 x rows; false when the console cannot show that
// many (a small screen, a large font).
bool sizeScreen() {
    const int rows = consoleState().screen.rows;
    const ConsoleSize largest = largestSize();
    if (largest.columns != 0 && (largest.columns < ScreenColumns || largest.rows < rows))
        return false;
    // The window must fit in the buffer at every step: shrink the window first.
    SMALL_RECT tiny{0, 0, 0, 0};
    SetConsoleWindowInfo(term.screen, TRUE, &tiny);
    const COORD size{static_cast<SHORT>(ScreenColumns), static_cast<SHORT>(rows)};
    if (!SetConsoleScreenBufferSize(term.screen, size)) return false;
    SMALL_RECT window{0, 0, static_cast<SHORT>(ScreenColumns - 1), static_cast<SHORT>(rows - 1)};
    return SetConsoleWindowInfo(term.screen, TRUE, &window) != 0;
}

ConsoleSize windowSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(term.screen, &info)) return {};
    return {info.srWindow.Bottom - info.srWindow.Top + 1,
            info.srWindow.Right - info.srWindow.Left + 1};
}

bool fits(const ConsoleSize &size) {
    return size.columns == 0 ||
           (size.columns >= ScreenColumns && size.rows >= consoleState().screen.rows);
}

void drawModel() {
    const ScreenModel &screen = consoleState().screen;
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(ScreenColumns * screen.rows));
    for (int row = 1; row <= screen.rows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const ScreenCell &cell = modelCell(screen, row, column);
            const char32_t glyph = terminalGlyph(cell.ch);
            CHAR_INFO &out =
                cells[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)];
            out.Char.UnicodeChar = glyph > 0xFFFF ? L'?' : static_cast<wchar_t>(glyph);
            out.Attributes = cell.attribute;
        }
    }
    const COORD size{static_cast<SHORT>(ScreenColumns), static_cast<SHORT>(screen.rows)};
    SMALL_RECT area{0, 0, static_cast<SHORT>(ScreenColumns - 1),
                    static_cast<SHORT>(screen.rows - 1)};
    WriteConsoleOutputW(term.screen, cells.data(), size, COORD{0, 0}, &area);
    const COORD cursor{static_cast<SHORT>(screen.column - 1), static_cast<SHORT>(screen.row - 1)};
    SetConsoleCursorPosition(term.screen, cursor);
    CONSOLE_CURSOR_INFO shape{25, TRUE};
    SetConsoleCursorInfo(term.screen, &shape);
}

void showTooSmall(const ConsoleSize &size) {
    if (size.columns == term.shownSmallColumns && size.rows == term.shownSmallRows) return;
    term.shownSmallColumns = size.columns;
    term.shownSmallRows = size.rows;
    const int width = std::max(size.columns, 1);
    const std::vector<std::string> lines = tooSmallMessage(
        consoleState().programName, consoleState().screen.rows, size.columns, size.rows, width);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(term.screen, &info);
    DWORD written = 0;
    const DWORD cellCount = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    FillConsoleOutputCharacterW(term.screen, L' ', cellCount, COORD{0, 0}, &written);
    FillConsoleOutputAttribute(term.screen, 0x07, cellCount, COORD{0, 0}, &written);
    SHORT row = info.srWindow.Top;
    for (const std::string &line : lines) {
        const std::wstring text = wideText(line);
        WriteConsoleOutputCharacterW(term.screen, text.c_str(), static_cast<DWORD>(text.size()),
                                     COORD{info.srWindow.Left, row}, &written);
        ++row;
    }
}

// The key of a key-down event; KeyNone for keys of no use here (Shift alone, function keys).
int keyOf(const KEY_EVENT_RECORD &key) {
    switch (key.wVirtualKeyCode) {
    case VK_UP:
        return KeyUp;
    case VK_DOWN:
        return KeyDown;
    case VK_LEFT:
        return KeyLeft;
    case VK_RIGHT:
        return KeyRight;
    case VK_HOME:
        return KeyHome;
    case VK_END:
        return KeyEnd;
    case VK_PRIOR:
        return KeyPageUp;
    case VK_NEXT:
        return KeyPageDown;
    case VK_INSERT:
        return KeyInsert;
    case VK_DELETE:
        return KeyDelete;
    case VK_ESCAPE:
        return KeyEscape;
    case VK_RETURN:
        return KeyEnter;
    case VK_BACK:
        return KeyBackspace;
    case VK_TAB:
        return KeyTab;
    default:
        break;
    }
    const wchar_t ch = key.uChar.UnicodeChar;
    if (ch == 0) return KeyNone;
    if (ch >= 0xD800 && ch <= 0xDBFF) {
        term.highSurrogate = ch;
        return KeyNone;
    }
    if (ch >= 0xDC00 && ch <= 0xDFFF) {
        const wchar_t high = term.highSurrogate;
        term.highSurrogate = 0;
        if (high == 0) return 0xFFFD;
        return 0x10000 + ((high - 0xD800) << 10) + (ch - 0xDC00);
    }
    if (ch == 3) return KeyInterrupt;
    return ch;
}

// Keys that only change others (Shift, Ctrl, Alt, the locks, the Windows keys): never a key press
// of their own, not even for "Press any key".
bool isModifier(WORD virtualKey) {
    switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

enum class KeyStep { Key, Timeout, Resized, End };

// The next key, waiting at most timeoutMs (INFINITE: no limit). With acceptUnknown, a key of no
// use here (a function key) comes as KeyNone instead of being dropped.
KeyStep nextKey(int &key, DWORD timeoutMs, bool acceptUnknown = false) {
    for (;;) {
        if (!term.pendingKeys.empty()) {
            key = term.pendingKeys.front();
            term.pendingKeys.erase(term.pendingKeys.begin());
            if (key == KeyNone && !acceptUnknown) continue;
            return KeyStep::Key;
        }
        const DWORD waited = WaitForSingleObject(term.in, timeoutMs);
        if (waited == WAIT_TIMEOUT) return KeyStep::Timeout;
        if (waited != WAIT_OBJECT_0) return KeyStep::End;
        INPUT_RECORD record{};
        DWORD got = 0;
        if (!ReadConsoleInputW(term.in, &record, 1, &got)) return KeyStep::End;
        if (got == 0) continue;
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return KeyStep::Resized;
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const int decoded = keyOf(record.Event.KeyEvent);
        if (decoded == KeyNone &&
            (!acceptUnknown || isModifier(record.Event.KeyEvent.wVirtualKeyCode) ||
             term.highSurrogate != 0))
            continue;
        const WORD repeat = std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1);
        term.pendingKeys.insert(term.pendingKeys.end(), repeat, decoded);
    }
}

// Returns once the console shows the whole model; Esc ends the program with status 1.
void waitForLargerConsole() {
    ConsoleSize size = windowSize();
    while (!fits(size)) {
        if (sizeScreen()) break;
        showTooSmall(size);
        int key = KeyNone;
        const KeyStep step = nextKey(key, SmallRecheckMs);
        if (step == KeyStep::Key && key == KeyEscape) endProgram(1);
        if (step == KeyStep::End) endOfInputExit();
        size = windowSize();
    }
    term.shownSmallColumns = term.shownSmallRows = -1;
}

void render() {
    if (!term.entered) terminalEnter();
    if (!term.rawMode) return;
    waitForLargerConsole();
    drawModel();
}

} // namespace

void terminalOpen() {
    term.in = GetStdHandle(STD_INPUT_HANDLE);
    term.original = GetStdHandle(STD_OUTPUT_HANDLE);
    term.pendingKeys.clear();
    term.highSurrogate = 0;
}

bool terminalEnter() {
    if (term.entered) return term.rawMode;
    term.entered = true;
    if (!GetConsoleMode(term.in, &term.originalInputMode)) return false;
    term.screen =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (term.screen == INVALID_HANDLE_VALUE) return false;
    std::wstring title(1024, L'\0');
    const DWORD titleLength = GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size()));
    term.titleSaved = titleLength > 0;
    title.resize(titleLength);
    term.originalTitle = title;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        std::atexit([] { consoleClose(); });
        SetConsoleCtrlHandler(onConsoleControl, TRUE);
    }
    // Keys one by one, without echo or line editing; Ctrl-C and Ctrl-Break still reach the
    // control handler (processed input), size changes come as events.
    DWORD raw = term.originalInputMode;
    raw &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT);
    raw |= ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
    {
        const std::lock_guard<std::mutex> lock(restoreMutex);
        if (!SetConsoleMode(term.in, raw) || !SetConsoleActiveScreenBuffer(term.screen)) {
            SetConsoleMode(term.in, term.originalInputMode);
            CloseHandle(term.screen);
            term.screen = INVALID_HANDLE_VALUE;
            return false;
        }
        term.rawMode = true;
    }
    sizeScreen();
    return true;
}

void terminalRender() {
    render();
}

bool terminalInputWaiting() {
    if (!term.pendingKeys.empty()) return true;
    DWORD count = 0;
    if (!GetNumberOfConsoleInputEvents(term.in, &count) || count == 0) return false;
    std::vector<INPUT_RECORD> records(count);
    DWORD got = 0;
    if (!PeekConsoleInputW(term.in, records.data(), count, &got)) return false;
    for (DWORD k = 0; k < got; ++k)
        if (records[k].EventType == KEY_EVENT && records[k].Event.KeyEvent.bKeyDown) return true;
    return false;
}

void terminalFitScreen() {
    if (!term.entered) terminalEnter();
    if (!term.rawMode) return;
    if (!sizeScreen()) waitForLargerConsole();
}

void terminalBeep() {
    render();
    MessageBeep(MB_OK);
}

void terminalTitle(std::string_view title) {
    std::string printable;
    std::size_t pos = 0;
    while (pos < title.size()) {
        const Utf8Step step = decodeUtf8(title, pos);
        pos += step.length;
        if (isPrintable(step.codePoint)) appendUtf8(printable, step.codePoint);
    }
    SetConsoleTitleW(wideText(printable).c_str());
}

bool terminalReadKey(int &key, bool acceptUnknown) {
    for (;;) {
        const KeyStep step = nextKey(key, INFINITE, acceptUnknown);
        if (step == KeyStep::Key) return true;
        if (step == KeyStep::Resized) render();
        if (step == KeyStep::End) {
            key = KeyNone;
            return false;
        }
    }
}

void terminalClose() {
    if (!term.entered) return;
    if (term.rawMode && fits(windowSize())) drawModel();
    restoreConsole();
    if (term.screen != INVALID_HANDLE_VALUE) CloseHandle(term.screen);
    term.screen = INVALID_HANDLE_VALUE;
    term.entered = false;
}

} // namespace platform::detail
