// Reading radiation records: each field of whatever form read to the value readNumber gives it
// (to the bit) and the digits significantDigits counts, and each damaged record refused with the
// message of the general check, readCheckedRecord.
#include "decaydata/readCheckedRecord.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numberField.hpp"
#include "decaydata/recordLayouts.hpp"
#include "tests/support/tempTree.hpp"

namespace {

using decaydata::RadiationField::Energy;
using decaydata::RadiationField::Type;
using decaydata::RadiationField::Yield;

// Fields of 12 characters: right-aligned decimals as the data sets write them, and every other
// form a hand-edited file may hold.
// clang-format off
constexpr std::string_view Fields[] = {
    "       100.0", "       7.693", "9.999999999 ", " 6.61657E-01", "1.00000E+02 ", "  0.00000000",
    "     -2.5000", "        -0.0", "          1.", "          .5", "123456789012", "1234567.8901",
    "0.0000000001", "000000000001", "    1.0E-5  ", "  1.0e+03   ", "   1.0E     ", "     1.0E400",
    "      1E-400", "  +1.25     ", "            ", "     .      ", "\t      1.5  ", "  1.5abc    ",
    "  1.5 2     ", "1..5        ", "   12.34.5  ", "99999.99999 ", "   9.9999999", "       1E+05",
    "  -.5E-2    ", "       5.+00",
};
constexpr std::string_view Types[] = {"1", "9", "5", "0", " ", ".", "x"};
// clang-format on

std::string record(std::string_view type, std::string_view yield, std::string_view energy) {
    return std::string(type) + std::string(yield) + std::string(energy);
}

bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(ReadRadiationRecord, ReadsEveryFieldFormAsTheGeneralCheckDoes) {
    // Every field as yield and as energy, beside a sound one, and every type code.
    std::string text;
    long long count = 0;
    const auto add = [&](std::string_view type, std::string_view yield, std::string_view energy) {
        text += record(type, yield, energy) + "\r\n";
        ++count;
    };
    for (std::string_view field : Fields) {
        add("1", field, " 6.61657E-01");
        add("2", "       85.10", field);
    }
    for (std::string_view type : Types)
        add(type, "       100.0", "       7.693");
    testsupport::TempTree tree;
    tree.write("f.rad", text);
    platform::RecordFile file;
    ASSERT_TRUE(file.open(tree.path("f.rad").string(), 25).ok);
    ASSERT_EQ(file.recordCount(), count);

    for (long long n = 1; n <= count; ++n) {
        std::string_view raw;
        std::string expectedMessage;
        const bool sound = decaydata::readCheckedRecord(file, decaydata::DataFileKind::Radiation, n,
                                                        raw, expectedMessage);
        const std::string line(raw);
        SCOPED_TRACE("record \"" + line + "\"");
        decaydata::RadiationValues values;
        std::string message;
        ASSERT_EQ(decaydata::readRadiationRecord(file, n, values, message), sound);
        if (!sound) {
            EXPECT_EQ(message, expectedMessage);
            continue;
        }
        const std::string_view energy = decaydata::fieldText(line, Energy);
        EXPECT_TRUE(
            sameDouble(values.yield, common::numberValue(decaydata::fieldText(line, Yield))));
        EXPECT_TRUE(sameDouble(values.energy_MeV, common::numberValue(energy)));
        EXPECT_EQ(values.energyDigits, decaydata::significantDigits(energy));
        EXPECT_EQ(values.code, common::wholeNumberValue(decaydata::fieldText(line, Type)));
        EXPECT_EQ(values.energyField, energy);
    }
}

} // namespace
