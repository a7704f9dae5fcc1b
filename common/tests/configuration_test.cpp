// Configuration search, data-file resolution through the INI file and its error screens, checked
// on the screen of the scripted console.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/configuration.hpp"
#include "common/openStartupFiles.hpp"
#include "common/program.hpp"
#include "platform/console.hpp"
#include "tests/support/tempTree.hpp"

namespace {

using testsupport::TempTree;

// Screen rows 1..n as texts (trailing blanks removed).
std::vector<std::string> screenRows(int n) {
    std::vector<std::string> rows;
    for (int r = 1; r <= n; ++r)
        rows.push_back(platform::screenRowText(r));
    return rows;
}

class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        common::setCurrentProgram(common::ProgramId::Summary);
        platform::consoleOpen(platform::Backend::Scripted, "orvane32");
        platform::setScreenRows(26);
    }
    TempTree tree;
};

TEST_F(ConfigurationTest, IniFileIsFoundInTheCurrentParentOrIniDirectory) {
    struct Case {
        const char *label;
        std::vector<const char *> files; // relative to the tree's root; current dir is a/b
        std::optional<std::string> prefix;
    };
    const Case cases[] = {
        {"current", {"a/b/orvane.ini"}, ""},
        {"parent", {"a/orvane.ini"}, "..\\"},
        {"ini directory two up", {"ini/orvane.ini"}, "..\\..\\ini\\"},
        {"current wins over parent", {"a/b/orvane.ini", "a/orvane.ini"}, ""},
        {"parent wins over ini directory", {"a/orvane.ini", "ini/orvane.ini"}, "..\\"},
        {"upper-case name on disk", {"a/ORVANE.INI"}, "..\\"},
        {"other program's file only", {"a/b/chain.ini"}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempTree t;
        t.makeDirectory("a/b");
        for (const char *f : c.files)
            t.write(f, "'index.dat', 'x', 150\r\n");
        t.enter("a/b");
        platform::clearScreen();
        common::StartupMessage message;
        EXPECT_EQ(common::findIniDirectory(message), c.prefix);
        EXPECT_EQ(message.failed(), !c.prefix);
        if (!c.prefix) {
            common::showStartupMessage(message);
            EXPECT_EQ(screenRows(3),
                      (std::vector<std::string>{"Unable to find the ORVANE.INI file.",
                                                "Press any key to exit program", ""}));
        }
    }
}

TEST_F(ConfigurationTest, ChainProgramNamesItsOwnIniFile) {
    common::setCurrentProgram(common::ProgramId::Chain);
    tree.enter();
    common::StartupMessage message;
    EXPECT_EQ(common::findIniDirectory(message), std::nullopt);
    ASSERT_TRUE(message.failed());
    EXPECT_EQ(message.lines[0], "Unable to find the CHAIN.INI file.");
}

// One data file present (data/std.ndx, 3 lines of 150 characters) and an INI file per case.
TEST_F(ConfigurationTest, FileiniResolvesKeysAndShowsItsErrorScreens) {
    struct Case {
        const char *label;
        const char *ini; // written as orvane.ini in the current directory
        const char *key;
        const char *path; // resolved path, "" on error
        long length;      // record length result
        common::IniStatus status;
        std::vector<const char *> screen; // rows from the top after the call
    };
    const Case cases[] = {
        {"plain entry",
         "'index.dat', 'data\\std.ndx', 150\r\n",
         "index.dat",
         "data\\std.ndx",
         150,
         common::IniStatus::Resolved,
         {""}},
        {"key in any case with blanks around it",
         "  'Index.Dat'  ,'data\\std.ndx',150\r\n",
         "index.dat",
         "data\\std.ndx",
         150,
         common::IniStatus::Resolved,
         {""}},
        {"first matching line wins",
         "'index.dat', 'data\\std.ndx', 150\r\n'index.dat', 'other.ndx', 20\r\n",
         "index.dat",
         "data\\std.ndx",
         150,
         common::IniStatus::Resolved,
         {""}},
        {"double-quoted path field",
         "'index.dat', \"'data\\std.ndx'\", 150\r\n",
         "index.dat",
         "data\\std.ndx",
         150,
         common::IniStatus::Resolved,
         {""}},
        {"UTF-8 byte-order mark before the first key",
         "\xEF\xBB\xBF'index.dat', 'data\\std.ndx', 150\r\n",
         "index.dat",
         "data\\std.ndx",
         150,
         common::IniStatus::Resolved,
         {""}},
        {"LF line ends",
         "'beta.dat', 'x', 9\n'index.dat', 'data\\std.ndx', 150\n",
         "index.dat",
         "data\\std.ndx",
         150,
         common::IniStatus::Resolved,
         {""}},
        {"key missing: length of the last entry read",
         "'index.dat', 'data\\std.ndx', 150\r\n'radition.dat', 'data\\std.rad', 25\r\n",
         "beta.dat",
         "",
         25,
         common::IniStatus::NoEntry,
         {" Unable to locate file: 'BETA.DAT'", " Check the initialization file ORVANE.INI",
          " Press any key to exit", ""}},
        {"path field of two quotes",
         "'index.dat', '', 150\r\n",
         "index.dat",
         "",
         150,
         common::IniStatus::NoEntry,
         {" Unable to locate file: 'INDEX.DAT'", " Check the initialization file ORVANE.INI",
          " Press any key to exit", ""}},
        {"only first and last character dropped",
         "'index.dat', 'C:\\d\\x.ndx', 150\r\n",
         "index.dat",
         "",
         150,
         common::IniStatus::NoDataFile,
         {" The file C:\\D\\X.NDX appears not to exist.",
          " Ensure that the INI file 'INDEX.DAT' is correct.", " Press any key to exit.", ""}},
        {"blank after the closing quote stays in the field",
         "'index.dat', 'data\\std.ndx' , 150\r\n",
         "index.dat",
         "",
         150,
         common::IniStatus::NoDataFile,
         {" The file DATA\\STD.NDX' appears not to exist.",
          " Ensure that the INI file 'INDEX.DAT' is correct.", " Press any key to exit.", ""}},
        {"path names a directory",
         "'index.dat', 'data', 150\r\n",
         "index.dat",
         "",
         150,
         common::IniStatus::NoDataFile,
         {" The file DATA is a directory, not a data file.",
          " Ensure that the INI file 'INDEX.DAT' is correct.", " Press any key to exit.", ""}},
        {"length missing",
         "'index.dat', 'data\\std.ndx'\r\n",
         "index.dat",
         "",
         0,
         common::IniStatus::BadLineLength,
         {" The line length given for 'INDEX.DAT' in ORVANE.INI is missing.",
          " It must be a whole number of characters from 1 to 100000.", " Press any key to exit.",
          ""}},
        {"length not a number",
         "'index.dat', 'data\\std.ndx', abc\r\n",
         "index.dat",
         "",
         0,
         common::IniStatus::BadLineLength,
         {" The line length given for 'INDEX.DAT' in ORVANE.INI is not valid: abc.",
          " It must be a whole number of characters from 1 to 100000.", " Press any key to exit.",
          ""}},
        {"length zero",
         "'index.dat', 'data\\std.ndx', 0\r\n",
         "index.dat",
         "",
         0,
         common::IniStatus::BadLineLength,
         {" The line length given for 'INDEX.DAT' in ORVANE.INI is not valid: 0.",
          " It must be a whole number of characters from 1 to 100000.", " Press any key to exit.",
          ""}},
        {"length absurd",
         "'index.dat', 'data\\std.ndx', 200000\r\n",
         "index.dat",
         "",
         200000,
         common::IniStatus::BadLineLength,
         {" The line length given for 'INDEX.DAT' in ORVANE.INI is not valid: 200000.",
          " It must be a whole number of characters from 1 to 100000.", " Press any key to exit.",
          ""}},
        {"length not whole",
         "'index.dat', 'data\\std.ndx', 15.5\r\n",
         "index.dat",
         "",
         16,
         common::IniStatus::BadLineLength,
         {" The line length given for 'INDEX.DAT' in ORVANE.INI is not valid: 15.5.",
          " It must be a whole number of characters from 1 to 100000.", " Press any key to exit.",
          ""}},
        {"unbalanced double quote",
         "'index.dat', \"data\\std.ndx, 150\r\n",
         "index.dat",
         "",
         0,
         common::IniStatus::NoDataFile,
         {" The file ATA\\STD.NDX, 15 appears not to exist.",
          " Ensure that the INI file 'INDEX.DAT' is correct.", " Press any key to exit.", ""}},
        {"line of one field",
         "'index.dat'\r\n",
         "index.dat",
         "",
         0,
         common::IniStatus::NoEntry,
         {" Unable to locate file: 'INDEX.DAT'", " Check the initialization file ORVANE.INI",
          " Press any key to exit", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempTree t;
        t.write("data/std.ndx", testsupport::fixedLines({"   2   3", "A-1", "A-2"}, 150));
        t.write("orvane.ini", c.ini);
        t.enter();
        platform::clearScreen();
        const common::IniEntry entry = common::fileini(c.key, "orvane.ini");
        EXPECT_EQ(entry.path, c.path);
        EXPECT_EQ(entry.status, c.status);
        EXPECT_EQ(entry.message.failed(), c.status != common::IniStatus::Resolved);
        EXPECT_EQ(entry.recordLength, c.length);
        EXPECT_EQ(platform::screenText(), ""); // nothing shown by fileini itself
        if (entry.message.failed()) common::showStartupMessage(entry.message);
        EXPECT_EQ(screenRows(static_cast<int>(c.screen.size())),
                  std::vector<std::string>(c.screen.begin(), c.screen.end()));
    }
}

TEST_F(ConfigurationTest, RelativeDataPathIsTakenFromTheCurrentDirectory) {
    tree.write("run/orvane.ini", "'index.dat', '..\\data\\std.ndx', 150\r\n");
    tree.write("data/std.ndx", testsupport::fixedLines({"   2   2", "A-1"}, 150));
    tree.makeDirectory("run/sub");
    tree.enter("run/sub");
    // The INI file is in ..\ but its relative path is resolved against run/sub: run/data does
    // not exist.
    const common::IniEntry fromSub = common::fileini("index.dat", "..\\orvane.ini");
    EXPECT_EQ(fromSub.path, "");
    EXPECT_EQ(fromSub.status, common::IniStatus::NoDataFile);
    tree.enter("run");
    platform::clearScreen();
    const common::IniEntry fromRun = common::fileini("index.dat", "orvane.ini");
    EXPECT_EQ(fromRun.path, "..\\data\\std.ndx");
    EXPECT_EQ(fromRun.status, common::IniStatus::Resolved);
}

TEST_F(ConfigurationTest, MissingIniFileShowsErrorScreenA) {
    tree.enter();
    platform::print("left over");
    const common::IniEntry entry = common::fileini("index.dat", " orvane.ini ");
    EXPECT_EQ(entry.path, "");
    EXPECT_EQ(entry.status, common::IniStatus::NoIniFile);
    // The screen is cleared first: nothing left over stays.
    common::showStartupMessage(entry.message);
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(screenRows(6), (std::vector<std::string>{
                                 "--------------------< Error >-----------------------------",
                                 "    Unable to locate orvane.ini!",
                                 "    Check directory " + cwd + " or the INI directory.",
                                 "----------------------------------------------------------",
                                 "Press any key to exit", ""}));
}

TEST_F(ConfigurationTest, IniFileIsAlsoLookedForInTheIniDirectories) {
    tree.write("ini/orvane.ini", "'index.dat', 'std.ndx', 150\r\n");
    tree.write("x/y/std.ndx", testsupport::fixedLines({"   2   2", "A-1"}, 150));
    tree.enter("x/y");
    const common::IniEntry entry = common::fileini("index.dat", "orvane.ini");
    EXPECT_EQ(entry.path, "std.ndx");
    EXPECT_EQ(entry.recordLength, 150);
}

TEST_F(ConfigurationTest, DataFileWithOtherLineLengthShowsAnErrorScreen) {
    tree.write("std.ndx", testsupport::fixedLines({"   2   2", "A-1"}, 140));
    tree.enter();
    platform::RecordFile file;
    const common::StartupMessage message = common::openDataFile(file, "std.ndx", 150, "index.dat");
    EXPECT_TRUE(message.failed());
    EXPECT_EQ(platform::screenText(), "");
    common::showStartupMessage(message);
    EXPECT_EQ(platform::screenRowText(1), " The file STD.NDX cannot be read as a data file:");
    EXPECT_EQ(platform::screenRowText(3),
              " Ensure that the INI file entry 'INDEX.DAT' is correct.");
    EXPECT_FALSE(file.isOpen());
}

TEST(FileBaseName, NameWithoutDirectoryAndExtension) {
    struct Case {
        const char *path, *name;
    };
    const Case cases[] = {
        {"..\\..\\bin\\pellam32.exe", "pellam32"},
        {"pellam32.exe", "pellam32"},
        {"..\\sets\\std.bet", "std"},
        {"c:\\d\\set.07.bet", "set"},
        {"C:\\DATA\\BETA.DAT", "BETA"},
        {"data/sample.bet", "sample"},
        {"noextension", "noextension"},
        {"dir.v2\\file", "file"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(common::fileBaseName(c.path), c.name) << c.path;
}

TEST(SplitIniLine, CommaSeparatedInputRules) {
    using V = std::vector<std::string>;
    EXPECT_EQ(common::splitIniLine("'a', 'b' , 3"), (V{"'a'", "'b' ", "3"}));
    EXPECT_EQ(common::splitIniLine("\"x, y\"  z, 2"), (V{"x, y", "2"}));
    EXPECT_EQ(common::splitIniLine("a\tb,c"), (V{"ab", "c"}));
    EXPECT_EQ(common::splitIniLine(""), (V{""}));
    EXPECT_EQ(common::splitIniLine("a,"), (V{"a", ""}));
}

} // namespace
