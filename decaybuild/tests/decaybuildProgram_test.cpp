// The decaybuild program as a build runs it: a directory of evaluations in, a data set out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "decaybuild/tests/endfFixtures.hpp"
#include "decaybuild/tests/fixtureEvaluations.hpp"
#include "tests/support/runProgram.hpp"
#include "tests/support/tempTree.hpp"

using namespace decaybuildtest;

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
                             "chain.ini", "linesearch.ini", "endf71-report.txt"})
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
