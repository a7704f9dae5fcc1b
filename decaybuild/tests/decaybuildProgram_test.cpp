// The decaybuild program as a build runs it: a directory of evaluations in, a data set out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "decaybuild/tests/endfFixtures.hpp"
#include "decaybuild/tests/fixtureEvaluations.hpp"
#include "tests/support/runProgram.hpp"
#include "tests/support/tempTree.hpp"

using namespace decaybuildtest;

namespace {

std::string fileText(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(DecaybuildProgram, BuildsADataSetAndLeavesOutAMalformedEvaluation) {
    testsupport::TempTree tree;
    tree.write("decay/dec-055_Cs_137.endf", Cs137Tape);
    tree.write("decay/dec-011_Na_022.endf", Na22Tape);
    tree.write("decay/dec-098_Cf_252.endf", Cf252Tape);
    tree.write("decay/dec-056_Ba_137m1.endf", Ba137mTape);
    tree.write("decay/dec-025_Mn_068.endf", Mn68Tape);
    // A copy of Mn-68 with a field that is not a number on line 20.
    tree.write("decay/dec-025_Mn_068x.endf", editedTape(Mn68Tape, 20, 1, " 1.0x00000+0"));
    const auto run = testsupport::runProgram(DECAYBUILD_PROGRAM, {"decay", "-o", "out"},
                                             tree.root().string(), "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("5 nuclides from 5 evaluations in 6 files (ENDF/B-VII.1); 1 left "
                              "out; data set endf71 written to out"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.errors.find("left out: dec-025_Mn_068x.endf, line 20 (MAT 2568, MF 8, MT 457): "
                              "field 1 is not a number"),
              std::string::npos)
        << run.errors;
    for (const char *name : {"endf71.ndx", "endf71.rad", "endf71.bet", "orvane.ini", "pellam.ini",
                             "chain.ini", "endf71-report.txt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(tree.path("out") / name)) << name;
}

TEST(DecaybuildProgram, TakesANameAndSingleFiles) {
    testsupport::TempTree tree;
    tree.write("cs.endf", Cs137Tape);
    const auto run = testsupport::runProgram(
        DECAYBUILD_PROGRAM, {"cs.endf", "-o", "out", "--name", "mine"}, tree.root().string(), "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::is_regular_file(tree.path("out/mine.ndx")));
}

TEST(DecaybuildProgram, RefusesWrongArguments) {
    testsupport::TempTree tree;
    tree.write("decay/cs.endf", Cs137Tape);
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"decay"}, 2},       // no output directory
        {{"-o", "out"}, 2},   // no input
        {{"decay", "-o"}, 2}, // -o without its value
        {{"decay", "-o", "out", "-x"}, 2},
        {{"missing", "-o", "out"}, 1}, // no such input
        {{"decay", "-o", "out", "--name", "a,b"}, 2},
        {{"decay", "-o", "out", "--name", "a\nb"}, 2},
        {{"decay", "-o", "out", "--name", "../up"}, 2},
        {{"decay", "-o", "out", "--name", ""}, 2},
        {{"decay", "-o", "out", "--threads", "4x"}, 2},
        {{"decay", "-o", "out", "--threads", "-1"}, 2},
        {{"decay", "-o", "out", "--threads", "0"}, 2},
        {{"decay", "-o", "decay"}, 2},    // output into an input folder
        {{"decay", "-o", "./decay/"}, 2}, // the same folder spelt otherwise
    };
    for (const Case &c : cases) {
        std::string label;
        for (const std::string &a : c.args)
            label += a + " ";
        SCOPED_TRACE(label);
        const auto run =
            testsupport::runProgram(DECAYBUILD_PROGRAM, c.args, tree.root().string(), "");
        EXPECT_EQ(run.status, c.status) << run.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(tree.path("out")));
}

TEST(DecaybuildProgram, SkipsTextFilesBesideTheEvaluations) {
    // A release folder: its notes beside the evaluations are no evaluations, not malformed ones.
    testsupport::TempTree tree;
    tree.write("decay/dec-055_Cs_137.endf", Cs137Tape);
    tree.write("decay/README.md", "Decay Sublibrary README\n======\n\nRelease notes.\n");
    tree.write("decay/CHANGELOG.md", "");
    const auto run = testsupport::runProgram(DECAYBUILD_PROGRAM, {"decay", "-o", "out"},
                                             tree.root().string(), "");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("1 nuclides from 1 evaluations in 1 files (ENDF/B-VII.1); 0 left "
                              "out"),
              std::string::npos)
        << run.output;
    const std::string report = fileText(tree.path("out/endf71-report.txt"));
    EXPECT_NE(report.find("Files read: 1; evaluations read: 1; left out as malformed: 0\r\n"
                          "Files skipped, no evaluation in them: 2\r\n"
                          "  CHANGELOG.md: no ENDF-6 section (MAT, MF, MT in columns 67-75)\r\n"
                          "  README.md: no ENDF-6 section"),
              std::string::npos)
        << report;
}

TEST(DecaybuildProgram, ComparesTwoDataSets) {
    // Set A: Cs-137 and Na-22; set B: Cs-137 with another half-life (30.05 y), Na-22 as it was,
    // and Ba-137m, which becomes Cs-137's radioactive daughter. The relative change is that of
    // the half-lives as written (30.05 / 30.08 - 1), the largest change comes first.
    testsupport::TempTree tree;
    tree.write("a/cs.endf", Cs137Tape);
    tree.write("a/na.endf", Na22Tape);
    tree.write("b/cs.endf", editedTape(Cs137Tape, 16, 1, " 9.482900+8"));
    tree.write("b/na.endf", Na22Tape);
    tree.write("b/ba.endf", Ba137mTape);
    for (const char *set : {"a", "b"}) {
        const auto run = testsupport::runProgram(
            DECAYBUILD_PROGRAM, {set, "-o", std::string("set-") + set}, tree.root().string(), "");
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    const auto run = testsupport::runProgram(
        DECAYBUILD_PROGRAM,
        {"--compare", "set-a", "set-b", "--report", "cmp/report.txt", "--csv", "cmp/report.csv"},
        tree.root().string(), "");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string report = fileText(tree.path("cmp/report.txt"));
    EXPECT_NE(report.find("Nuclides in both: 2, changed: 1; only in A: 0; only in B: 1"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  half-life: 1; Cs-137 -0.0997 %"), std::string::npos) << report;
    EXPECT_NE(report.find("Only in B: 1\r\n  Ba-137m"), std::string::npos) << report;
    EXPECT_NE(report.find("Cs-137\r\n    daughters: none -> Ba-137m 0.947\r\n"
                          "    half-life: 30.08 y -> 30.05 y (-0.0997 %)"),
              std::string::npos)
        << report;
    const std::string csv = fileText(tree.path("cmp/report.csv"));
    EXPECT_EQ(csv, "nuclide,quantity,A,B,relative change\r\n"
                   "Ba-137m,presence,no,yes,\r\n"
                   "Cs-137,daughters,none,Ba-137m 0.947,\r\n"
                   "Cs-137,half-life,30.08 y,30.05 y,-0.00099734\r\n");

    // Wrong arguments and a folder without a data set.
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"--compare", "set-a"}, 2},
        {{"--compare", "set-a", "set-b", "set-a"}, 2},
        {{"--compare", "set-a", "set-b", "--csv"}, 2},
        {{"--compare", "set-a", "set-b", "-o", "x"}, 2},
        {{"--compare", "set-a", "a"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto r =
            testsupport::runProgram(DECAYBUILD_PROGRAM, c.args, tree.root().string(), "");
        EXPECT_EQ(r.status, c.status) << r.errors;
        EXPECT_FALSE(r.errors.empty());
    }
}
