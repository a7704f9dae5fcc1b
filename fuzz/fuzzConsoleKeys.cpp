// The console's input over arbitrary key streams: the line editor, the list box and the message
// box on the scripted console (keys from the input's first three parts, bytes 0xF0 to 0xFA standing
// for the arrow, paging, editing and interrupt keys), the terminal's key decoder, and the plain
// back-end's line reading and list answers over the fourth part. The contracts checked: a line
// holds only printable characters, at most MaxLineInput of them; a list box returns distinct
// positions of the list, no more than its mark limit; a message box returns a button of its
// style; both boxes give the screen back as they found it; the decoder always makes progress.
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzzSupport.hpp"
#include "platform/console.hpp"
#include "platform/keys.hpp"
#include "platform/listBox.hpp"
#include "platform/messageBox.hpp"

using fuzzsupport::check;

namespace {

constexpr unsigned char FirstSpecialByte = 0xF0; // 0xF0.. = KeyUp .. KeyInterrupt

void scriptBytes(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const int special = b - FirstSpecialByte;
        if (special >= 0 && special <= platform::KeyInterrupt - platform::KeyUp)
            platform::scriptKey(platform::KeyUp + special);
        else if (b >= 0x80)
            platform::scriptKey(0xA0 + (b - 0x80) * 37); // letters beyond ASCII, some wide
        else
            platform::scriptKey(b);
    }
}

// Code points of a UTF-8 line; every one must be printable.
std::size_t checkedLineLength(const std::string &line) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        check(b >= 0x20 && b != 0x7F, "a control character in a line read");
        if ((b & 0xC0) != 0x80) ++count;
    }
    return count;
}

const std::vector<std::string> &listEntries() {
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> list;
        for (const char *name :
             {"Am-241", "Ba-137m", "C-14",  "Cf-252", "Co-60",  "Cs-137", "H-3",
              "I-131",  "K-40",    "P-32",  "Pu-239", "Sr-90",  "Tc-99m", "U-238",
              "Y-90",   "Zr-95",   "Nb-95", "Ra-226", "Rn-222", "Po-210"})
            list.push_back(std::string(name) + std::string(10 - std::string(name).size(), ' ') +
                           "B-      1.234E+00y ");
        return list;
    }();
    return entries;
}

void checkPositions(std::string_view result, std::size_t limit) {
    std::vector<std::size_t> seen;
    std::size_t start = 0;
    while (!result.empty() && start <= result.size()) {
        std::size_t end = result.find('\0', start);
        if (end == std::string_view::npos) end = result.size();
        const std::string_view number = result.substr(start, end - start);
        check(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos,
              "a list box result that is not a position");
        const std::size_t position = std::stoul(std::string(number));
        check(position >= 1 && position <= listEntries().size(), "position outside the list");
        for (const std::size_t earlier : seen)
            check(earlier != position, "a position chosen twice");
        seen.push_back(position);
        start = end + 1;
    }
    check(seen.size() <= limit, "more entries chosen than the mark limit");
}

void lineEditor(std::string_view keys) {
    platform::consoleOpen(platform::Backend::Scripted, "fuzz");
    platform::print("Answer --> ");
    scriptBytes(keys);
    // One line only: a second read after the keys have run out would end the program.
    const std::string line = platform::readLine();
    check(checkedLineLength(line) <= platform::MaxLineInput, "a line longer than MaxLineInput");
    check(platform::cursorRow() >= 1 && platform::cursorRow() <= platform::screenRows() &&
              platform::cursorColumn() >= 1 && platform::cursorColumn() <= platform::ScreenColumns,
          "cursor outside the screen");
}

