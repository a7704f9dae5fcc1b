// Start-up of the three programs as a script runs them (plain mode through pipes): configuration
// search, data-file resolution and its error screens, exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/runProgram.hpp"
#include "tests/support/tempTree.hpp"

namespace {

using testsupport::fixedLines;
using testsupport::runProgram;
using testsupport::TempTree;

struct Program {
    const char *name;
    std::string exe;
    const char *ini;
    const char *mainLoopPrompt; // shows that the program reached its main loop
};

const Program Orvane{"orvane32", ORVANE32_PATH, "orvane.ini", "Enter nuclide (e.g., P-32"};
const Program Pellam{"pellam32", PELLAM32_PATH, "pellam.ini", "Select nuclide..."};
const Program Brenmoor{"brenmoor", BRENMOOR_PATH, "chain.ini", "Input parent nuclide, e.g., Sr-90"};

const std::string IniAll = "'index.dat', 'set\\tiny.ndx', 150\r\n"
                           "'radition.dat', 'set\\tiny.rad', 25\r\n"
                           "'beta.dat', 'set\\tiny.bet', 9\r\n";

// A two-nuclide data set in set/ with the given line end.
void writeDataSet(const TempTree &t, std::string_view lineEnd = "\r\n") {
    t.write("set/tiny.ndx",
            fixedLines({"   2   3", "Aa-1    1.0     s B-         0    1     0   0   0  0.0000E+00",
                        "Aa-2    2.0     s B-         1    1     0   0   0  0.0000E+00"},
                       150, lineEnd));
    t.write("set/tiny.rad",
            fixedLines({"5  100.000000  0.10000000", "5  100.000000  0.20000000"}, 25, lineEnd));
    t.write("set/tiny.bet", fixedLines({"0.5"}, 9, lineEnd));
}

TEST(ProgramStartup, EachProgramReachesItsMainLoopAndEndsWithStatusZero) {
    for (const Program &p : {Orvane, Pellam, Brenmoor}) {
        SCOPED_TRACE(p.name);
        TempTree t;
        writeDataSet(t);
        t.write(p.ini, IniAll);
        const auto run = runProgram(p.exe, {}, t.root().string(), "\n");
        EXPECT_EQ(run.status, 0) << run.output << run.errors;
        EXPECT_NE(run.output.find(p.mainLoopPrompt), std::string::npos) << run.output;
    }
}

TEST(ProgramStartup, DataFilesWithLineFeedEndsAreReadToo) {
    TempTree t;
    writeDataSet(t, "\n");
    t.write("orvane.ini", IniAll);
    const auto run = runProgram(Orvane.exe, {}, t.root().string(), "");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(Orvane.mainLoopPrompt), std::string::npos) << run.output;
}

TEST(ProgramStartup, IniFileInParentOrIniDirectory) {
    for (const char *iniPlace : {"run/", "ini/"}) {
        SCOPED_TRACE(iniPlace);
        TempTree t;
        writeDataSet(t);
        // Paths in the INI file are relative to the current directory run/here.
        t.write(std::string(iniPlace) + "chain.ini",
                "'index.dat', '..\\..\\set\\tiny.ndx', 150\r\n");
        t.makeDirectory("run/here");
        const auto run = runProgram(Brenmoor.exe, {}, t.path("run/here").string(), "\n");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(Brenmoor.mainLoopPrompt), std::string::npos) << run.output;
    }
}

TEST(ProgramStartup, MissingIniFileEndsWithItsMessageAndStatusOne) {
    struct Case {
        const Program *program;
        std::string lastScreen; // what the final screen dump shows
        std::string messageScreen;
    };
    const std::string orvaneMessage =
        "Unable to find the ORVANE.INI file.\nPress any key to exit program\n";
    const std::string chainMessage =
        "Unable to find the CHAIN.INI file.\nPress any key to exit program\n";
    const Case cases[] = {
        {&Orvane, orvaneMessage, orvaneMessage},
        {&Brenmoor, chainMessage, chainMessage},
        // The extractor clears the screen before it ends.
        {&Pellam, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program->name);
        TempTree t;
        writeDataSet(t);
        const auto run = runProgram(c.program->exe, {}, t.root().string(), "");
        EXPECT_EQ(run.status, 1);
        const auto screens = testsupport::plainScreens(run.output);
        ASSERT_EQ(screens.size(), 3u) << run.output;
        EXPECT_EQ(screens[0], "");
        if (c.program == &Pellam)
            EXPECT_NE(screens[1].find("Unable to find the PELLAM.INI file.\n"
                                      "Press any key to exit program\n"),
                      std::string::npos)
                << screens[1];
        else
            EXPECT_EQ(screens[1], c.messageScreen);
        EXPECT_EQ(screens[2], c.lastScreen);
    }
}

