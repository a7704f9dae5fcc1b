// ENDF-6 number fields: Fortran reals without "E", blank fields, and what is refused.
#include <gtest/gtest.h>

#include <string_view>

#include "decaybuild/endfNumber.hpp"

using decaybuild::EndfNumberStatus;
using decaybuild::readEndfInteger;
using decaybuild::readEndfReal;

namespace {

struct RealCase {
    std::string_view label;
    std::string_view field;
    EndfNumberStatus status;
    double value; // the decimal value of the text, as the compiler rounds the literal
};

// Values are the literals themselves: the reader must give the correctly rounded double, so the
// comparison is exact.
constexpr RealCase RealCases[] = {
    // label                      field           status                     value
    {"Fortran exponent", " 1.234567+5", EndfNumberStatus::Ok, 1.234567e5},
    {"exactly two", "2.0000000+0", EndfNumberStatus::Ok, 2.0},
    {"negative mantissa", "-1.00000+0", EndfNumberStatus::Ok, -1.0},
    {"two-digit exponent", " 9.24000-16", EndfNumberStatus::Ok, 9.24e-16},
    {"ten digits", " 1.55200-12", EndfNumberStatus::Ok, 1.552e-12},
    {"E exponent", "  1.0E+03  ", EndfNumberStatus::Ok, 1.0e3},
    {"D exponent", "     2.5D-1", EndfNumberStatus::Ok, 0.25},
    {"no exponent", "   661657.0", EndfNumberStatus::Ok, 661657.0},
    {"whole number", "          6", EndfNumberStatus::Ok, 6.0},
    {"leading point", "   .5      ", EndfNumberStatus::Ok, 0.5},
    {"large exponent", " 1.0000+300", EndfNumberStatus::Ok, 1e300},
    {"more digits than exact", "0.1234567890123456789012", EndfNumberStatus::Ok,
     0.1234567890123456789012},
    {"blank field is zero", "           ", EndfNumberStatus::Blank, 0.0},
    {"empty field is zero", "", EndfNumberStatus::Blank, 0.0},
    {"letter", " 1.0x0000+0", EndfNumberStatus::Invalid, 0.0},
    {"sign without digits", " 1.00000+  ", EndfNumberStatus::Invalid, 0.0},
    {"two numbers", " 1.0 2.0   ", EndfNumberStatus::Invalid, 0.0},
    {"only a point", "     .     ", EndfNumberStatus::Invalid, 0.0},
    {"text", "  ENDF/B   ", EndfNumberStatus::Invalid, 0.0},
};

} // namespace

TEST(EndfReal, ReadsFortranRealsExactly) {
    for (const RealCase &c : RealCases) {
        SCOPED_TRACE(c.label);
        const auto r = readEndfReal(c.field);
        EXPECT_EQ(r.status, c.status);
        if (c.status != EndfNumberStatus::Invalid) {
            EXPECT_EQ(r.value, c.value);
        }
    }
}

TEST(EndfReal, SaysWhereItStopped) {
    // The offending character of an invalid field; the end of the number of a valid one.
    EXPECT_EQ(readEndfReal(" 1.0x0000+0").position, 4u);
    EXPECT_EQ(readEndfReal(" 1.0 2.0   ").position, 5u);
    EXPECT_EQ(readEndfReal(" 1.234567+5").position, 11u);
    EXPECT_EQ(readEndfReal("  1.5      ").position, 5u);
}

TEST(EndfInteger, ReadsIntegerFields) {
    struct Case {
        std::string_view field;
        EndfNumberStatus status;
        long long value;
    };
    constexpr Case Cases[] = {
        {"        457", EndfNumberStatus::Ok, 457},
        {"         -1", EndfNumberStatus::Ok, -1},
        {"           ", EndfNumberStatus::Blank, 0},
        {"      1.0  ", EndfNumberStatus::Invalid, 0},
        {"   12 3    ", EndfNumberStatus::Invalid, 0},
        {"  +99999   ", EndfNumberStatus::Ok, 99999},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.field);
        const auto r = readEndfInteger(c.field);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.value, c.value);
    }
}
