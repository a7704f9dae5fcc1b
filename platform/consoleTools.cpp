// The console tools calls: each is recorded as "Name(args)", arguments in decimal and texts as
// given, separated by "," without blanks; the terminal back-end turns them into terminal requests.
#include "platform/consoleTools.hpp"

#include "platform/console.hpp"
#include "platform/consoleState.hpp"

namespace platform {

namespace {

// Builds "Name(args)" and appends it to the console state's list, so the calls are kept in the
// order they were made.
void record(std::string_view name, std::string_view arguments) {
    std::string call(name);
    call += '(';
    call += arguments;
    call += ')';
    detail::consoleState().toolsCalls.push_back(std::move(call));
}

} // namespace

// Only the instance is recorded. The result depends on the back-end: the terminal reports whether
// raw mode could be entered, plain always succeeds, and scripted fails only when failConsoleInit
// is set.
int InitConsoleTools(long instance, int, int, int, int &, int) {
    record("InitConsoleTools", std::to_string(instance));
    switch (consoleBackend()) {
    case Backend::Terminal:
        return detail::terminalEnter() ? 0 : 1;
    case Backend::Plain:
        return 0;
    case Backend::Scripted:
        return detail::consoleState().failConsoleInit ? 1 : 0;
    }
    // Reached only when the backend holds a value that is none of the three cases above.
    return 1;
}

void ConsoleMove(int x, int y) {
    record("ConsoleMove", std::to_string(x) + "," + std::to_string(y));
}

void Console80x(int rows) {
    record("Console80x", std::to_string(rows));
    // The model's row count is set in every back-end; only the terminal then goes on to fit its
    // window.
    setScreenRows(rows);
    if (consoleBackend() == Backend::Terminal) detail::terminalFitScreen();
}

void DeleteWindowMenuItem(int command) {
    record("DeleteWindowMenuItem", std::to_string(command));
}

void ConsoleTitle(std::string_view title) {
    record("ConsoleTitle", title);
    setWindowTitle(title);
}

void ConsoleIcon(int icon) {
    record("ConsoleIcon", std::to_string(icon));
}

int CustomFont(std::string_view face, int size, int, int, int) {
    record("CustomFont", std::string(face) + "," + std::to_string(size));
    // Plain and terminal back-ends always return 0. Refusal is possible only in scripted mode,
    // when refuseFont is set.
    return consoleBackend() == Backend::Scripted && detail::consoleState().refuseFont ? 1 : 0;
}

// The flag stays set across calls until it is changed.
void scriptFailConsoleInit(bool fail) {
    detail::consoleState().failConsoleInit = fail;
}

void scriptRefuseFont(bool refuse) {
    detail::consoleState().refuseFont = refuse;
}

const std::vector<std::string> &consoleToolsCalls() {
    return detail::consoleState().toolsCalls;
}

} // namespace platform
