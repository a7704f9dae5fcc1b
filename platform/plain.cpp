// The plain back-end: lines from a pipe or file, the screen model written out as text each time
// input is awaited, so that scripts can drive the programs and read what they show.
#include "platform/consoleState.hpp"
#include "platform/consoleUtf8.hpp"
#include "platform/standardIo.hpp"

#include <array>

namespace platform {

namespace {

struct PlainState {
    int inputFd = 0;  // standard input
    int outputFd = 1; // standard output
    std::array<char, 4096> buffer{};
    std::size_t begin = 0; // unread bytes of buffer: [begin, end)
    std::size_t end = 0;
    bool inputEnd = false; // read() has reported the end of the input (or an error)
};

PlainState plain;

std::string screenDump() {
    return "\f\n" + screenText();
}

// Refills the buffer; false at the end of the input or on a read error.
bool fillBuffer() {
    const long n = detail::readSome(plain.inputFd, plain.buffer.data(), plain.buffer.size());
    if (n > 0) {
        plain.begin = 0;
        plain.end = static_cast<std::size_t>(n);
        return true;
    }
    plain.inputEnd = true;
    return false;
}

// Collects decoded characters of one line: controls dropped, at most MaxLineInput kept.
struct LineCollector {
    std::string text;
    std::size_t count = 0;
    bool tooLong = false; // a printable character beyond MaxLineInput was dropped
    std::string pending;  // bytes of a UTF-8 sequence not yet complete

    void accept(char32_t ch) {
        if (!detail::isPrintable(ch)) return;
        if (count >= MaxLineInput) {
            tooLong = true;
            return;
        }
        detail::appendUtf8(text, ch);
        ++count;
    }
    void decodePending(bool final) {
        while (!pending.empty()) {
            const detail::Utf8Step step = detail::decodeUtf8(pending, 0);
            if (step.incomplete && !final) return;
            accept(step.codePoint);
            pending.erase(0, step.length);
        }
    }
};

} // namespace

void consoleSetPlainFiles(int inputFd, int outputFd) {
    plain.inputFd = inputFd;
    plain.outputFd = outputFd;
}

namespace detail {

void plainOpen() {
    plain.begin = plain.end = 0;
    plain.inputEnd = false;
}

void plainWriteScreen() {
    writeAll(plain.outputFd, screenDump());
}

void plainRowLeft(std::string_view rowText) {
    std::string line(rowText);
    line += '\n';
    writeAll(plain.outputFd, line);
}

std::string plainReadLine(bool &ended, bool &tooLong) {
    LineCollector line;
    ended = false;
    for (;;) {
        if (plain.begin == plain.end && (plain.inputEnd || !fillBuffer())) {
            ended = true;
            break;
        }
        const char byte = plain.buffer[plain.begin++];
        if (byte == '\n') break;
        line.pending.push_back(byte);
        line.decodePending(false);
    }
    line.decodePending(true);
    tooLong = line.tooLong;
    return line.text;
}

// The final screen is always written, even when it repeats the last dump: a script can rely on
// the last dump being the screen as the program left it.
void plainClose() {
    plainWriteScreen();
}

} // namespace detail

} // namespace platform
