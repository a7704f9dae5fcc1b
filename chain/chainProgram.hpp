// The decay chain summary program: start-up and main loop.
#pragma once

#include <string>

namespace chain {

// Runs the program in the open console; returns the exit status.
int runChainProgram(const std::string &commandLine);

} // namespace chain
