// The terminal back-end, the linenoise/kilo way: one terminal state holding its descriptors, raw
// mode entered once and always restored (normal end, atexit, Ctrl-C, SIGTERM, SIGHUP, SIGQUIT),
// the whole frame built in one buffer and written once, keys decoded in keysDecode.cpp.
#include "platform/terminal.hpp"
#include "platform/consoleState.hpp"
#include "platform/consoleUtf8.hpp"
#include "platform/keys.hpp"
#include "platform/removeOnSignal.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform::detail {

namespace {

constexpr int EscapeWaitMs = 60;    // the rest of an escape sequence arrives within this [ms]
constexpr int ResizeWaitMs = 50;    // one step of the wait after asking the terminal to resize [ms]
constexpr int ResizeWaitSteps = 8;  // steps of that wait
constexpr int SmallRecheckMs = 500; // a too small terminal is measured again this often [ms]

// Title saved (xterm title stack), alternate screen, no auto-wrap at the last column, plain
// colours, cleared. Undone in reverse by RestoreSequence.
constexpr std::string_view EnterSequence = "\x1b[22;0t\x1b[?1049h\x1b[?7l\x1b[0m\x1b[2J";
constexpr std::string_view RestoreSequence = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l\x1b[23;0t";

constexpr std::array<int, 5> RestoringSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

struct TerminalState {
    int in = STDIN_FILENO;
    int out = STDOUT_FILENO;
    bool entered = false; // terminalEnter has run (successfully or not)
    bool rawMode = false; // raw mode and the alternate screen are on
    std::string input;    // bytes read and not yet decoded
    std::vector<std::string> shownRows;
    bool fullRedraw = true;
    std::string title;
    bool titlePending = false;
    int shownSmallColumns = -1; // size for which the too-small message stands, -1: none
    int shownSmallRows = -1;
};

TerminalState term;

// Read by the signal handlers: set before the handlers are installed, plain data only.
termios originalMode{};
termios rawModeSettings{};
int signalIn = STDIN_FILENO;
int signalOut = STDOUT_FILENO;
volatile std::sig_atomic_t rawActive = 0;
volatile std::sig_atomic_t resized = 0;

void writeAll(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void setHandler(int signal, void (*handler)(int)) noexcept {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked poll() returns and sees the flags
    sigaction(signal, &action, nullptr);
}

// Async-signal-safe calls only: unlink, write, tcsetattr, sigaction, sigprocmask, raise. A
// signal that ends the program first removes the files registered with removeOnSignal.
void onRestoringSignal(int signal) {
    const int savedErrno = errno;
    if (signal != SIGTSTP) removeFilesOnSignal();
    const bool wasRaw = rawActive != 0;
    if (wasRaw) {
        rawActive = 0;
        writeAll(signalOut, RestoreSequence);
        tcsetattr(signalIn, TCSAFLUSH, &originalMode);
    }
    setHandler(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Only a stop (Ctrl-Z) comes back here, once the shell has continued the program: the terminal
    // is taken again and the next wait redraws the whole frame.
    setHandler(signal, onRestoringSignal);
    if (wasRaw) {
        tcsetattr(signalIn, TCSAFLUSH, &rawModeSettings);
        writeAll(signalOut, EnterSequence);
        rawActive = 1;
    }
    resized = 1;
    errno = savedErrno;
}

void onWindowChange(int) {
    resized = 1;
}

struct TerminalSize {
    int rows = 0;
    int columns = 0;
    bool known = false;
};

TerminalSize querySize() {
    winsize size{};
    if (ioctl(term.out, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
        return {size.ws_row, size.ws_col, true};
    return {};
}

// A terminal that does not tell its size is taken to be big enough.
bool fits(const TerminalSize &size) {
    return !size.known ||
           (size.columns >= ScreenColumns && size.rows >= consoleState().screen.rows);
}

enum class ReadStep { Data, Timeout, End };

// Appends what the terminal has sent, waiting at most timeoutMs (-1: no limit). A signal ends the
// wait early (Timeout), so that the caller looks at the flags.
ReadStep readMore(int timeoutMs) {
    pollfd wait{term.in, POLLIN, 0};
    const int ready = ::poll(&wait, 1, timeoutMs);
    if (ready < 0) return errno == EINTR ? ReadStep::Timeout : ReadStep::End;
    if (ready == 0) return ReadStep::Timeout;
    std::array<char, 256> bytes{};
    const ssize_t n = ::read(term.in, bytes.data(), bytes.size());
    if (n > 0) {
        term.input.append(bytes.data(), static_cast<std::size_t>(n));
        return ReadStep::Data;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return ReadStep::Timeout;
    return ReadStep::End;
}

enum class KeyStep { Key, Unknown, Timeout, End };

KeyStep readDecoded(int &key, int timeoutMs) {
    for (;;) {
        KeyDecode decoded = decodeKey(term.input, false);
        if (!decoded.complete && !term.input.empty()) {
            if (readMore(EscapeWaitMs) == ReadStep::Data) continue;
            decoded = decodeKey(term.input, true);
        }
        if (decoded.complete) {
            term.input.erase(0, decoded.used);
            key = decoded.key;
            return key == KeyNone ? KeyStep::Unknown : KeyStep::Key;
        }
        const ReadStep step = readMore(timeoutMs);
        if (step == ReadStep::Timeout) return KeyStep::Timeout;
        if (step == ReadStep::End) return KeyStep::End;
    }
}

void showTooSmall(const TerminalSize &size) {
    if (size.columns == term.shownSmallColumns && size.rows == term.shownSmallRows) return;
    term.shownSmallColumns = size.columns;
    term.shownSmallRows = size.rows;
    std::string frame = "\x1b[0m\x1b[2J\x1b[H";
    const std::vector<std::string> lines =
        tooSmallMessage(consoleState().programName, consoleState().screen.rows, size.columns,
                        size.rows, size.columns);
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(size.rows); ++i) {
        if (i > 0) frame += "\r\n";
        frame += lines[i];
    }
    writeAll(term.out, frame);
}

// Returns once the terminal holds the screen model; Esc ends the program with status 1.
void waitForLargerTerminal() {
    TerminalSize size = querySize();
    while (!fits(size)) {
        showTooSmall(size);
        term.fullRedraw = true;
        int key = KeyNone;
        const KeyStep step = readDecoded(key, SmallRecheckMs);
        if (step == KeyStep::Key && key == KeyEscape) endProgram(1);
        if (step == KeyStep::End) endOfInputExit();
        resized = 0;
        size = querySize();
    }
    term.shownSmallColumns = term.shownSmallRows = -1;
}

void drawFrame(std::string_view extra) {
    std::string frame;
    if (term.titlePending) {
        frame += "\x1b]0;" + term.title + "\x07";
        term.titlePending = false;
    }
    frame += terminalFrame(consoleState().screen, term.shownRows, term.fullRedraw);
    frame += extra;
    term.fullRedraw = false;
    writeAll(term.out, frame);
}

void renderWith(std::string_view extra) {
    if (!term.entered) terminalEnter();
    if (resized != 0) {
        resized = 0;
        term.fullRedraw = true;
    }
    waitForLargerTerminal();
    drawFrame(extra);
}

} // namespace

void terminalOpen() {
    term.in = STDIN_FILENO;
    term.out = STDOUT_FILENO;
    term.input.clear();
    term.shownRows.clear();
    term.fullRedraw = true;
}

bool terminalEnter() {
    if (term.entered) return term.rawMode;
    term.entered = true;
    if (tcgetattr(term.in, &originalMode) != 0) return false;
    termios raw = originalMode;
    // Bytes as typed: no CR to LF, no flow control, no parity stripping; output unprocessed; no
    // echo, no line editing. ISIG stays on, so that Ctrl-C raises SIGINT.
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    rawModeSettings = raw;
    signalIn = term.in;
    signalOut = term.out;
    static bool atExitHooked = false;
    if (!atExitHooked) {
        atExitHooked = true;
        std::atexit([] { consoleClose(); });
    }
    for (const int signal : RestoringSignals)
        setHandler(signal, onRestoringSignal);
    setHandler(SIGWINCH, onWindowChange);
    rawActive = 1;
    if (tcsetattr(term.in, TCSAFLUSH, &raw) != 0) {
        rawActive = 0;
        return false;
    }
    writeAll(term.out, EnterSequence);
    term.rawMode = true;
    term.fullRedraw = true;
    return true;
}

void terminalRender() {
    renderWith({});
}

bool terminalInputWaiting() {
    if (!term.input.empty()) return true;
    pollfd wait{term.in, POLLIN, 0};
    return ::poll(&wait, 1, 0) > 0;
}

void terminalFitScreen() {
    if (!term.entered) terminalEnter();
    term.fullRedraw = true;
    TerminalSize size = querySize();
    if (fits(size)) return;
    // xterm's window-size request, in characters; a terminal that cannot resize ignores it.
    const int rows = std::max(consoleState().screen.rows, size.rows);
    const int columns = std::max(ScreenColumns, size.columns);
    writeAll(term.out, "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t");
    for (int step = 0; step < ResizeWaitSteps && !fits(size); ++step) {
        ::poll(nullptr, 0, ResizeWaitMs);
        size = querySize();
    }
    waitForLargerTerminal();
}

void terminalBeep() {
    renderWith("\a");
}

void terminalTitle(std::string_view title) {
    term.title.clear();
    std::size_t pos = 0;
    while (pos < title.size()) {
        const Utf8Step step = decodeUtf8(title, pos);
        pos += step.length;
        if (isPrintable(step.codePoint)) appendUtf8(term.title, step.codePoint);
    }
    term.titlePending = true;
}

bool terminalReadKey(int &key, bool acceptUnknown) {
    for (;;) {
        if (resized != 0) renderWith({});
        const KeyStep step = readDecoded(key, -1);
        if (step == KeyStep::Key) return true;
        if (step == KeyStep::Unknown && acceptUnknown) return true;
        if (step == KeyStep::End) {
            key = KeyNone;
            return false;
        }
    }
}

void terminalClose() {
    if (!term.entered) return;
    if (term.rawMode) {
        if (fits(querySize())) drawFrame({}); // never a garbled screen, not even the last one
        rawActive = 0;
        writeAll(term.out, RestoreSequence);
        tcsetattr(term.in, TCSAFLUSH, &originalMode);
    }
    for (const int signal : RestoringSignals)
        setHandler(signal, SIG_DFL);
    setHandler(SIGWINCH, SIG_DFL);
    term.entered = false;
    term.rawMode = false;
}

} // namespace platform::detail
