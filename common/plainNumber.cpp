// Reading number fields of the plain form quickly.
#include "common/plainNumber.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace common {

namespace {

constexpr std::array<double, 23> ExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

#if defined(__SIZEOF_INT128__)
__extension__ using Bytes16 = unsigned __int128;

// Per byte of x, 0x80 where the byte is zero (exact: no carry crosses bytes).
constexpr std::uint64_t zeroBytes(std::uint64_t x) {
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & Low7) + Low7) | x | Low7);
}

// Per byte of x, 0x80 where the byte is no digit '0' to '9'.
constexpr std::uint64_t nonDigitBytes(std::uint64_t x) {
    const std::uint64_t t = x ^ 0x3030303030303030ULL; // digits become 0 to 9
    return (((t & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | t) & 0x8080808080808080ULL;
}

// The 0x80 bits of a byte mask as 8 bits, byte 0 in bit 0.
constexpr unsigned maskBits(std::uint64_t mask) {
    return static_cast<unsigned>(((mask >> 7) * 0x0102040810204080ULL) >> 56);
}

// Eight digit characters, the first the most significant, as a whole number.
constexpr std::uint32_t eightDigits(std::uint64_t text) {
    std::uint64_t v = text - 0x3030303030303030ULL;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
         (((v >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
        32;
    return static_cast<std::uint32_t>(v);
}

// The form the data sets write: blanks, then digits with at most one point, right-aligned in a
// field of up to 16 characters. All 16 characters are looked at together (no branch per
// character, whose mispredictions took most of the time of reading a record), the digits
// converted eight at a time. False for any other field, and for one of 2 to 7 characters.
bool alignedDecimal(std::string_view field, PlainNumber &number) noexcept {
    const std::size_t n = field.size();
    if (n == 1) { // a type code
        const char c = field[0];
        if (c < '0' || c > '9') return false;
        number = {static_cast<double>(c - '0'), 1};
        return true;
    }
    if (n < 8 || n > 16 || std::endian::native != std::endian::little) return false;
    // The field's bytes in two loads that overlap (where they agree), then moved up so that the
    // field ends at byte 15, blanks below it.
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, field.data(), 8);
    std::memcpy(&tail, field.data() + n - 8, 8);
    const auto shift = static_cast<unsigned>(8 * (16 - n));
    Bytes16 bytes = ((Bytes16{tail} << (8 * (n - 8))) | head) << shift;
    bytes |= ((Bytes16{1} << shift) - 1) &
             ((Bytes16{0x2020202020202020ULL} << 64) | 0x2020202020202020ULL);
    const std::uint64_t half[2] = {static_cast<std::uint64_t>(bytes),
                                   static_cast<std::uint64_t>(bytes >> 64)};
    unsigned spaces = 0, points = 0, others = 0;
    std::uint64_t zeros[2]; // the halves with their blanks made zeros
    for (int h = 0; h < 2; ++h) {
        const std::uint64_t space = zeroBytes(half[h] ^ 0x2020202020202020ULL);
        zeros[h] = half[h] | (space >> 7) * 0x10; // ' ' (0x20) | 0x10 is '0' (0x30)
        const std::uint64_t point = zeroBytes(half[h] ^ 0x2E2E2E2E2E2E2E2EULL);
        const std::uint64_t other = nonDigitBytes(half[h]) & ~(space | point);
        spaces |= maskBits(space) << (8 * h);
        points |= maskBits(point) << (8 * h);
        others |= maskBits(other) << (8 * h);
    }
    // Blanks only before the number, a point at most once, and a digit at least.
    if (others != 0 || (spaces & (spaces + 1)) != 0 || (points & (points - 1)) != 0 ||
        (spaces | points) == 0xFFFF)
        return false;
    // Blanks become zeros; the digits before the point move up one place over it.
    Bytes16 digits = (Bytes16{zeros[1]} << 64) | zeros[0];
    int fraction = 0;
    if (points != 0) {
        const int p = std::countr_zero(points);
        fraction = 15 - p;
        const Bytes16 below = (Bytes16{1} << (8 * p)) - 1;
        digits = ((digits & below) << 8) | (digits & ~(below | (Bytes16{0xFF} << (8 * p)))) | '0';
    }
    const auto first = static_cast<std::uint64_t>(digits);
    const auto last = static_cast<std::uint64_t>(digits >> 64);
    // Significant digits: from the first that is not '0' on.
    const Bytes16 notZero =
        digits ^ ((Bytes16{0x3030303030303030ULL} << 64) | 0x3030303030303030ULL);
    const int leading = notZero == 0 ? 16
                        : static_cast<std::uint64_t>(notZero) != 0
                            ? std::countr_zero(static_cast<std::uint64_t>(notZero)) / 8
                            : 8 + std::countr_zero(static_cast<std::uint64_t>(notZero >> 64)) / 8;
    const int significant = 16 - leading;
    if (significant > 15) return false;
    const std::uint64_t mantissa =
        std::uint64_t{eightDigits(first)} * 100000000U + eightDigits(last);
    const auto m = static_cast<double>(mantissa);
    const double value =
        fraction == 0 ? m : m / ExactPowersOfTen[static_cast<std::size_t>(fraction)];
    number = {value, significant == 0 ? 1 : significant};
    return true;
}
#else
bool alignedDecimal(std::string_view, PlainNumber &) noexcept {
    return false;
}
#endif

} // namespace

bool readPlainNumber(std::string_view field, PlainNumber &number) noexcept {
    if (alignedDecimal(field, number)) return true;
    const std::size_t n = field.size();
    std::size_t i = 0;
    while (i < n && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    std::uint64_t mantissa = 0; // meaningful while significant <= 15
    int significant = 0, digits = 0, fraction = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            if (mantissa != 0 || c != '0') ++significant;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            ++digits;
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || significant > 15) return false;
    int exponent = 0;
    if (i < n && (field[i] == 'E' || field[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (field[i] == '+' || field[i] == '-')) {
            negativeExponent = field[i] == '-';
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) {
            if (++exponentDigits > 3) return false;
            exponent = exponent * 10 + (field[i] - '0');
        }
        if (exponentDigits == 0) return false;
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && field[i] == ' ')
        ++i;
    const int power = exponent - fraction;
    if (i != n || power < -22 || power > 22) return false;
    const auto m = static_cast<double>(mantissa);
    const double scale = ExactPowersOfTen[static_cast<std::size_t>(power < 0 ? -power : power)];
    const double magnitude = power < 0 ? m / scale : m * scale;
    number = {negative ? -magnitude : magnitude, significant == 0 ? 1 : significant};
    return true;
}

} // namespace common
