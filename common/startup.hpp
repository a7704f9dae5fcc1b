// Console window start-up shared by the three programs.
#pragma once

#include "common/program.hpp"

namespace common {

// Prepares the console window of the current program: initialises the console tools, sizes,
// places and titles the window, sets the font and the colours (bright white on blue). Returns
// false after the "Console Tools INIT FAILURE" screen and its key wait: the program then ends.
// A refused font shows its message, waits for a key, clears the screen and goes on.
bool consoleStartup();

// Bright white on blue, the colours of every program.
inline constexpr int ScreenForeground = 15;
inline constexpr int ScreenBackground = 1;

} // namespace common
