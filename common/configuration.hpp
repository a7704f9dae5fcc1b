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

// A start-up step that failed: the error screen a program shows for it (after clearing the
// screen when clearFirst), then it waits for a key and ends. Empty lines: nothing went wrong.
struct StartupMessage {
    bool clearFirst = false;
    std::vector<std::string> lines;
    bool failed() const { return !lines.empty(); }
};

// The directory prefix ("", "..\" or "..\..\ini\") in which the current program's INI file
// exists. When there is none: nullopt, and message holds "Unable to find the <NAME>.INI file."
// and "Press any key to exit program".
std::optional<std::string> findIniDirectory(StartupMessage &message);

// One line of an INI file split into fields by the comma-separated input rules: blanks before a
// field are skipped; a field that begins with a double quote runs to the next double quote (the
// quotes are not part of it); other fields end at a comma or at the end of the line; TAB and LF
// characters are dropped.
std::vector<std::string> splitIniLine(std::string_view line);

// The INI line that maps key to path with the given line length, as fileini reads it back:
// 'index.dat',    'endf71.ndx', 150   (the key field padded to 15 characters).
std::string iniLine(std::string_view key, std::string_view path, long recordLength);

enum class IniStatus {
    Resolved,
    NoIniFile,    // the INI file is in none of the three places
    NoEntry,      // no line for the key, or one with an empty path
    NoDataFile,   // the path names no regular file: nothing, a directory, a pipe, a device, ...
    BadLineLength // the line length is missing, not a whole number, or out of range
};

struct IniEntry {
    IniStatus status = IniStatus::Resolved;
    std::string path;       // the path field without its first and last character; empty on error
    long recordLength = 0;  // the entry's line length; on error the last third field read
    StartupMessage message; // the error screen, for any status but Resolved
};

// Resolves a data file through the INI file at iniPath: the path written for key and its line
// length, or what is wrong with the entry.
IniEntry fileini(std::string_view key, std::string_view iniPath);

// The text that the INI file at iniPath gives for key: the second field of its first line for the
// key, without its first and last character (as fileini takes a path). nullopt when the INI file
// cannot be read or has no line for key; lines for other keys are passed over.
std::optional<std::string> iniText(std::string_view key, std::string_view iniPath);

// Opens a resolved data file for reading by record number (held whole, or a window of it for a
// reader that goes through it once). On failure returns the error screen, in the style of
// fileini's.
StartupMessage openDataFile(platform::RecordFile &file, std::string_view path, long recordLength,
                            std::string_view key,
                            platform::RecordFile::Hold hold = platform::RecordFile::Hold::Whole);

// The file name part of a path (after its last "\" or "/") up to its first ".".
// "..\..\bin\pellam32.exe" and "pellam32.exe" both give "pellam32".
std::string_view fileBaseName(std::string_view path);

} // namespace common
