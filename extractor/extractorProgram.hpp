// The decay data extractor: start-up and main loop.
#pragma once

#include <string>

namespace extractor {

// Runs the program in the open console; returns the exit status. selfPath is the running
// executable, used when the program file is in none of the places searched.
int runExtractorProgram(const std::string &selfPath);

} // namespace extractor
