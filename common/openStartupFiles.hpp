// The start-up sequence of the three programs: find the program's INI file, resolve the keys of
// the data files it needs and open them. Each step that fails shows its error screen at once and
// waits for a key; the program then ends with status 1.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/configuration.hpp"
#include "platform/recordFile.hpp"

namespace common {

// A failed step's error screen (cleared first when it asks so), then a key wait.
void showStartupMessage(const StartupMessage &message);

enum class OpenStatus {
    Open,
    NoEntry,   // fileini refused the entry (its screen has been shown)
    Unreadable // the file cannot be read as a data file (its screen has been shown)
};

// A check of an opened data file beyond its line length: empty when the file fits the key,
// else the error screen (decaydata::layoutScreen).
using LayoutCheck = StartupMessage (*)(std::string_view key, const platform::RecordFile &file);

// Resolves key through the INI file at iniPath and opens the file it names, as path, held as
// hold says, then runs check on it when given (a file that fails it is closed again).
OpenStatus openIniDataFile(std::string_view iniPath, std::string_view key,
                           platform::RecordFile &file, std::string &path, LayoutCheck check,
                           platform::RecordFile::Hold hold = platform::RecordFile::Hold::Whole);

struct StartupFile {
    std::string_view key;
    platform::RecordFile &file;
    std::string path = {}; // as resolved
    platform::RecordFile::Hold hold = platform::RecordFile::Hold::Whole;
};

enum class StartupStatus {
    Ready,
    NoIniFile, // the program's INI file is in none of the three places
    Stopped,   // the program's own check, made before the data files, failed
    FileError  // a data file could not be resolved or opened
};

// A check of the opened files together (that they are one data set): empty when they are, else
// the error screen (decaydata::startupSetScreen).
using SetCheck = StartupMessage (*)(std::span<const StartupFile> files, std::string_view iniPath);

// Finds the current program's INI file (iniPath: directory and name), runs beforeFiles when
// given, then resolves, opens and checks files in order, and runs setCheck on them all when given
// (its failure shows its screen and counts as a FileError; the files are closed again).
StartupStatus openStartupFiles(std::span<StartupFile> files, std::string &iniPath,
                               LayoutCheck check, SetCheck setCheck = nullptr,
                               const std::function<bool()> &beforeFiles = {});

} // namespace common
