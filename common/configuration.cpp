#include "common/configuration.hpp"

#include <fstream>
#include <sstream>

#include "common/nuclideName.hpp"
#include "common/numberField.hpp"
#include "common/program.hpp"
#include "platform/files.hpp"

namespace common {

namespace {

// INI file not found.
StartupMessage errorScreenA(std::string_view iniPath) {
    const std::string locate = "    Unable to locate " + std::string(trimBlanks(iniPath)) + "!";
    const std::string check = "    Check directory " +
                              std::string(trimBlanks(platform::currentDirectory())) +
                              " or the INI directory.";
    return {true,
            {"--------------------< Error >-----------------------------", locate, check,
             "----------------------------------------------------------",
             "Press any key to exit"}};
}

// Key not in the INI file (or given with an empty path).
StartupMessage errorScreenB(std::string_view quotedKey) {
    const std::string locate = " Unable to locate file: " + std::string(quotedKey);
    const std::string check =
        " Check the initialization file " + std::string(currentProgram().iniNameUpper);
    return {false, {locate, check, " Press any key to exit"}};
}

// The path names no data file: absent, or something other than a regular file.
StartupMessage errorScreenC(std::string_view path, std::string_view keyField,
                            platform::PathKind kind) {
    const std::string file = " The file " + upperCase(trimBlanks(path));
    std::string first;
    switch (kind) {
    case platform::PathKind::Directory:
        first = file + " is a directory, not a data file.";
        break;
    case platform::PathKind::NamedPipe:
        first = file + " is a named pipe (FIFO), not a regular file.";
        break;
    case platform::PathKind::Device:
        first = file + " is a device, not a regular file.";
        break;
    case platform::PathKind::Socket:
        first = file + " is a socket, not a regular file.";
        break;
    case platform::PathKind::SymlinkLoop:
        first = file + " is a loop of symbolic links.";
        break;
    case platform::PathKind::Other:
        first = file + " is not a regular file.";
        break;
    case platform::PathKind::Missing:
    case platform::PathKind::RegularFile:
        first = file + " appears not to exist.";
        break;
    }
    const std::string ensure =
        " Ensure that the INI file " + upperCase(trimBlanks(keyField)) + " is correct.";
    return {false, {first, ensure, " Press any key to exit."}};
}

// The line length of the entry is missing, not a whole number, or outside 1 to MaxRecordLength.
StartupMessage lengthErrorScreen(std::string_view lengthField, std::string_view keyField) {
    const std::string written = std::string(trimBlanks(lengthField));
    const std::string first =
        " The line length given for " + upperCase(trimBlanks(keyField)) + " in " +
        std::string(currentProgram().iniNameUpper) + " is " +
        (written.empty() ? std::string("missing.") : "not valid: " + written + ".");
    const std::string rule = " It must be a whole number of characters from 1 to " +
                             std::to_string(MaxRecordLength) + ".";
    return {false, {first, rule, " Press any key to exit."}};
}

// The line length of an entry: the number that starts the third field, which ends at a blank.
// Returns 0 when that word is not exactly a whole number within range.
long validRecordLength(std::string_view field) {
    std::string_view word = trimLeadingBlanks(field);
    word = word.substr(0, word.find(' '));
    const NumberField n = readNumber(word);
    if (n.status != NumberStatus::Ok || n.position != word.size()) return 0;
    if (!(n.value >= 1.0 && n.value <= static_cast<double>(MaxRecordLength))) return 0;
    if (n.value != static_cast<double>(static_cast<long>(n.value))) return 0;
    return static_cast<long>(n.value);
}

// The located INI file, or empty when it is in none of the three places.
std::string locateIniFile(std::string_view iniPath) {
    if (platform::fileExists(iniPath)) return std::string(iniPath);
    const std::string trimmed(trimBlanks(iniPath));
    for (std::string_view dir : {"..\\ini\\", "..\\..\\ini\\"}) {
        std::string candidate = std::string(dir) + trimmed;
        if (platform::fileExists(candidate)) return candidate;
    }
    return {};
}

} // namespace

std::optional<std::string> findIniDirectory(StartupMessage &message) {
    const ProgramInfo &program = currentProgram();
    for (std::string_view dir : IniDirectories) {
        if (platform::fileExists(std::string(dir) + std::string(program.iniName)))
            return std::string(dir);
    }
    message = {false,
               {"Unable to find the " + std::string(program.iniNameUpper) + " file.",
                "Press any key to exit program"}};
    return std::nullopt;
}

std::vector<std::string> splitIniLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const auto keep = [](std::string &field, char c) {
        if (c != '\t' && c != '\n' && c != '\r') field += c;
    };
    while (i <= line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            for (std::size_t k = i + 1; k < end; ++k)
                keep(field, line[k]);
            // Whatever stands between the closing quote and the comma is not part of the field.
            i = close == std::string_view::npos ? line.size() : line.find(',', close);
            if (i == std::string_view::npos) i = line.size();
        } else {
            while (i < line.size() && line[i] != ',')
                keep(field, line[i++]);
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) break;
        ++i; // the comma
    }
    return fields;
}

