// decaycalc: the decay calculator. With an inventory on the command line it writes its results
// to stdout (text, CSV or JSON) and ends; without one it shows its form in the console.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace decaycalc {

// Exit statuses: 0 done, 1 a data-set error (INI file, data files, the chains), 2 a malformed
// command line (one line on stderr naming the bad argument).
inline constexpr int ExitDone = 0;
inline constexpr int ExitDataError = 1;
inline constexpr int ExitBadCommandLine = 2;

// Runs the program on the arguments after its name; returns the exit status.
int runCalculator(std::span<const std::string_view> arguments);

} // namespace decaycalc
