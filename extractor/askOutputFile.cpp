// Naming the extracted files.
#include "extractor/askOutputFile.hpp"

#include "common/nuclideName.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"

namespace extractor {

namespace {

char lowerAscii(char c) {
    // Only A to Z are lowered, whatever the locale, so option letters compare without regard to
    // case.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blanks over rows from..to, so that a question asked again there shows no trace of the last
// answer (the last column is left alone: writing into it would wrap, and scroll at the bottom).
void blankRows(int from, int to) {
    for (int row = from; row <= to; ++row) {
        platform::locate(row, 1);
        platform::print(std::string(platform::ScreenColumns - 1, ' '));
    }
    // The cursor goes back to the first blanked row, so the repeated question is written where the
    // old one stood.
    platform::locate(from, 1);
}

} // namespace

std::string outputFileName(std::string_view answer, std::string_view extension) {
    // The later of either separator splits the answer, so in "a/b\c" the directory part is "a/b\".
    const std::size_t separator = answer.find_last_of("\\/");
    std::string_view directory;
    std::string_view file = answer;
    if (separator != std::string_view::npos) {
        // The directory keeps its trailing separator, and only its leading blanks are removed: "
        // sub\x" gives "sub\x" plus the extension.
        directory = common::trimLeadingBlanks(answer.substr(0, separator + 1));
        file = answer.substr(separator + 1);
    }
    // The cut is made at the first dot of the file part, so "a.b.c" gives "a" and ".txt" gives an
    // empty name; " x .txt" gives "x".
    file = common::trimBlanks(file.substr(0, file.find('.')));
    if (file.empty()) return {};
    std::string name(directory);
    name += file;
    name += extension;
    return name;
}

bool isOneOfFiles(std::string_view path, const std::vector<std::string> &files) {
    for (const std::string &file : files)
        if (!file.empty() && platform::sameFile(path, file)) return true;
    return false;
}

std::string askOutputFile(std::string_view prompt, std::string_view extension,
                          const std::vector<std::string> &protectedFiles, OutputFile &file) {
    // The row is kept so that after a "new name" answer the prompt is written again in the same
    // place.
    int row = platform::cursorRow();
    for (;;) {
        platform::locate(row, platform::cursorColumn());
        platform::print(std::string(prompt) + " -> ");
        const std::string answer = platform::readLine();
        const std::string name = outputFileName(answer, extension);
        std::string message;
        if (name.empty()) {
            const std::string_view given = common::trimBlanks(answer);
            message = given.empty() ? std::string("No name was given; give a file name.")
                                    : std::string(given) + " names no file; give a file name.";
        } else if (platform::directoryExists(name)) {
            message = name + " is a directory; give a file name.";
        } else if (isOneOfFiles(name, protectedFiles)) {
            message = name + " is a file of the data set being read; give another name.";
        } else if (platform::fileExists(name) &&
                   askChoice("File exists: [o]verwrite or (n)ew Name", "o", "n", "o") == "n") {
            // Blanks the rows from the prompt down to the overwrite question, then asks again on
            // the first of them.
            blankRows(row, platform::cursorRow());
            continue;
        } else if (file.create(name, message)) {
            return name;
        }
        platform::printLine(message);
        // After a message, the next prompt goes on the row below that message.
        row = platform::cursorRow();
    }
}

std::string askChoice(std::string_view question, std::string_view first, std::string_view second,
                      std::string_view preset) {
    const int row = platform::cursorRow();
    for (bool again = false;; again = true) {
        if (again) blankRows(row, row);
        platform::locate(row, platform::cursorColumn());
        platform::print(std::string(question) + "--> " + std::string(preset) + " ");
        // Moves back two columns, onto the preset that was printed before the trailing blank, so
        // the cursor rests on the default.
        platform::locate(platform::cursorRow(), platform::cursorColumn() - 2);
        const std::string answer = platform::readLine();
        // Only the first non-blank character counts: "  Nope" is read as 'n'.
        const std::size_t at = answer.find_first_not_of(' ');
        if (at == std::string::npos) return std::string(preset);
        const char c = lowerAscii(answer[at]);
        // Each option is matched by its last character, and first is tested before second.
        if (!first.empty() && c == lowerAscii(first.back())) return std::string(first);
        if (!second.empty() && c == lowerAscii(second.back())) return std::string(second);
        // After the beep, "again" becomes true, so the row is blanked before the question is asked
        // again.
        platform::beep();
    }
}

} // namespace extractor
