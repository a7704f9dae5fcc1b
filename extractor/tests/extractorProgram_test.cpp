// The extractor as a user runs it: whole passes driven through the scripted console (list box
// keys) and through the plain console (answer lines), with a fixed clock and fixed file times, the
// extracted files compared byte for byte with golden copies.
#include "extractor/extractorProgram.hpp"

#include <gtest/gtest.h>

#include "tests/support/plainConsole.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "common/program.hpp"
#include "extractor/tests/fixtureDataSet.hpp"
#include "extractor/tests/goldenFile.hpp"
#include "extractor/writeExtractedData.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "tests/support/runProgram.hpp"

namespace {

using extractortest::expectGolden;
using extractortest::fileBytes;

// Run on 4 July 2003 at 14:05; every file last written on 23 March 2003 at 00:07.
platform::LocalTime runTime() {
    return {2003, 7, 4, 14, 5, 0};
}

std::optional<platform::FileInfo> fixedFileInfo(std::string_view path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(platform::hostPath(path), error);
    if (error) return std::nullopt;
    return platform::FileInfo{size, {2003, 3, 23, 0, 7, 0}};
}

class ExtractorRun : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.tree.write("bin/pellam32", "the program file\n");
        fixture.tree.enter();
        platform::setClockForTests(runTime);
        platform::setFileInfoForTests(fixedFileInfo);
        common::setCurrentProgram(common::ProgramId::Extractor);
    }
    void TearDown() override {
        platform::setClockForTests({});
        platform::setFileInfoForTests({});
    }
    int run() { return extractor::runExtractorProgram(fixture.tree.path("bin/pellam32").string()); }
    std::string output(std::string_view name) const { return fileBytes(fixture.tree.path(name)); }
    bool exists(std::string_view name) const {
        return std::filesystem::exists(fixture.tree.path(name));
    }

    extractortest::FixtureTree fixture;
};

// Pass 1 marks Cf-252, Cs-137, Ni-59 and Ra-226 by typing the start of their names, adds the
// daughters and writes out.rad and out.bet; pass 2 takes the highlighted Sr-90 without daughters,
// is refused "out" until it says "n" and writes second.rad and second.bet; pass 3 chooses nothing.
TEST_F(ExtractorRun, TwoPassesThroughTheListBoxWriteTheGoldenFiles) {
    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    platform::scriptKeys("cf ");
    platform::scriptKeys("cs ");
    platform::scriptKeys("n ");
    platform::scriptKeys("ra \n");
    platform::scriptKeys("y");
    platform::scriptKeys("out\nout\n ");
    platform::scriptKeys("sr\n\n");
    platform::scriptKeys("out\nx\nn\nsecond\nsecond\n ");
    platform::scriptKey(platform::KeyEscape);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);
    EXPECT_EQ(platform::beepCount(), 1);
    expectGolden(output("out.rad"), "daughters.rad");
    expectGolden(output("out.bet"), "daughters.bet");
    expectGolden(output("second.rad"), "single.rad");
    expectGolden(output("second.bet"), "single.bet");
    // The screen as the program leaves it: the second banner, the list box closed.
    EXPECT_EQ(platform::screenText(),
              " PELLAM: Decay Data Extractor\n"
              "         Extracts radiation and beta spectrum data of chosen nuclides\n"
              "         Radiation protection and dosimetry decay data toolkit\n"
              "         File layouts: see the README of the toolkit\n");
}