TEST(ProgramStartup, UnresolvableDataFilesShowTheErrorScreenAndEndWithStatusOne) {
    struct Case {
        const char *label;
        const Program *program;
        std::string ini;
        std::string screen; // the final screen
    };
    const Case cases[] = {
        {"no beta key", &Orvane,
         "'index.dat', 'set\\tiny.ndx', 150\r\n'radition.dat', 'set\\tiny.rad', 25\r\n",
         " Unable to locate file: 'BETA.DAT'\n Check the initialization file ORVANE.INI\n"
         " Press any key to exit\n"},
        {"index file absent", &Brenmoor, "'index.dat', 'set\\none.ndx', 150\r\n",
         " The file SET\\NONE.NDX appears not to exist.\n"
         " Ensure that the INI file 'INDEX.DAT' is correct.\n Press any key to exit.\n"},
        {"index key absent", &Pellam, "'beta.dat', 'set\\tiny.bet', 9\r\n",
         "\n"}, // banner above; checked below
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempTree t;
        writeDataSet(t);
        t.write(c.program->ini, c.ini);
        const auto run = runProgram(c.program->exe, {}, t.root().string(), "");
        EXPECT_EQ(run.status, 1);
        const auto screens = testsupport::plainScreens(run.output);
        if (c.program == &Pellam) {
            EXPECT_NE(run.output.find(" Unable to locate file: 'INDEX.DAT'\n"
                                      " Check the initialization file PELLAM.INI\n"),
                      std::string::npos)
                << run.output;
        } else {
            EXPECT_EQ(screens.back(), c.screen);
        }
        EXPECT_EQ(run.output.find(c.program->mainLoopPrompt), std::string::npos);
    }
}

TEST(ProgramStartup, ChainProgramNeedsOnlyTheIndexFile) {
    TempTree t;
    writeDataSet(t);
    t.write("chain.ini", "'index.dat', 'set\\tiny.ndx', 150\r\n");
    const auto run = runProgram(Brenmoor.exe, {}, t.root().string(), "\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ProgramStartup, WrongLineLengthInTheIniFileIsReportedNotMisread) {
    TempTree t;
    writeDataSet(t);
    t.write("orvane.ini",
            "'index.dat', 'set\\tiny.ndx', 148\r\n"
            "'radition.dat', 'set\\tiny.rad', 25\r\n'beta.dat', 'set\\tiny.bet', 9\r\n");
    const auto run = runProgram(Orvane.exe, {}, t.root().string(), "");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(" The file SET\\TINY.NDX cannot be read as a data file:"),
              std::string::npos)
        << run.output;
}

// A program started with its standard output closed (as from cron) must not let the first file
// it opens take descriptor 1: its screens would go into the extracted files.
TEST(ProgramStartup, AClosedStandardOutputDoesNotCaptureTheExtractedFiles) {
    TempTree t;
    const std::filesystem::path sample = std::filesystem::path(DECAY_SOURCE_DIR) / "data/sample";
    for (const char *file : {"sample.ndx", "sample.rad", "sample.bet", "pellam.ini"})
        std::filesystem::copy_file(sample / file, t.path(file));
    const auto run =
        runProgram(Pellam.exe, {}, t.root().string(), "co-60\nn\nx1\nx1\n\n", 60, 1);
    EXPECT_EQ(run.status, 0) << run.errors;
    for (const char *file : {"x1.rad", "x1.bet"}) {
        std::ifstream in(t.path(file), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.rfind("This is PELLAM32 ", 0), 0u) << file << "\n" << bytes;
        EXPECT_EQ(bytes.find('\f'), std::string::npos) << file;
        EXPECT_EQ(bytes.find(Pellam.mainLoopPrompt), std::string::npos) << file;
    }
}

// An answer longer than 10000 characters is refused whole, not cut to a pick it did not name:
// a message stands under it and the question is asked again. At the end of the input a refused
// answer does not keep the question asked.
TEST(ProgramAnswers, AnOverLongAnswerIsRefusedAndTheQuestionAskedAgain) {
    const std::string longAnswer = "aa-1" + std::string(10000, ' ');
    struct Case {
        const char *label;
        std::string input;
        bool secondAnswer; // the question asked again gets "aa-2"
    };
    const Case cases[] = {
        {"answer again", longAnswer + "\naa-2\n\n", true},
        {"end of input after it", longAnswer, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempTree t;
        writeDataSet(t);
        t.write(Orvane.ini, IniAll);
        const auto run = runProgram(Orvane.exe, {}, t.root().string(), c.input, 30);
        EXPECT_EQ(run.status, 0) << run.output << run.errors;
        EXPECT_NE(run.output.find("\nEnter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->\n"
                                  "Answer refused: it is longer than 10000 characters. Please "
                                  "answer again.\nEnter nuclide (e.g., P-32, Am-241) or <Enter> "
                                  "to quit -->"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Aa-1"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Aa-2") != std::string::npos, c.secondAnswer) << run.output;
    }
}

} // namespace
