// Decoding of terminal input bytes into keys.
#include "platform/keys.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace platform;
using platform::detail::decodeKey;

// Each row gives bytes that form a whole key by themselves, so decodeKey must call the key
// complete whether or not more input may follow. Rows such as "letter then more" and "alt-x: Esc
// first" check that only the first key is taken and the rest is left for the next call. For
// example, "\x1b[1;5C" takes all 6 bytes and yields plain KeyRight, and "\x1b[15~" takes 5 bytes
// for KeyNone.
TEST(ConsoleKeys, CompleteInputDecodesToOneKey) {
    struct Case {
        const char *label;
        std::string_view bytes;
        int key;
        // Bytes consumed by the decoded key; the caller must skip this many before decoding the
        // next key.
        std::size_t used;
    };
    // clang-format off
    constexpr Case cases[] = {
        // label               bytes                 key            used
        {"letter",             "a",                  'a',           1},
        {"letter then more",   "ab",                 'a',           1},
        {"CR",                 "\r",                 KeyEnter,      1},
        {"LF",                 "\n",                 KeyEnter,      1},
        {"DEL",                "\x7f",               KeyBackspace,  1},
        {"BS",                 "\b",                 KeyBackspace,  1},
        {"Tab",                "\t",                 KeyTab,        1},
        {"Ctrl-C",             "\x03",               KeyInterrupt,  1},
        {"Ctrl-A",             "\x01",               1,             1},
        {"up",                 "\x1b[A",             KeyUp,         3},
        {"down",               "\x1b[B",             KeyDown,       3},
        {"right",              "\x1b[C",             KeyRight,      3},
        {"left",               "\x1b[D",             KeyLeft,       3},
        {"home CSI",           "\x1b[H",             KeyHome,       3},
        {"end CSI",            "\x1b[F",             KeyEnd,        3},
        {"home SS3",           "\x1bOH",             KeyHome,       3},
        {"up SS3",             "\x1bOA",             KeyUp,         3},
        {"home 1~",            "\x1b[1~",            KeyHome,       4},
        {"home 7~",            "\x1b[7~",            KeyHome,       4},
        {"insert",             "\x1b[2~",            KeyInsert,     4},
        {"delete",             "\x1b[3~",            KeyDelete,     4},
        {"end 4~",             "\x1b[4~",            KeyEnd,        4},
        {"end 8~",             "\x1b[8~",            KeyEnd,        4},
        {"page up",            "\x1b[5~",            KeyPageUp,     4},
        {"page down",          "\x1b[6~",            KeyPageDown,   4},
        {"ctrl-right",         "\x1b[1;5C",          KeyRight,      6},
        {"F5 unknown",         "\x1b[15~",           KeyNone,       5},
        {"F1 SS3 unknown",     "\x1bOP",             KeyNone,       3},
        {"alt-x: Esc first",   "\x1bx",              KeyEscape,     1},
        {"Esc Esc",            "\x1b\x1b",           KeyEscape,     1},
        {"sigma",              "\xCE\xA3",           0x3A3,         2},
        {"euro",               "\xE2\x82\xAC",       0x20AC,        3},
        {"four bytes",         "\xF0\x9F\x98\x80",   0x1F600,       4},
        {"stray continuation", "\x80z",              0xFFFD,        1},
        {"overlong",           "\xC0\xAF",           0xFFFD,        1},
        {"junk inside CSI",    "\x1b[1\x01",         KeyNone,       3},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Both values are tried because a sequence that is already whole must never depend on
        // knowing that the stream has ended.
        for (const bool final : {false, true}) {
            const detail::KeyDecode d = decodeKey(c.bytes, final);
            EXPECT_TRUE(d.complete);
            EXPECT_EQ(d.key, c.key);
            EXPECT_EQ(d.used, c.used);
        }
    }
}

// Each row is a cut prefix of a longer key. With final false, decodeKey must report it incomplete
// so the caller waits for more bytes. With final true, it must settle on what it has. For example,
// "\xE2\x82" becomes U+FFFD taking both bytes, while a lone Esc becomes KeyEscape.
TEST(ConsoleKeys, CutInputWaitsForMoreUnlessNoMoreIsComing) {
    struct Case {
        const char *label;
        std::string_view bytes;
        // A cut escape sequence settles as KeyNone and a cut UTF-8 sequence as U+FFFD.
        int finalKey; // when nothing more comes
        std::size_t finalUsed;
    };
    // clang-format off
    constexpr Case cases[] = {
        // label               bytes         key when nothing more comes, used
        {"lone Esc",           "\x1b",       KeyEscape,  1},
        {"Esc [",              "\x1b[",      KeyNone,    2},
        {"Esc [ 1 ;",          "\x1b[1;",    KeyNone,    4},
        {"Esc O",              "\x1bO",      KeyNone,    2},
        {"half a sigma",       "\xCE",       0xFFFD,     1},
        {"two thirds of euro", "\xE2\x82",   0xFFFD,     2},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(decodeKey(c.bytes, false).complete);
        const detail::KeyDecode d = decodeKey(c.bytes, true);
        EXPECT_TRUE(d.complete);
        EXPECT_EQ(d.key, c.finalKey);
        EXPECT_EQ(d.used, c.finalUsed);
    }
    // Empty input stays incomplete even when no more is coming, because there is no key to report.
    EXPECT_FALSE(decodeKey("", true).complete);
}

// A sequence that keeps growing must not keep the decoder waiting. With final false, "\x1b["
// followed by 100 digits still comes back complete as KeyNone. The test only requires that more
// than the two introducer bytes be consumed, so the exact cut-off is left open.
TEST(ConsoleKeys, OverlongEscapeSequenceIsDroppedNotWaitedFor) {
    const std::string junk = "\x1b[" + std::string(100, '1');
    const detail::KeyDecode d = decodeKey(junk, false);
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.key, KeyNone);
    EXPECT_GT(d.used, 2U);
}

} // namespace
