// decaycalc run as users run it, on the sample data set: closed-form activities of one- and
// two-member chains through every output form, a mixture whose progeny is shared, an aged source,
// masses, exit statuses and messages, the plot file, and the console form in plain mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "decaycalc/tests/sampleDataSet.hpp"
#include "decaycalc/tests/xmlCheck.hpp"
#include "tests/support/runProgram.hpp"

namespace {

using namespace calctest;
using testsupport::ProgramRun;
using testsupport::runProgram;

constexpr long double Ln2 = 0.693147180559945309417L;

ProgramRun calc(const testsupport::TempTree &tree, const std::vector<std::string> &args,
                const std::string &input = "") {
    return runProgram(DECAYCALC_PATH, args, tree.path("data").string(), input);
}

// CSV rows as (time index, nuclide) -> the columns after the nuclide.
std::map<std::pair<std::string, std::string>, std::vector<double>> csvRows(const std::string &csv) {
    std::map<std::pair<std::string, std::string>, std::vector<double>> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        std::string field;
        while (std::getline(parts, field, ','))
            fields.push_back(field);
        std::vector<double> values;
        for (std::size_t i = 2; i < fields.size(); ++i)
            values.push_back(fields[i].empty() ? NAN : std::strtod(fields[i].c_str(), nullptr));
        rows[{fields[0], fields[1]}] = values;
    }
    return rows;
}

double relative(double got, long double want) {
    return static_cast<double>(std::fabs((static_cast<long double>(got) - want) / want));
}

class Calculator : public testing::Test {
protected:
    void SetUp() override { writeSampleDataSet(tree); }
    testsupport::TempTree tree;
};