// The same two passes answered line by line: the picks typed as positions and names in list
// order, so that the files come out as in the list box run.
TEST_F(ExtractorRun, TwoPassesInPlainModeWriteTheSameFilesAndTheGoldenTranscript) {
    testsupport::PlainConsole console("5, cs-137 9 RA-226\n"
                                      "y\n"
                                      "out\n"
                                      "out\n"
                                      "Sr-90\n"
                                      "\n"
                                      "out\n"
                                      "x\n"
                                      "n\n"
                                      "second\n"
                                      "second\n"
                                      "\n",
                                      "pellam32");
    EXPECT_EQ(run(), 0);
    platform::consoleClose();
    expectGolden(output("out.rad"), "daughters.rad");
    expectGolden(output("out.bet"), "daughters.bet");
    expectGolden(output("second.rad"), "single.rad");
    expectGolden(output("second.bet"), "single.bet");
    expectGolden(console.transcript(), "plainRun.txt");
}

TEST_F(ExtractorRun, ChoosingNothingAtOnceEndsWithoutAnyFile) {
    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    platform::scriptKey(platform::KeyEscape);
    EXPECT_EQ(run(), 0);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &entry :
         std::filesystem::directory_iterator(fixture.tree.root()))
        ++entries;
    EXPECT_EQ(entries, 3u); // set/, bin/ and pellam.ini
}

TEST_F(ExtractorRun, NoBetaQuestionWhenNoPickHasASpectrum) {
    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    platform::scriptKeys("ni\nn");
    platform::scriptKeys("nickel\n ");
    platform::scriptKey(platform::KeyEscape);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(output("nickel.rad"),
              "This is PELLAM32 radiation data file NICKEL.RAD\r\n"
              "<<  PELLAM32 Ver.4.5 (Mar 23, 2003)  --- Run Jly 04, 2003, at 14:05 >>\r\n"
              "PELLAM32 exe file was:      PELLAM32.EXE         1KB 03-23-03 12:07\r\n"
              "Index file was:               FIXTURE.NDX         3KB 03-23-03 12:07\r\n"
              "Radiation data read from file:FIXTURE.RAD         1KB 03-23-03 12:07\r\n"
              "Ni-59  "
              " "
              "      76"
              "ky"
              "EC      "
              "   0"
              "  0"
              "   0"
              "  0"
              "    0"
              "  0"
              " 0\r\n");
    EXPECT_FALSE(exists("nickel.bet"));
}

TEST_F(ExtractorRun, ANameNotInTheIndexStopsTheProgramWithoutWritingAFile) {
    fixture.openDataFiles();
    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    platform::scriptKeys("lost\n ");
    const auto end = extractor::writeExtractedData({"Ni-59  ", " Xx-1  "}, {});
    extractortest::closeDataFiles();
    EXPECT_EQ(end, extractor::ExtractionEnd::Fatal);
    EXPECT_EQ(platform::screenText(), "Provide name for radiation file; ext RAD assumed -> lost\n"
                                      "Fatal error: index of Xx-1 returned as zero.\n"
                                      "Press Ctrl+break to exit program\n");
    EXPECT_EQ(platform::scriptKeysLeft(), 0u);
    EXPECT_FALSE(exists("lost.rad"));
}

TEST_F(ExtractorRun, ASpectrumOfOnePointIsLeftOutWithAMessage) {
    // Y-90 with its point count changed from 3 to 1.
    std::string index = extractortest::FixtureIndex;
    const std::string y90 = "Y-90      64.00h B-           26    1    13   3";
    const std::size_t at = index.find(y90);
    ASSERT_NE(at, std::string::npos);
    index.replace(at + y90.size() - 1, 1, "1");
    fixture.tree.write("set/fixture.ndx", index);
    fixture.openDataFiles();
    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    platform::scriptKeys("y\n ");
    EXPECT_EQ(extractor::writeExtractedData({"Y-90   "}, {}), extractor::ExtractionEnd::Written);
    extractortest::closeDataFiles();
    EXPECT_EQ(platform::screenText(),
              "Provide name for radiation file; ext RAD assumed -> y\n"
              "Beta spectrum of Y-90 left out: 1 point, where 2 to 151 can be written.\n"
              "----------\n"
              "\n"
              "Press any key to exit\n");
    EXPECT_TRUE(exists("y.rad"));
    EXPECT_FALSE(exists("y.bet"));
}

