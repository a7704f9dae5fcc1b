// The per-program constants of the programs: names, window set-up and configuration file.
#pragma once

#include <string_view>

namespace common {

enum class ProgramId { Summary, Extractor, Chain, Calculator, LineSearch };

struct ProgramInfo {
    ProgramId id;
    std::string_view name;         // executable name, e.g. "orvane32"
    std::string_view windowTitle;  // e.g. "orvane32 Code: A Win32 Version"
    int screenRows;                // rows of the console window
    std::string_view iniName;      // configuration file, e.g. "orvane.ini"
    std::string_view iniNameUpper; // as messages name it, e.g. "ORVANE.INI"
};

const ProgramInfo &programInfo(ProgramId id);

// The program this process is; set once by main() before anything else (messages and error
// screens that differ by program read it).
void setCurrentProgram(ProgramId id);
const ProgramInfo &currentProgram();

} // namespace common
