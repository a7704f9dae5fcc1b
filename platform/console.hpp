// The console: an 80-column screen model of 25 to 28 rows, the output and input operations the
// programs use on it, and the three back-ends that show it (a real terminal, plain text through
// pipes, a scripted key string for tests).
//
// Rows and columns count from 1. The screen model holds characters (Unicode code points), so the
// Greek capital sigma takes one column. Every routine here is safe to call in any back-end; the
// back-end only changes how the model reaches the user and where keys come from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int ScreenColumns = 80;
inline constexpr int DefaultScreenRows = 25;
inline constexpr int MaxScreenRows = 50;
inline constexpr std::size_t MaxLineInput = 10000; // characters kept by readLine
// Shown by readLine in place of an answer longer than MaxLineInput (in a terminal after the
// bell that rang when the first character past it was typed).
inline constexpr std::string_view LineTooLongMessage =
    "Answer refused: it is longer than 10000 characters. Please answer again.";

enum class Backend {
    Terminal, // stdin and stdout are terminals: raw keys, ANSI output
    Plain,    // pipes, files, TERM=dumb: lines from stdin, screen dumps on stdout
    Scripted  // tests: keys from a string, screen model open to inspection
};

// Key codes: a typed character is its Unicode code point; the keys below stand apart from them.
enum Key : int {
    KeyNone = -1,
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyEscape = 27,
    KeyUp = 0x110000,
    KeyDown,
    KeyLeft,
    KeyRight,
    KeyHome,
    KeyEnd,
    KeyPageUp,
    KeyPageDown,
    KeyInsert,
    KeyDelete,
    KeyInterrupt // Ctrl-C in a terminal
};

// One cell of the screen model. The attribute is the console colour byte: background in the high
// nibble, foreground in the low one (0x1F is bright white on blue).
struct ScreenCell {
    char32_t ch = U' ';
    std::uint8_t attribute = 0x07;
};

// Backend choice for this process: Terminal when stdin and stdout are terminals and TERM is not
// "dumb", Plain otherwise.
Backend detectBackend();

// Terminal back-end: raw mode and the alternate screen are entered by InitConsoleTools or at the
// first drawing. Each input wait, beep and consoleClose draws the model in the top-left 80 x rows
// of the terminal; a terminal smaller than that shows what size is needed and waits (Esc ends the
// program with status 1). The terminal is restored at consoleClose, at exit, and on SIGINT,
// SIGTERM, SIGHUP and SIGQUIT (then the signal's default action follows) and on Ctrl-Z.

// Opens the console in the given back-end with the program's name (used in messages). Must be
// called once before anything else; consoleOpen(Backend::Scripted, ...) may be called again by
// tests to start afresh (it also clears the key script, the tools record, the injected failures
// and the end-of-input mark).
void consoleOpen(Backend backend, std::string_view programName);
Backend consoleBackend();
std::string_view consoleProgramName();

// Sets the number of rows of the screen model (Console80x); the model is cleared.
void setScreenRows(int rows);
int screenRows();

