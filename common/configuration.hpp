// Configuration files and data-file resolution. Each program finds its INI file in the current
// directory, in "..\" or in "..\..\ini\"; each line of it maps a data-file key to a path and a
// line length:   'index.dat', '..\data\std.ndx', 150
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordFile.hpp"

namespace common {

// The INI directories searched, in order.
inline constexpr std::string_view IniDirectories[] = {"", "..\\", "..\\..\\ini\\"};
inline constexpr long MaxRecordLength = 100000;

// The directory prefix ("", "..\" or "..\..\ini\") in which the current program's INI file
// exists. When there is none: prints "Unable to find the <NAME>.INI file." and "Press any key to
// exit program", waits for a key and returns nullopt.
std::optional<std::string> findIniDirectory();

// One line of an INI file split into fields by the comma-separated input rules: blanks before a
// field are skipped; a field that begins with a double quote runs to the next double quote (the
// quotes are not part of it); other fields end at a comma or at the end of the line; TAB and LF
// characters are dropped.
std::vector<std::string> splitIniLine(std::string_view line);

// Resolves a data file through the INI file at iniPath: returns the path written for key (the
// path field without its first and last character) and its line length; on failure shows the
// error screen, sets errorFlag to 1 and returns an empty path.
std::string fileini(std::string_view key, std::string_view iniPath, long &recordLength,
                    int &errorFlag);

// Opens a resolved data file for reading by record number. On failure shows an error screen in
// the style of fileini's, waits for a key and returns false.
bool openDataFile(platform::RecordFile &file, std::string_view path, long recordLength,
                  std::string_view key);

// The file name part of a path (after its last "\" or "/") up to its first ".".
// "..\..\bin\pellam32.exe" and "pellam32.exe" both give "pellam32".
std::string_view fileBaseName(std::string_view path);

} // namespace common
