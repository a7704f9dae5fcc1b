// The radiation summary program: start-up and main loop.
#pragma once

#include <string>

namespace summary {

// Runs the program in the open console; returns the exit status (0 after a normal end, 1 after a
// start-up error screen).
int runSummaryProgram(const std::string &commandLine);

} // namespace summary