// --- output -------------------------------------------------------------------------------
// Prints UTF-8 text at the cursor without a line break. Writing into column 80 wraps to column 1
// of the next row; a line break or wrap below the last row scrolls the model up by one row (the
// new last row is blank in the current colours). A line feed in the text ends the line; other
// control characters and invalid UTF-8 show as U+FFFD.
void print(std::string_view text);
// Ends the line: cursor to column 1 of the next row (scrolling at the bottom).
void endLine();
// print(text) followed by endLine().
void printLine(std::string_view text);
// Clears the whole screen to blanks in the current colours; cursor to row 1, column 1.
void clearScreen();
// Places the cursor; values outside the screen are clamped to it.
void locate(int row, int column);
int cursorRow();
int cursorColumn();
// Sets the colours for text printed from now on (console colour numbers 0 to 15; only the low
// four bits of other values count). Attribute = background << 4 | foreground.
void setColours(int foreground, int background);
// Prints blanks up to the given column (clamped to 1-80); when the cursor is already past it, a
// new line is started first and the blanks are printed on it.
void tabTo(int column);
// Advances to the start of the next 14-column print zone (columns 1, 15, 29, 43, 57, 71); past the
// last zone the line is ended.
void nextPrintZone();
// Sounds the bell (terminal); nothing in the other back-ends.
void beep();
// Window title (terminal: the xterm title sequence).
void setWindowTitle(std::string_view title);
// Paging of long output, off by default (consoleOpen turns it off). While on, in the terminal and
// scripted back-ends, a scroll that would push out of the top a row holding text written since the
// last input wait first pauses: the last row shows "Press any key for more" in the current colours,
// a key is awaited as by waitKey, then the last row and the cursor come back and the scroll goes
// on. Rows entirely blank never pause. The plain back-end is not changed by it.
void setPaging(bool on);

// --- input --------------------------------------------------------------------------------
// Waits for one key press and discards it. Plain: writes the screen and goes on at once.
// Scripted: takes one key, or none when the script is used up.
void waitKey();
// Reads one key (for list boxes and the like). Plain and exhausted scripts: KeyNone.
int readKey();
// Reads a line with echo at the cursor: printable characters (code 32 and above) up to
// MaxLineInput, Backspace deletes the last one, Enter ends the line, other control keys are
// ignored. The cursor is left at column 1 of the next row. A key typed past MaxLineInput
// characters rings the bell (the first one of the line) and is not taken; Enter then refuses the
// line whole: LineTooLongMessage stands under it and the prompt is written again. Plain: writes the screen, reads a line
// from stdin (LF ends it, a CR before it is dropped; control characters are dropped; a line of
// more than MaxLineInput characters is refused whole: LineTooLongMessage goes on the screen under
// it, the prompt is written again and another line is read); end of input reads as an empty
// line (a last line without LF is still a line), and a read after the end of input has been
// delivered once writes "<program>: end of input while an answer was awaited" on stderr and ends
// the program with status 2. The answer is echoed on the screen model after its prompt in every
// back-end. Scripted: when the keys run out, the line read so far is returned as at the end of
// input, and the next readLine ends the program with status 2.
std::string readLine();

// --- end of the program -------------------------------------------------------------------
// Writes what the back-end owes (plain: the final screen dump, left out when it would repeat the
// dump written last with nothing in between; terminal: draws the last frame and restores the
// terminal). Safe to call more than once.
void consoleClose();
// consoleClose(), then ends the process with the status. The only place where the platform layer
// ends a program.
[[noreturn]] void endProgram(int status);

// --- inspection (all back-ends; used by tests) --------------------------------------------
// Row text as UTF-8 with trailing blanks removed.
std::string screenRowText(int row);
// A cell outside the screen reads as a blank with attribute 0.
const ScreenCell &screenCell(int row, int column);
// Whole screen, one row per line (trailing blanks removed), down to the last non-empty row.
std::string screenText();

// --- scripted back-end --------------------------------------------------------------------
// Appends keys: each UTF-8 character of the text is one key; '\n' and '\r' are each an Enter, '\b'
// is Backspace, '\x1b' is Escape, other control characters are keys of their own code (ignored by
// readLine).
void scriptKeys(std::string_view text);
void scriptKey(int key);
// Number of keys not yet consumed.
std::size_t scriptKeysLeft();
// The plain back-end reads and writes these descriptors (default 0 and 1); tests point them at
// pipes or temporary files before consoleOpen(Backend::Plain, ...).
void consoleSetPlainFiles(int inputFd, int outputFd);
// Each beep is counted (tests).
int beepCount();
// Scripted back-end: screenText() as it stood at each input wait since consoleOpen, in order: each
// waitKey, readKey and paging pause, and each readLine once (as it starts to wait).
std::vector<std::string> scriptedWaitScreens();

} // namespace platform