TEST_F(Calculator, ParentAndDaughterFollowTheirClosedForm) {
    const ProgramRun run = calc(tree, {"cs-137", "1GBq", "--time", "0,10m,30y", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto rows = csvRows(run.output);
    const long double l1 = Ln2 / Cs137HalfLife, l2 = Ln2 / Ba137mHalfLife;
    for (const double t : {0.0, 600.0, 30 * Year}) {
        SCOPED_TRACE(t);
        char key[64];
        std::snprintf(key, sizeof key, "%.15g", t);
        const long double parent = 1e9L * std::exp(-l1 * t);
        const long double daughter =
            1e9L * Cs137ToBa137m * l2 / (l2 - l1) * std::exp(-l1 * t) * -std::expm1(-(l2 - l1) * t);
        const std::vector<double> &cs = rows.at({key, "Cs-137"});
        const std::vector<double> &ba = rows.at({key, "Ba-137m"});
        EXPECT_LE(relative(cs[0], parent), 1e-12);
        EXPECT_LE(relative(cs[2], parent / l1), 1e-12); // atoms
        EXPECT_LE(relative(cs[1], parent / 3.7e10L), 1e-12); // Ci
        if (t == 0.0) {
            EXPECT_EQ(ba[0], 0.0);
            EXPECT_EQ(cs[4], 0.0); // no decays yet
        } else {
            EXPECT_LE(relative(ba[0], daughter), 1e-12);
            // Decays of the parent since time 0: A0 (1 - e^-l1 t) / l1.
            EXPECT_LE(relative(cs[4], 1e9L * -std::expm1(-l1 * t) / l1), 1e-12);
        }
        const std::vector<double> &total = rows.at({key, "Total"});
        EXPECT_LE(relative(total[0], parent + daughter), 1e-12);
    }
}

TEST_F(Calculator, SharedProgenyOfAMixtureAddsUp) {
    const ProgramRun run =
        calc(tree, {"tc-99m", "1GBq", "tc-99", "1MBq", "--time", "1d", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto rows = csvRows(run.output);
    const long double l1 = Ln2 / Tc99mHalfLife, l2 = Ln2 / Tc99HalfLife, t = 86400.0L;
    const long double tc99 = 1e6L * std::exp(-l2 * t) +
                             1e9L * Tc99mToTc99 * l2 / (l1 - l2) *
                                 (std::exp(-l2 * t) - std::exp(-l1 * t));
    int tc99Rows = 0;
    for (const auto &[key, values] : rows)
        if (key.second == "Tc-99") ++tc99Rows;
    EXPECT_EQ(tc99Rows, 1); // one row for the shared member
    EXPECT_LE(relative(rows.at({"86400", "Tc-99"})[0], tc99), 1e-12);
}

TEST_F(Calculator, AgedSourceCarriesItsProgeny) {
    const ProgramRun run =
        calc(tree, {"cs-137", "1GBq", "--aged", "1d", "--time", "0", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto rows = csvRows(run.output);
    const long double l1 = Ln2 / Cs137HalfLife, l2 = Ln2 / Ba137mHalfLife, age = 86400.0L;
    // The listed activity is the parent's at time 0, after the age.
    const long double ratio = Cs137ToBa137m * l2 / (l2 - l1) * -std::expm1(-(l2 - l1) * age);
    EXPECT_EQ(rows.at({"0", "Cs-137"})[0], 1e9);
    EXPECT_LE(relative(rows.at({"0", "Ba-137m"})[0], 1e9L * ratio), 1e-12);
}

TEST_F(Calculator, MassesComeFromTheAtomicMass) {
    const ProgramRun run = calc(tree, {"sr-90", "1g", "--time", "0", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto rows = csvRows(run.output);
    const long double atoms = 6.02214076e23L / Sr90AtomicMass;
    EXPECT_LE(relative(rows.at({"0", "Sr-90"})[2], atoms), 1e-14);
    EXPECT_LE(relative(rows.at({"0", "Sr-90"})[0], atoms * Ln2 / Sr90HalfLife), 1e-14);
    EXPECT_DOUBLE_EQ(rows.at({"0", "Sr-90"})[3], 1.0);
}

TEST_F(Calculator, JsonHasExactlyTheDocumentedShape) {
    const ProgramRun run = calc(tree, {"sr-90", "1MBq", "--time", "0,1y", "--format", "json",
                                       "--cutoff", "10keV", "--distance", "2m"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string &j = run.output;
    const std::vector<std::string> keys = {
        "{\"times_s\": [0, 31556952], \"members\": [{\"nuclide\": \"Sr-90\", \"activity_Bq\": [1000000, ",
        "\"atoms\": [", "\"mass_g\": [", "\"decays\": [0, ", "}, {\"nuclide\": \"Y-90\"",
        "]}], \"air_kerma_rate_Gy_per_h\": [0, ", "\"hstar10_rate_Sv_per_h\": [0, ",
        "\"cutoff_keV\": 10, \"distance_m\": 2}\n"};
    std::size_t at = 0;
    for (const std::string &key : keys) {
        const std::size_t found = j.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\nin\n" << j;
        at = found + key.size();
    }
    EXPECT_EQ(j.find("nan"), std::string::npos);
    EXPECT_EQ(j.find("inf"), std::string::npos);
}

TEST_F(Calculator, TextFitsEightyColumnsAndStatesItsUnits) {
    const ProgramRun run = calc(tree, {"cf-252", "1ug", "cs-137", "2mCi", "--times",
                                       "1s..100y/4log", "--per-member", "--constants"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::istringstream in(run.output);
    std::string line;
    while (std::getline(in, line))
        EXPECT_LE(line.size(), 80u) << line;
    for (const char *text : {"365.2425 d", "point source in vacuum", "photon lines from 20 keV",
                             "Cf-252", "Ba-137m", "Total", "Air-kerma rate constants"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
}

TEST_F(Calculator, ExitStatusesAndMessages) {
    struct Row {
        const char *label;
        std::vector<std::string> args;
        int status;
        const char *message;
    };
    const Row rows[] = {
        {"unknown nuclide", {"xx-99", "1Bq"}, 2, "Unknown nuclide \"xx-99\""},
        {"unknown unit", {"co-60", "1GBx"}, 2, "\"1GBx\": unknown unit"},
        {"negative amount", {"co-60", "-1Bq"}, 2, "\"-1Bq\" is negative"},
        {"negative time", {"co-60", "1Bq", "--time", "-1d"}, 2, "\"-1d\" is negative"},
        {"range backwards", {"co-60", "1Bq", "--times", "2d..1d/3"}, 2, "ends before it starts"},
        {"too many points", {"co-60", "1Bq", "--times", "1d..2d/100001"}, 2,
         "more than 100000 time points"},
        {"age beyond the parent", {"ba-137m", "1Bq", "--aged", "1e6y"}, 2, "decayed away"},
        {"no INI file", {"co-60", "1Bq", "--ini", "none.ini"}, 1, "none.ini does not exist"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.label);
        const ProgramRun run = calc(tree, r.args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_TRUE(run.output.empty()) << run.output;
        EXPECT_NE(run.errors.find(r.message), std::string::npos) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST_F(Calculator, DamagedHalfLifeIsADataSetError) {
    std::string index = fileBytes(tree.path("data/sample.ndx"));
    const std::size_t at = index.find("Co-60    5.2713y ");
    ASSERT_NE(at, std::string::npos);
    index.replace(at + 15, 2, "qq");
    tree.write("data/sample.ndx", index);
    const ProgramRun run = calc(tree, {"co-60", "1Bq"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("half-life unit \"qq\" of Co-60"), std::string::npos) << run.errors;
}

TEST_F(Calculator, PlotIsWellFormedWithOneCurvePerMember) {
    const ProgramRun run = calc(tree, {"cs-137", "1GBq", "sr-90", "1GBq", "--times",
                                       "1s..100y/50log", "--plot", "decay.svg"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string svg = fileBytes(tree.path("data/decay.svg"));
    std::string problem;
    EXPECT_TRUE(wellFormedXml(svg, problem)) << problem;
    auto count = [&](const std::string &text) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(text); at != std::string::npos; at = svg.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("class=\"curve member\""), 4u); // Cs-137, Ba-137m, Sr-90, Y-90
    EXPECT_EQ(count("class=\"curve total\""), 1u);
    for (const char *name : {"Cs-137", "Ba-137m", "Sr-90", "Y-90"})
        EXPECT_NE(svg.find(std::string("data-nuclide=\"") + name + "\""), std::string::npos);
    EXPECT_NE(svg.find("Activity (Bq)"), std::string::npos);
    EXPECT_NE(svg.find("Time since time 0 (y"), std::string::npos);

    const ProgramRun refused =
        calc(tree, {"cs-137", "1GBq", "--plot", "no-such-directory/decay.svg"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("could not be written"), std::string::npos) << refused.errors;
}

} // namespace
