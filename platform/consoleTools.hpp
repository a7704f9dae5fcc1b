// Window set-up calls of the console tools library the programs were written against, with the
// arguments they pass and the results they rely on. On this system they act on the console of
// console.hpp: the terminal back-end turns them into terminal requests, the scripted back-end
// records them and can be told to fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int CloseCommand = 0xF060; // system command that closes a window

// Result 0: the console is ready. Any other result is a failure (terminal: it cannot be put into
// raw mode; scripted: injected). instance is the program's handle; the other arguments are 0.
int InitConsoleTools(long instance, int a, int b, int c, int &options, int d);
// Window placement; nothing is relied on.
void ConsoleMove(int x, int y);
// A console of 80 columns and the given number of rows: sets the screen model's rows. In a
// terminal that is too small it first asks the terminal to resize itself and, when it stays too
// small, says which size is needed and waits until it has been enlarged (Esc ends the program).
void Console80x(int rows);
// Removes a command from the window menu; there is no window menu here.
void DeleteWindowMenuItem(int command);
void ConsoleTitle(std::string_view title);
void ConsoleIcon(int icon);
// Result 0: the font is set. Any other result: refused (only ever injected by tests).
int CustomFont(std::string_view face, int size, int a, int b, int c);

// --- scripted back-end --------------------------------------------------------------------
// Failures for the next calls of InitConsoleTools and CustomFont (scripted back-end only): they
// hold until lifted or until consoleOpen.
void scriptFailConsoleInit(bool fail);
void scriptRefuseFont(bool refuse);
// The calls made since consoleOpen, in every back-end, as "Name(args)" texts: numbers in
// decimal, texts as given, separated by "," without blanks; only the arguments that carry meaning
// are shown: "InitConsoleTools(1)" (the instance), "ConsoleMove(32767,32767)", "Console80x(26)",
// "DeleteWindowMenuItem(61536)", "ConsoleTitle(orvane32 Code: A Win32 Version)", "ConsoleIcon(1)",
// "CustomFont(Courier New,9)".
const std::vector<std::string> &consoleToolsCalls();

} // namespace platform
