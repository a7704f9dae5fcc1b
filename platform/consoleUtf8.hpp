// UTF-8 decoding and encoding for the console: printed text, typed keys and lines read from a
// pipe are UTF-8; the screen model holds code points. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::detail {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// One step of decoding at pos (pos < text.size()). A valid sequence gives its code point and
// length. An invalid one gives U+FFFD and the length of its longest valid prefix (at least 1), so
// that decoding goes on after it. A valid prefix cut short by the end of the text is incomplete:
// more bytes may still come (its length is what is there).
struct Utf8Step {
    char32_t codePoint = ReplacementCharacter;
    std::size_t length = 1;
    bool incomplete = false;
};
Utf8Step decodeUtf8(std::string_view text, std::size_t pos) noexcept;

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF give U+FFFD.
void appendUtf8(std::string &out, char32_t codePoint);

// True for a code point that line input accepts and the screen shows: not a C0 or C1 control,
// not DEL, not a surrogate, not above U+10FFFF.
bool isPrintable(long long codePoint) noexcept;

} // namespace platform::detail
