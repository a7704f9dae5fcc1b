// The command line: amounts and times in every unit, ranges, and every kind of malformed argument,
// each refused with one line that names it.
#include "decaycalc/parseArguments.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace decaycalc;

std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) {
            words.push_back(line.substr(start));
            break;
        }
        if (end > start) words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

TEST(Units, AmountsConvertExactly) {
    struct Row {
        const char *text;
        AmountKind kind;
        double value; // [Bq], [g] or [atoms]
    };
    const Row rows[] = {
        {"2GBq", AmountKind::Activity, 2e9},   {"1Bq", AmountKind::Activity, 1.0},
        {"3kBq", AmountKind::Activity, 3e3},   {"4MBq", AmountKind::Activity, 4e6},
        {"5TBq", AmountKind::Activity, 5e12},  {"1Ci", AmountKind::Activity, 3.7e10},
        {"1mCi", AmountKind::Activity, 3.7e7}, {"2uCi", AmountKind::Activity, 7.4e4},
        {"2\xC2\xB5" "Ci", AmountKind::Activity, 7.4e4}, {"1nCi", AmountKind::Activity, 37.0},
        {"1.5g", AmountKind::Mass, 1.5},       {"2mg", AmountKind::Mass, 2e-3},
        {"3ug", AmountKind::Mass, 3e-6},       {"4ng", AmountKind::Mass, 4e-9},
        {"1e20atoms", AmountKind::Atoms, 1e20}, {"0.5mol", AmountKind::Atoms, 0.5 * 6.02214076e23},
        {"0Bq", AmountKind::Activity, 0.0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        const ParsedAmount a = parseAmount(r.text);
        ASSERT_EQ(a.status, ParseStatus::Ok);
        EXPECT_EQ(a.amount.kind, r.kind);
        EXPECT_DOUBLE_EQ(a.amount.value, r.value);
    }
}

TEST(Units, TimesConvertWithExactFactors) {
    struct Row {
        const char *text;
        double seconds;
    };
    const Row rows[] = {
        {"0", 0.0},         {"1s", 1.0},           {"2m", 120.0},
        {"1h", 3600.0},     {"1d", 86400.0},       {"1y", 31556952.0},
        {"2ky", 6.3113904e10}, {"1My", 3.1556952e13}, {"1.5Gy", 4.7335428e16},
        {"1e-6s", 1e-6},    {"1e12y", 3.1556952e19},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        const ParsedTime t = parseTime(r.text);
        ASSERT_EQ(t.status, ParseStatus::Ok);
        EXPECT_DOUBLE_EQ(t.seconds, r.seconds);
    }
    // The index's units, exact: not the seven-digit day factors of the reports.
    EXPECT_DOUBLE_EQ(secondsPerIndexUnit("us"), 1e-6);
    EXPECT_DOUBLE_EQ(secondsPerIndexUnit("y "), 31556952.0);
    EXPECT_DOUBLE_EQ(secondsPerIndexUnit("my"), 3.1556952e13);
    EXPECT_DOUBLE_EQ(secondsPerIndexUnit("yy"), 3.1556952e31);
    EXPECT_EQ(secondsPerIndexUnit("S "), 0.0);
}

TEST(CommandLine, ReadsInventoriesTimesAndOptions) {
    const ParsedArguments p = parseArguments(
        split("co-60 2GBq ra-226 1 mCi --aged 20y --times 1y..1e10y/200log --distance 50cm "
              "--cutoff 10keV --per-member --constants --format json --plot u.svg --ini x.ini"));
    ASSERT_TRUE(p.ok) << p.message;
    const CalcRequest &r = p.request;
    ASSERT_EQ(r.inventory.size(), 2u);
    EXPECT_EQ(r.inventory[0].name, "co-60");
    EXPECT_DOUBLE_EQ(r.inventory[0].amount.value, 2e9);
    EXPECT_EQ(r.inventory[1].amountText, "1mCi");
    EXPECT_DOUBLE_EQ(r.inventory[1].amount.value, 3.7e7);
    EXPECT_DOUBLE_EQ(r.agedSeconds, 20 * 31556952.0);
    ASSERT_EQ(r.times.size(), 200u);
    EXPECT_TRUE(r.logarithmicTimes);
    EXPECT_DOUBLE_EQ(r.times.front(), 31556952.0);
    EXPECT_DOUBLE_EQ(r.times.back(), 3.1556952e17);
    EXPECT_NEAR(r.times[1] / r.times[0], std::pow(1e10, 1.0 / 199.0), 1e-12);
    EXPECT_DOUBLE_EQ(r.distance, 0.5);
    EXPECT_DOUBLE_EQ(r.cutoff, 10.0);
    EXPECT_TRUE(r.perMember && r.constants);
    EXPECT_EQ(r.format, OutputFormat::Json);
    EXPECT_EQ(r.plotFile, "u.svg");
    EXPECT_EQ(r.iniFile, "x.ini");

    const ParsedArguments defaults = parseArguments(split("cs-137 1GBq"));
    ASSERT_TRUE(defaults.ok);
    EXPECT_EQ(defaults.request.times, std::vector<double>{0.0});
    EXPECT_DOUBLE_EQ(defaults.request.distance, 1.0);
    EXPECT_DOUBLE_EQ(defaults.request.cutoff, 20.0);

    const ParsedArguments linear = parseArguments(split("cs-137 1GBq --times 0..10d/3"));
    ASSERT_TRUE(linear.ok);
    EXPECT_EQ(linear.request.times, (std::vector<double>{0.0, 432000.0, 864000.0}));
    const ParsedArguments list = parseArguments(split("cs-137 1GBq --time 0,1h,2.5d"));
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(list.request.times, (std::vector<double>{0.0, 3600.0, 216000.0}));
}

TEST(CommandLine, RefusesEveryMalformedArgumentNamingIt) {
    struct Row {
        const char *line;
        const char *named; // the message must hold this
    };
    const Row rows[] = {
        {"co-60 2GBx", "\"2GBx\": unknown unit"},
        {"co-60 -1GBq", "\"-1GBq\" is negative"},
        {"co-60 GBq", "\"GBq\" does not start with a number"},
        {"co-60", "\"co-60\" has no amount"},
        {"2GBq", "\"2GBq\" has no nuclide"},
        {"", "No nuclide given"},
        {"co-60 1e999Bq", "\"1e999Bq\" is too large"},
        {"co-60 1GBq --time 5", "\"5\": unknown unit"},
        {"co-60 1GBq --time 1d,-2d", "\"-2d\" is negative"},
        {"co-60 1GBq --time 1w", "\"1w\": unknown unit"},
        {"co-60 1GBq --times 2y..1y/5", "ends before it starts"},
        {"co-60 1GBq --times 0..1y/10log", "must start after 0"},
        {"co-60 1GBq --times 1d..1y/100001", "more than 100000 time points"},
        {"co-60 1GBq --times 1d..1y/0", "is not a whole number from 1 on"},
        {"co-60 1GBq --times 1d..1y/2.5", "is not a whole number from 1 on"},
        {"co-60 1GBq --times 1d-1y", "is not of the form START..END/N"},
        {"co-60 1GBq --times 1x..1y/5", "\"1x\": unknown unit"},
        {"co-60 1GBq --aged -1y", "\"-1y\" is negative"},
        {"co-60 1GBq --distance 0", "is not above 0"},
        {"co-60 1GBq --distance 2ft", "\"2ft\": unknown unit"},
        {"co-60 1GBq --cutoff 5keV", "below 10 keV"},
        {"co-60 1GBq --format xml", "\"xml\": use text, csv or json"},
        {"co-60 1GBq --axes semilog", "\"semilog\": use log or linear"},
        {"co-60 1GBq --colour red", "Unknown option \"--colour\""},
        {"co-60 1GBq --plot", "--plot needs a value"},
        {"co-60 1GBq --time 1d --times 1d..2d/2", "Give the times once"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        const ParsedArguments p = parseArguments(split(r.line));
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.message.find(r.named), std::string::npos) << p.message;
        EXPECT_EQ(p.message.find('\n'), std::string::npos);
    }
    // 100000 points is the limit, not beyond it.
    std::string many = "0";
    for (int i = 1; i < 100001; ++i)
        many += ",1s";
    const std::vector<std::string_view> args{"co-60", "1Bq", "--time", many};
    const ParsedArguments p = parseArguments(args);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.message.find("More than 100000 time points"), std::string::npos);
}

} // namespace
