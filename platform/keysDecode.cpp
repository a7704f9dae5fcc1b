#include "platform/keys.hpp"

#include "platform/consoleUtf8.hpp"

namespace platform::detail {

namespace {

constexpr std::size_t MaxSequenceLength = 32; // longer CSI sequences are junk and are dropped

// Final letter of "ESC [ A" or "ESC O A" and the like.
int letterKey(char letter) noexcept {
    switch (letter) {
    case 'A':
        return KeyUp;
    case 'B':
        return KeyDown;
    case 'C':
        return KeyRight;
    case 'D':
        return KeyLeft;
    case 'H':
        return KeyHome;
    case 'F':
        return KeyEnd;
    default:
        return KeyNone;
    }
}

// First parameter of "ESC [ n ~" (VT220 editing keys).
int tildeKey(std::string_view parameters) noexcept {
    int number = 0;
    for (const char c : parameters) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > 99) return KeyNone;
    }
    switch (number) {
    case 1:
    case 7:
        return KeyHome;
    case 2:
        return KeyInsert;
    case 3:
        return KeyDelete;
    case 4:
    case 8:
        return KeyEnd;
    case 5:
        return KeyPageUp;
    case 6:
        return KeyPageDown;
    default:
        return KeyNone;
    }
}

// bytes start with ESC [. Parameter bytes 0x30-0x3F and intermediate bytes 0x20-0x2F run up to a
// final byte 0x40-0x7E.
KeyDecode decodeCsi(std::string_view bytes, bool final) noexcept {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x40 && c <= 0x7E) {
            const std::string_view parameters = bytes.substr(2, i - 2);
            const int key = c == '~' ? tildeKey(parameters) : letterKey(static_cast<char>(c));
            return {key, i + 1, true};
        }
        if (c < 0x20 || c > 0x3F || i >= MaxSequenceLength) return {KeyNone, i, true};
    }
    if (final) return {KeyNone, bytes.size(), true};
    return {};
}

KeyDecode decodeEscape(std::string_view bytes, bool final) noexcept {
    if (bytes.size() == 1) return final ? KeyDecode{KeyEscape, 1, true} : KeyDecode{};
    if (bytes[1] == '[') return decodeCsi(bytes, final);
    if (bytes[1] == 'O') {
        if (bytes.size() >= 3) return {letterKey(bytes[2]), 3, true};
        return final ? KeyDecode{KeyNone, 2, true} : KeyDecode{};
    }
    // Esc followed by another key (Alt held, or two quick presses): Esc first, the key next.
    return {KeyEscape, 1, true};
}

} // namespace

KeyDecode decodeKey(std::string_view bytes, bool final) noexcept {
    if (bytes.empty()) return {};
    const auto first = static_cast<unsigned char>(bytes[0]);
    switch (first) {
    case 0x1B:
        return decodeEscape(bytes, final);
    case 0x7F:
    case 0x08:
        return {KeyBackspace, 1, true};
    case '\r':
    case '\n':
        return {KeyEnter, 1, true};
    case 0x03:
        return {KeyInterrupt, 1, true};
    default:
        break;
    }
    if (first < 0x80) return {first, 1, true};
    const Utf8Step step = decodeUtf8(bytes, 0);
    if (step.incomplete && !final) return {};
    return {static_cast<int>(step.codePoint), step.length, true};
}

} // namespace platform::detail
