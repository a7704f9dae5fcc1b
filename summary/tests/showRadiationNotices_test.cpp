// What the summary program shows of the radiation reader's notices, before the report: the
// diagnostic line of an unknown type code and Timest's message, each followed by a key wait.
#include "summary/showRadiationNotices.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/numberMask.hpp"
#include "platform/console.hpp"

namespace {

// The line names the loop index i, the record number P + i, the count N, the code and the yield
// per decay, in 14-column print zones (the fifth value falls past the last zone, onto the next
// row). A key is awaited.
TEST(ShowRadiationNotices, UnknownTypeCodeShowsTheDiagnosticLine) {
    platform::consoleOpen(platform::Backend::Scripted, "summary_tests");
    decaydata::RadiationSummary s;
    s.unknownCodes.push_back({2, 5, 3, 0, 5.0 * 0.01});
    platform::scriptKeys("x");
    summary::showRadiationNotices(s);
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);

    std::string first = "i, irec, ndecay, ic, Freq = 2";
    first.resize(42, ' ');
    first += " 5";
    first.resize(56, ' ');
    first += " 3";
    first.resize(70, ' ');
    first += " 0";
    std::string second = common::formatPlain(5.0 * 0.01);
    second.erase(second.find_last_not_of(' ') + 1);
    EXPECT_EQ(platform::screenRowText(1), first);
    EXPECT_EQ(platform::screenRowText(2), second);
    EXPECT_EQ(platform::cursorRow(), 3);
}

// The half-life unit comes first, then the records, each with its own key wait.
TEST(ShowRadiationNotices, UnknownUnitFirstThenTheRecords) {
    platform::consoleOpen(platform::Backend::Scripted, "summary_tests");
    decaydata::RadiationSummary s;
    s.halfLife = common::Timest("  1.5E3", "S ");
    s.unknownCodes.push_back({1, 1, 1, 0, 1.0});
    platform::scriptKeys("xy");
    summary::showRadiationNotices(s);
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);
    EXPECT_EQ(platform::screenRowText(1), "Error in Timest; can not translate time units S");
    EXPECT_EQ(platform::screenRowText(2).substr(0, 29), "i, irec, ndecay, ic, Freq = 1");
}

} // namespace