std::string iniLine(std::string_view key, std::string_view path, long recordLength) {
    std::string line(1, '\'');
    line += key;
    line += "',";
    line.resize(15, ' ');
    line += " '";
    line += path;
    line += "', ";
    line += std::to_string(recordLength);
    return line;
}

IniEntry fileini(std::string_view key, std::string_view iniPath) {
    IniEntry entry;
    const std::string located = locateIniFile(iniPath);
    std::ifstream ini;
    if (!located.empty()) ini.open(platform::hostPath(located), std::ios::binary);
    if (located.empty() || !ini) {
        entry.status = IniStatus::NoIniFile;
        entry.message = errorScreenA(iniPath);
        return entry;
    }

    const std::string quotedKey = "'" + upperCase(trimBlanks(key)) + "'";
    std::string path, keyField, lengthField;
    bool matched = false;
    // An editor may start the file with the UTF-8 byte-order mark: it is no part of the first key.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    bool firstLine = true;
    while (!matched && std::getline(ini, line)) {
        if (firstLine && line.starts_with(ByteOrderMark)) line.erase(0, ByteOrderMark.size());
        firstLine = false;
        const std::vector<std::string> fields = splitIniLine(line);
        if (fields.size() >= 3) entry.recordLength = static_cast<long>(wholeNumberValue(fields[2]));
        if (upperCase(trimBlanks(fields[0])) != quotedKey) continue;
        matched = true;
        keyField = fields[0];
        if (fields.size() >= 2 && fields[1].size() >= 2)
            path = fields[1].substr(1, fields[1].size() - 2);
        if (fields.size() >= 3) lengthField = fields[2];
    }

    if (path.empty()) {
        entry.status = IniStatus::NoEntry;
        entry.message = errorScreenB(quotedKey);
        return entry;
    }
    if (const platform::PathKind kind = platform::pathKind(path);
        kind != platform::PathKind::RegularFile) {
        entry.status = IniStatus::NoDataFile;
        entry.message = errorScreenC(path, keyField, kind);
        return entry;
    }
    const long length = validRecordLength(lengthField);
    if (length == 0) {
        entry.status = IniStatus::BadLineLength;
        entry.message = lengthErrorScreen(lengthField, keyField);
        return entry;
    }
    entry.recordLength = length;
    entry.path = path;
    return entry;
}

std::optional<std::string> iniText(std::string_view key, std::string_view iniPath) {
    const std::string located = locateIniFile(iniPath);
    if (located.empty()) return std::nullopt;
    std::ifstream ini(platform::hostPath(located), std::ios::binary);
    if (!ini) return std::nullopt;
    const std::string quotedKey = "'" + upperCase(trimBlanks(key)) + "'";
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    for (bool firstLine = true; std::getline(ini, line); firstLine = false) {
        if (firstLine && line.starts_with(ByteOrderMark)) line.erase(0, ByteOrderMark.size());
        const std::vector<std::string> fields = splitIniLine(line);
        if (upperCase(trimBlanks(fields[0])) != quotedKey) continue;
        if (fields.size() < 2 || fields[1].size() < 2) return std::string();
        return fields[1].substr(1, fields[1].size() - 2);
    }
    return std::nullopt;
}

StartupMessage openDataFile(platform::RecordFile &file, std::string_view path, long recordLength,
                            std::string_view key, platform::RecordFile::Hold hold) {
    const platform::RecordFileStatus status = file.open(path, recordLength, hold);
    if (status.ok) return {};
    return {false,
            {" The file " + upperCase(trimBlanks(path)) + " cannot be read as a data file:",
             " " + status.message,
             " Ensure that the INI file entry '" + upperCase(trimBlanks(key)) + "' is correct.",
             " Press any key to exit."}};
}

std::string_view fileBaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

} // namespace common
