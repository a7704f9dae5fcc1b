// Plain number fields read to the bit as readNumber reads them, with their significant digits;
// every other field left to readNumber.
#include "common/plainNumber.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "common/numberField.hpp"

namespace {

bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(ReadPlainNumber, ReadsPlainFieldsAsReadNumberDoes) {
    struct Case {
        const char *field;
        int digits; // 0: not a plain field
    };
    // clang-format off
    constexpr Case Cases[] = {
        {"       100.0", 4},  {"9.999999999 ", 10},  {" 6.61657E-01", 6},  {"1.00000E+02 ", 6},
        {"  0.00000000", 1},  {"     -2.5000", 5},   {"        -0.0", 1},  {"          1.", 1},
        {"          .5", 1},  {"123456789012", 12},  {"0.0000000001", 1},  {"1234567890123456", 16},
        {"123456789012345.", 15}, {"        00000000", 1}, {"0.00000000000001", 1},
        {"5", 1},             {"0", 1},              {"12345678", 8},      {"1234567", 7},
        {"  +1.25     ", 3},  {"  -.5E-2    ", 1},   {"    1.0E-5  ", 2},  {"1.0E+22", 2},
        {"1.0E-23", 0},       {"     1.0E400", 0},   {"   1.0E     ", 0},  {"\t      1.5  ", 0},
        {"  1.5abc    ", 0},  {"  1.5 2     ", 0},   {"1..5        ", 0},  {"            ", 0},
        {"     .      ", 0},  {"x", 0},              {"", 0},              {"1234567890123456.5", 0},
        {"1234567890123456", 16},
    };
    // clang-format on
    for (const Case &c : Cases) {
        SCOPED_TRACE(std::string("\"") + c.field + "\"");
        common::PlainNumber number;
        const bool plain = common::readPlainNumber(c.field, number);
        // More than 15 significant digits are left to readNumber, as its fast path leaves them.
        EXPECT_EQ(plain, c.digits != 0 && c.digits <= 15);
        if (!plain) continue;
        EXPECT_TRUE(sameDouble(number.value, common::numberValue(c.field)));
        EXPECT_EQ(number.digits, c.digits);
    }
}

// Right-aligned decimals of every width up to 16, the point anywhere or nowhere.
TEST(ReadPlainNumber, ReadsAlignedDecimalsOfEveryWidth) {
    std::mt19937_64 random(2026);
    for (int i = 0; i < 200000; ++i) {
        const auto width = static_cast<std::size_t>(1 + random() % 16);
        const auto length = static_cast<std::size_t>(1 + random() % width);
        std::string field(width - length, ' ');
        std::string number;
        for (std::size_t k = 0; k < length; ++k)
            number += static_cast<char>('0' + random() % (random() % 3 == 0 ? 1 : 10));
        if (random() % 4 != 0 && length > 1) number[random() % length] = '.';
        field += number;
        int digits = 0;
        bool leading = true;
        for (char ch : number) {
            if (ch == '.' || (leading && ch == '0')) continue;
            leading = false;
            ++digits;
        }
        const bool hasDigit = number.find_first_of("0123456789") != std::string::npos;
        SCOPED_TRACE("\"" + field + "\"");
        common::PlainNumber read;
        ASSERT_EQ(common::readPlainNumber(field, read), hasDigit && digits <= 15);
        if (!hasDigit || digits > 15) continue;
        ASSERT_TRUE(sameDouble(read.value, common::numberValue(field)));
        ASSERT_EQ(read.digits, digits == 0 ? 1 : digits);
    }
}

} // namespace