void listBox(std::string_view keys) {
    platform::consoleOpen(platform::Backend::Scripted, "fuzz");
    platform::setScreenRows(26);
    platform::printLine("A screen under the box");
    const std::size_t limit =
        keys.empty() ? platform::NoMarkLimit : static_cast<unsigned char>(keys.front()) % 8 + 1;
    if (!keys.empty()) keys.remove_prefix(1);
    scriptBytes(keys);
    const std::string before = platform::screenText();
    const std::string result = platform::ConsoleListBox(1, 16, 0, "Select nuclide...", "Nuclides",
                                                        listEntries(), 0, 0, 0, limit);
    checkPositions(result, limit);
    check(platform::screenText() == before, "the list box did not give the screen back");
}

void messageBox(std::string_view keys) {
    platform::consoleOpen(platform::Backend::Scripted, "fuzz");
    int style = platform::MessageBoxYesNo | platform::MessageBoxDefaultSecond;
    if (!keys.empty()) {
        style = static_cast<unsigned char>(keys.front()) * 3;
        keys.remove_prefix(1);
    }
    scriptBytes(keys);
    platform::printLine("A screen under the box");
    const std::string before = platform::screenText();
    const int result = platform::ConsoleMessageBox("Add daughters to list?", style, "Daughters",
                                                   platform::IconQuestion, 0);
    const int buttons = style & 0x0F;
    switch (buttons) {
    case platform::MessageBoxOkCancel:
        check(result == platform::ResultOk || result == platform::ResultCancel, "OK/Cancel");
        break;
    case platform::MessageBoxYesNoCancel:
        check(result == platform::ResultYes || result == platform::ResultNo ||
                  result == platform::ResultCancel,
              "Yes/No/Cancel");
        break;
    case platform::MessageBoxYesNo:
        check(result == platform::ResultYes || result == platform::ResultNo, "Yes/No");
        break;
    default:
        check(result == platform::ResultOk, "OK");
    }
    check(platform::screenText() == before, "the message box did not give the screen back");
}

void keyDecoder(std::string_view bytes) {
    for (const bool final : {false, true}) {
        std::string_view rest = bytes;
        while (!rest.empty()) {
            const platform::detail::KeyDecode key = platform::detail::decodeKey(rest, final);
            if (!key.complete) {
                check(!final, "a final decode left bytes undecoded");
                check(key.used == 0, "an incomplete key took bytes");
                break;
            }
            check(key.used >= 1 && key.used <= rest.size(), "a key of no bytes or too many");
            rest.remove_prefix(key.used);
        }
    }
}

void plainInput(std::string_view bytes) {
    static const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::string path = fuzzsupport::scratchDirectory() + "/plain-input";
    fuzzsupport::writeFile(path, bytes);
    const int input = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    check(input >= 0 && nowhere >= 0, "cannot open the plain input");
    platform::consoleSetPlainFiles(input, nowhere);
    platform::consoleOpen(platform::Backend::Plain, "fuzz");
    // n line feeds give n lines and one more (the rest, or the end of input read as a line);
    // reading beyond that would end the program.
    std::size_t lines = 1;
    for (const char c : bytes)
        if (c == '\n') ++lines;
    for (std::size_t k = 0; k < lines; ++k) {
        const std::string line = platform::readLine();
        check(checkedLineLength(line) <= platform::MaxLineInput, "a plain line too long");
        const platform::ListAnswer answer = platform::parseListAnswer(line, listEntries(), 5);
        if (answer.ok) {
            check(answer.positions.size() <= 5, "more plain picks than allowed");
            for (const std::size_t position : answer.positions)
                check(position >= 1 && position <= listEntries().size(), "plain pick outside");
        } else {
            check(!answer.message.empty(), "a refused answer without a message");
        }
    }
    platform::consoleOpen(platform::Backend::Scripted, "fuzz");
    ::close(input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::vector<std::string_view> parts =
        fuzzsupport::splitParts(fuzzsupport::asText(data, size), 4);
    lineEditor(parts[0]);
    listBox(parts[1]);
    messageBox(parts[2]);
    keyDecoder(parts[3]);
    plainInput(parts[3]);
    return 0;
}
