// The command-line tail as one text: the arguments after the program name joined by blanks.
#pragma once

#include <string>

namespace common {

std::string commandLineTail(int argc, char **argv);

} // namespace common
