// Decoding of the bytes a terminal sends for key presses into Key codes: the one place where
// escape sequences, control characters and UTF-8 input are told apart. Internal to the platform
// layer (the terminal back-end reads bytes, this turns them into keys).
#pragma once

#include "platform/console.hpp"

#include <cstddef>
#include <string_view>

namespace platform::detail {

// key: the Key code or typed code point; KeyNone for a complete escape sequence that means no key
// of ours (function keys, modified keys we do not use). used: bytes taken. complete false: the
// bytes are a key cut short (a lone Esc, part of an escape sequence or of a UTF-8 character) and
// nothing was taken.
struct KeyDecode {
    int key = KeyNone;
    std::size_t used = 0;
    bool complete = false;
};

// Decodes the first key of bytes. With final set, no more bytes are coming soon: a lone Esc is the
// Escape key, a cut escape sequence is dropped, a cut UTF-8 character reads as U+FFFD. Enter is CR
// or LF, Backspace is DEL or BS, Ctrl-C is KeyInterrupt; other control characters stand for
// themselves.
KeyDecode decodeKey(std::string_view bytes, bool final) noexcept;

} // namespace platform::detail