// A write that fails on the radiation file (a file size limit makes the kernel refuse it as a full
// disk would) wrote the beta file all the same. Both are now written and flushed under their
// temporary names first: the failure names the file and its cause, and neither file appears.
TEST_F(ExtractorRun, AFailedWriteOfOneFileWritesNeither) {
    const std::vector<std::string> names{"Ra-226 ", "Rn-222 ", "Po-218 ",
                                         "Pb-214 ", "Bi-214 ", "Cs-137 "};
    fixture.tree.write("out.bet", "old\r\n");
    fixture.openDataFiles();
    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    platform::scriptKeys("out\nout\no\n ");
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 512; // [bytes] more than the beta file, less than the radiation file
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto end = extractor::writeExtractedData(names, {});
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    extractortest::closeDataFiles();
    EXPECT_EQ(end, extractor::ExtractionEnd::Failed);
    EXPECT_EQ(platform::screenText(),
              "Provide name for radiation file; ext RAD assumed -> out\n"
              "Provide name for beta spectrum file; ext BET assumed -> out\n"
              "File exists: [o]verwrite or (n)ew Name--> o\n"
              "Could not write out.rad: File too large.\n"
              "No file was written.\n"
              "----------\n"
              "\n"
              "Press any key to exit\n");
    EXPECT_FALSE(exists("out.rad"));
    EXPECT_EQ(output("out.bet"), "old\r\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &entry :
         std::filesystem::directory_iterator(fixture.tree.root()))
        ++entries;
    EXPECT_EQ(entries, 4u); // set/, bin/, pellam.ini and the old out.bet: no temporary file

    // The same files without the limit: the beta file fits under it, the radiation file not.
    fixture.openDataFiles();
    platform::consoleOpen(platform::Backend::Scripted, "pellam32");
    platform::scriptKeys("out\no\nout\no\n ");
    ASSERT_EQ(extractor::writeExtractedData(names, {}), extractor::ExtractionEnd::Written);
    extractortest::closeDataFiles();
    EXPECT_GT(output("out.rad").size(), small.rlim_cur);
    EXPECT_LT(output("out.bet").size(), small.rlim_cur);
}

