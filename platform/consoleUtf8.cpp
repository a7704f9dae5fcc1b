/*
 * Decodes UTF-8 one sequence at a time into code points, encodes code points back into UTF-8, and
 * sorts out code points the console can show. decodeUtf8 checks the lead byte, narrows the range
 * allowed for the second byte, and then requires continuation bytes. An invalid or cut-short
 * sequence therefore yields U+FFFD with a length that lets the caller resume right after the valid
 * prefix.
 */
#include "platform/consoleUtf8.hpp"

namespace platform::detail {

namespace {

bool isContinuation(unsigned char byte) noexcept {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

Utf8Step decodeUtf8(std::string_view text, std::size_t pos) noexcept {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // An ASCII byte is a whole sequence by itself.
    if (lead < 0x80U) return {lead, 1, false};
    std::size_t length = 0;
    char32_t value = 0;
    // Range of the second byte: it excludes overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80U;
    unsigned char high = 0xBFU;
    if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
        value = lead & 0x1FU;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
        value = lead & 0x0FU;
        if (lead == 0xE0U) low = 0xA0U;
        if (lead == 0xEDU) high = 0x9FU;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
        value = lead & 0x07U;
        if (lead == 0xF0U) low = 0x90U;
        // Example: F4 90 80 80 would be U+110000. With high set to 0x8F, it fails at the second
        // byte with length 1.
        if (lead == 0xF4U) high = 0x8FU;
    } else {
        // Lone continuation bytes, C0, C1 and F5 to FF cannot start a sequence and are consumed
        // one byte at a time.
        return {ReplacementCharacter, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // With i bytes present, incomplete tells a caller reading a stream that more bytes may
        // still complete the sequence.
        if (pos + i >= text.size()) return {ReplacementCharacter, i, true};
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        const bool valid = i == 1 ? byte >= low && byte <= high : isContinuation(byte);
        // The offending byte is left unconsumed, so decoding resumes at it.
        if (!valid) return {ReplacementCharacter, i, false};
        // Example: E2 94 80 gives 0x02, then 0x94, then 0x2500.
        value = (value << 6U) | (byte & 0x3FU);
    }
    return {value, length, false};
}

void appendUtf8(std::string &out, char32_t codePoint) {
    // Unencodable values become U+FFFD before encoding, so the output stays valid UTF-8.
    if (codePoint > 0x10FFFFU || (codePoint >= 0xD800U && codePoint <= 0xDFFFU))
        codePoint = ReplacementCharacter;
    const auto byte = [&out](char32_t v) { out.push_back(static_cast<char>(v & 0xFFU)); };
    if (codePoint < 0x80U) {
        byte(codePoint);
    } else if (codePoint < 0x800U) {
        byte(0xC0U | (codePoint >> 6U));
        byte(0x80U | (codePoint & 0x3FU));
    } else if (codePoint < 0x10000U) {
        byte(0xE0U | (codePoint >> 12U));
        byte(0x80U | ((codePoint >> 6U) & 0x3FU));
        byte(0x80U | (codePoint & 0x3FU));
    } else {
        byte(0xF0U | (codePoint >> 18U));
        byte(0x80U | ((codePoint >> 12U) & 0x3FU));
        byte(0x80U | ((codePoint >> 6U) & 0x3FU));
        byte(0x80U | (codePoint & 0x3FU));
    }
}

bool isPrintable(long long codePoint) noexcept {
    if (codePoint < 0x20 || codePoint > 0x10FFFF) return false;
    // DEL and the C1 controls.
    if (codePoint >= 0x7F && codePoint <= 0x9F) return false;
    return codePoint < 0xD800 || codePoint > 0xDFFF;
}

} // namespace platform::detail
