/*
 * Runs program start-up: finds the INI directory, appends the current program's INI name, then
 * resolves, opens and optionally layout-checks each listed data file before an optional check
 * across all of them. Every failing step shows its screen, waits for a key and returns at once.
 */
#include "common/openStartupFiles.hpp"

#include "common/program.hpp"
#include "platform/console.hpp"

namespace common {

void showStartupMessage(const StartupMessage &message) {
    if (message.clearFirst) platform::clearScreen();
    for (const std::string &line : message.lines)
        platform::printLine(line);
    platform::waitKey();
}

OpenStatus openIniDataFile(std::string_view iniPath, std::string_view key,
                           platform::RecordFile &file, std::string &path, LayoutCheck check,
                           platform::RecordFile::Hold hold) {
    const IniEntry entry = fileini(key, iniPath);
    // path is set before the status test, so callers get it even when resolution fails.
    path = entry.path;
    if (entry.status != IniStatus::Resolved) {
        showStartupMessage(entry.message);
        return OpenStatus::NoEntry;
    }
    const StartupMessage opened = openDataFile(file, entry.path, entry.recordLength, key, hold);
    if (opened.failed()) {
        showStartupMessage(opened);
        return OpenStatus::Unreadable;
    }
    if (check != nullptr) {
        if (const StartupMessage misfit = check(key, file); misfit.failed()) {
            // A file that fails the check is closed, so it is not left open under Unreadable.
            file.close();
            showStartupMessage(misfit);
            return OpenStatus::Unreadable;
        }
    }
    return OpenStatus::Open;
}

StartupStatus openStartupFiles(std::span<StartupFile> files, std::string &iniPath,
                               LayoutCheck check, SetCheck setCheck,
                               const std::function<bool()> &beforeFiles) {
    StartupMessage message;
    const auto directory = findIniDirectory(message);
    if (!directory) {
        showStartupMessage(message);
        return StartupStatus::NoIniFile;
    }
    iniPath = *directory + std::string(currentProgram().iniName);
    // Runs once the INI path is known but before any data file opens; false stops with no screen
    // shown here.
    if (beforeFiles && !beforeFiles()) return StartupStatus::Stopped;
    // The first file that fails ends the loop, so the files after it are never opened.
    for (StartupFile &f : files)
        if (openIniDataFile(iniPath, f.key, f.file, f.path, check, f.hold) != OpenStatus::Open)
            return StartupStatus::FileError;
    if (setCheck != nullptr) {
        if (const StartupMessage mixed = setCheck(files, iniPath); mixed.failed()) {
            for (StartupFile &f : files)
                f.file.close();
            showStartupMessage(mixed);
            return StartupStatus::FileError;
        }
    }
    return StartupStatus::Ready;
}

} // namespace common