// The program itself, run by a script in plain mode: two picks by name with their daughters, the
// files named "out"; the program file is found as the running executable.
TEST(Pellam32Program, APlainRunFromAScriptWritesTheFiles) {
    extractortest::FixtureTree fixture;
    const auto run = testsupport::runProgram(PELLAM32_PATH, {}, fixture.tree.root().string(),
                                             "cs-137 sr-90\ny\nout\nout\n\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string rad = fileBytes(fixture.tree.path("out.rad"));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < rad.size();) {
        const std::size_t end = rad.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF";
        lines.push_back(rad.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 15u) << rad;
    EXPECT_EQ(lines[0], "This is PELLAM32 radiation data file OUT.RAD");
    EXPECT_EQ(lines[1].rfind("<<  PELLAM32 Ver.4.5 (Mar 23, 2003)  --- Run ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("PELLAM32 exe file was:      PELLAM32.EXE ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("Index file was:               FIXTURE.NDX ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("Radiation data read from file:FIXTURE.RAD ", 0), 0u);
    const std::vector<std::string> data(lines.begin() + 5, lines.end());
    EXPECT_EQ(data, (std::vector<std::string>{
                        "Cs-137     30.08y B-         2  0   0  2    2  3 0",
                        " 5 9.47000E-01 1.74320E-01 b-",
                        " 5 5.30000E-02 4.16260E-01 b-",
                        "Ba-137m    2.552m IT         2  0   1  2    2  0 0",
                        " 1 8.51000E-01 6.61657E-01 g",
                        " 6 7.66000E-02 6.24216E-01 ic",
                        "Sr-90      28.79y B-         1  0   0  1    1  4 0",
                        " 5 1.00000E+00 1.95800E-01 b-",
                        "Y-90       64.00h B-         1  0   0  1    1  3 0",
                        " 5 9.99885E-01 9.32700E-01 b-",
                    }));
    const std::string bet = fileBytes(fixture.tree.path("out.bet"));
    EXPECT_NE(bet.find("Cs-137     30.08y B-         3\r\n"), std::string::npos);
    EXPECT_NE(bet.find("Y-90       64.00h B-         3\r\n 0.00000 5.000E-01\r\n"
                       " 0.00010 5.100E-01\r\n 2.27900 0.000E+00\r\n"),
              std::string::npos)
        << bet;
}

// Everything in the directory but the data set and its INI file (set/, pellam.ini), hidden files
// included.
std::vector<std::string> extractedFiles(const testsupport::TempTree &tree) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(tree.root())) {
        const std::string name = entry.path().filename().string();
        if (name != "set" && name != "pellam.ini") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The end of input at a name question read as an empty name and wrote the hidden files ".rad" and
// ".bet". It now ends the program with status 2 and nothing written, the radiation file in the
// making included.
TEST(Pellam32Program, TheEndOfInputAtANameQuestionWritesNothing) {
    struct Case {
        const char *label;
        const char *input;
    };
    constexpr std::array<Case, 3> cases{{
        {"at the radiation file's name", "cs-137\nn\n"},
        {"at the beta file's name", "cs-137\nn\nout\n"},
        {"after empty names", "cs-137\nn\n\n/\nout\n\n"},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        extractortest::FixtureTree fixture;
        const auto run =
            testsupport::runProgram(PELLAM32_PATH, {}, fixture.tree.root().string(), c.input);
        EXPECT_EQ(run.status, 2) << run.output << run.errors;
        EXPECT_EQ(run.errors, "pellam32: end of input while an answer was awaited\n");
        EXPECT_EQ(extractedFiles(fixture.tree), std::vector<std::string>{});
    }
}

// pellam32 run by a shell script that ends it the hard way. A write past the file size limit
// raised SIGXFSZ and a closed output pipe SIGPIPE, each ending the program with its temporary
// file left behind. Now the file size limit makes a failed write that is reported, and SIGPIPE
// removes the temporary file before it ends the program.
TEST(Pellam32Program, AFileSizeLimitOrAClosedPipeLeavesNoFile) {
    struct Case {
        const char *label;
        // $0 is pellam32, its exit status goes to status.txt; the limit is set for pellam32
        // alone, its output piped to cat, so that it holds for the files it writes only.
        const char *script;
        const char *status;
        const char *message; // expected on stdout
    };
    constexpr std::array<Case, 2> cases{{
        {"a file size limit of 1024 bytes, between the .bet and the .rad",
         "printf '5, cs-137 9 RA-226\\ny\\nout\\nout\\n\\n' | "
         "{ ulimit -f 2; \"$0\"; echo $? > status.txt; } | cat",
         "0\n", "Could not write out.rad: File too large.\nNo file was written.\n"},
        {"the output pipe closed at the beta file's name",
         "{ printf 'cs-137\\nn\\n'; sleep 1; printf 'out\\n'; sleep 1; printf 'out\\n\\n'; } | "
         "{ \"$0\"; echo $? > status.txt; } | sed -n '/radiation file/q'",
         "141\n", ""},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        extractortest::FixtureTree fixture;
        const auto run = testsupport::runProgram("/bin/sh", {"-c", c.script, PELLAM32_PATH},
                                                 fixture.tree.root().string(), "");
        EXPECT_EQ(run.status, 0) << run.output << run.errors;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(fileBytes(fixture.tree.path("status.txt")), c.status) << run.errors;
        EXPECT_EQ(extractedFiles(fixture.tree), std::vector<std::string>{"status.txt"});
    }
}

} // namespace
