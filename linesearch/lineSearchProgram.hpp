// The emission search program: the command line read, then either one search answered on
// standard output or the interactive form.
#pragma once

#include <span>
#include <string_view>

namespace linesearch {

// Runs the program on the arguments after its name and returns the exit status: 0 with or
// without results, 1 when the data set cannot be used, 2 for a malformed query (a one-line
// message on stderr naming the argument). Opens and closes the console itself.
int runLineSearch(std::span<const std::string_view> args);

} // namespace linesearch
