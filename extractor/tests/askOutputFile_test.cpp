// Naming the extracted files: the name rule, the overwrite question and the names refused.
#include "extractor/askOutputFile.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/console.hpp"
#include "tests/support/tempTree.hpp"

namespace {

using extractor::askOutputFile;
using extractor::OutputFile;
using extractor::outputFileName;

TEST(OutputFileName, TheExtensionOfTheFileNamePartIsReplaced) {
    struct Case {
        const char *answer;
        const char *name;
    };
    // The cases show the extension cut at the first dot of the file-name part ("a.b.c" gives
    // "a.rad"), while dots in directory parts ("dir.v2") are kept. Blanks are trimmed around the
    // answer and around the file-name part, and both "\" and "/" separate directories.
    constexpr std::array<Case, 16> cases{{
        // answer              name
        {"mydata.txt", "mydata.rad"},
        {"mydata", "mydata.rad"},
        {"  out  ", "out.rad"},
        {" out .txt", "out.rad"},
        {"a.b.c", "a.rad"},
        {"..\\out", "..\\out.rad"},
        {".\\x", ".\\x.rad"},
        {"sub/dir.v2\\set", "sub/dir.v2\\set.rad"},
        {" ..\\res\\ out.old", "..\\res\\out.rad"},
        // no file-name part: no name, rather than a hidden file named by the extension
        {"   ", ""},
        {"", ""},
        {"/", ""},
        {"sub/", ""},
        {"..\\", ""},
        {".txt", ""},
        {" sub\\  .old", ""},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(outputFileName(c.answer, ".rad"), c.name);
    }
}

class AskOutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Entering the tree makes relative answers such as "out" or "sub/ok" resolve inside it.
        tree.enter();
        platform::consoleOpen(platform::Backend::Scripted, "test");
        platform::setScreenRows(26);
    }
    // Files left in the tree, by name.
    std::vector<std::string> filesInTree() const {
        std::vector<std::string> names;
        // Listing the directory shows any temporary file left beside the target; the names are
        // sorted so the comparison does not depend on directory order.
        for (const auto &entry : std::filesystem::directory_iterator(tree.root()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string ask(const std::vector<std::string> &protectedFiles = {}) {
        return askOutputFile("Provide name for radiation file; ext RAD assumed", ".rad",
                             protectedFiles, file);
    }

    testsupport::TempTree tree;
    OutputFile file;
};

TEST_F(AskOutputFile, ANewNameStartsTheFileWithoutAnyQuestion) {
    platform::scriptKeys("result.txt\n");
    EXPECT_EQ(ask(), "result.rad");
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(platform::screenText(),
              "Provide name for radiation file; ext RAD assumed -> result.txt\n");
    // Nothing is under the name until the file is complete.
    EXPECT_FALSE(std::filesystem::exists(tree.path("result.rad")));
    std::string message;
    file.writeLine("one");
    ASSERT_TRUE(file.commit(message)) << message;
    // Only result.rad remains after commit, so the temporary file was renamed rather than copied
    // and left behind.
    EXPECT_EQ(filesInTree(), std::vector<std::string>{"result.rad"});
}

TEST_F(AskOutputFile, OverwriteQuestionAnswers) {
    struct Case {
        const char *label;
        const char *keys;
        const char *name;
        int beeps;
    };
    constexpr std::array<Case, 5> cases{{
        // label                  keys                   name         beeps
        {"o overwrites", "out\no\n", "out.rad", 0},
        {"empty takes the default o", "out\n\n", "out.rad", 0},
        {"O in upper case", "out\n  O\n", "out.rad", 0},
        {"n asks for a new name", "out\nN\nnew\n", "new.rad", 0},
        {"x beeps and asks again", "out\nx\nn\nnew\n", "new.rad", 1},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case rewrites out.rad and reopens the console so the beep count and key script
        // start fresh.
        tree.write("out.rad", "old\r\n");
        platform::consoleOpen(platform::Backend::Scripted, "test");
        platform::scriptKeys(c.keys);
        OutputFile out;
        EXPECT_EQ(askOutputFile("Provide name", ".rad", {}, out), c.name);
        EXPECT_EQ(platform::beepCount(), c.beeps);
        EXPECT_EQ(platform::scriptKeysLeft(), 0u);
        // After discard, the first line still reads "old\r" because getline keeps the CR of the CR
        // LF line end.
        out.discard();
        // The old file stays until a complete new one replaces it.
        std::ifstream old(tree.path("out.rad"));
        std::string line;
        std::getline(old, line);
        EXPECT_EQ(line, "old\r");
    }
}

TEST_F(AskOutputFile, AfterNTheNameIsAskedAgainOnTheSameRowWithTheRowsBelowCleared) {
    tree.write("out.rad", "old\r\n");
    platform::printLine("Data extracted for:");
    // The keys of both calls are queued in order; the "x" beeps, "n" asks for a new name, and the
    // screen then holds only the heading and the prompt line, so the cursor is on row 3.
    platform::scriptKeys("out\nx\n");
    platform::scriptKeys("n\nnew\n");
    EXPECT_EQ(ask(), "new.rad");
    EXPECT_EQ(platform::screenText(), "Data extracted for:\n"
                                      "Provide name for radiation file; ext RAD assumed -> new\n");
    EXPECT_EQ(platform::cursorRow(), 3);
}

TEST_F(AskOutputFile, TheOverwriteQuestionStandsWithTheCursorOnItsDefault) {
    tree.write("out.rad", "old\r\n");
    platform::scriptKeys("out\n");
    // The Backspace is typed before the Enter that takes the default, and the question line then
    // shows the default "o" as the answer.
    platform::scriptKeys("\b"); // Backspace at the start of the answer is ignored
    platform::scriptKeys("\n");
    EXPECT_EQ(ask(), "out.rad");
    EXPECT_EQ(platform::screenText(), "Provide name for radiation file; ext RAD assumed -> out\n"
                                      "File exists: [o]verwrite or (n)ew Name--> o\n");
}

TEST_F(AskOutputFile, DataSetFilesDirectoriesAndMissingDirectoriesAreRefused) {
    tree.write("set/fixture.rad", "data\r\n");
    tree.makeDirectory("sub.rad");
    platform::scriptKeys("SET\\Fixture.txt\nsub\nnodir\\x\nok\n");
    // "SET\Fixture.txt" is refused as the protected "set/fixture.rad" despite the different case
    // and separator, and the message keeps the spelling the user typed.
    EXPECT_EQ(ask({"set/fixture.rad"}), "ok.rad");
    EXPECT_EQ(platform::screenText(),
              "Provide name for radiation file; ext RAD assumed -> SET\\Fixture.txt\n"
              "SET\\Fixture.rad is a file of the data set being read; give another name.\n"
              "Provide name for radiation file; ext RAD assumed -> sub\n"
              "sub.rad is a directory; give a file name.\n"
              "Provide name for radiation file; ext RAD assumed -> nodir\\x\n"
              "Cannot create nodir\\x.rad: No such file or directory.\n"
              "Provide name for radiation file; ext RAD assumed -> ok\n");
    std::ifstream data(tree.path("set/fixture.rad"));
    std::string line;
    std::getline(data, line);
    // The data set file is unchanged after the refused answer.
    EXPECT_EQ(line, "data\r");
}

// An empty answer, or one that is only a directory part, made the hidden file ".rad" (or "/.rad").
TEST_F(AskOutputFile, AnAnswerThatNamesNoFileIsAskedAgain) {
    tree.makeDirectory("sub");
    platform::scriptKeys("\n  \n/\nsub/\n.txt\nsub/ok\n");
    EXPECT_EQ(ask(), "sub/ok.rad");
    EXPECT_EQ(platform::screenText(),
              "Provide name for radiation file; ext RAD assumed ->\n"
              "No name was given; give a file name.\n"
              "Provide name for radiation file; ext RAD assumed ->\n"
              "No name was given; give a file name.\n"
              "Provide name for radiation file; ext RAD assumed -> /\n"
              "/ names no file; give a file name.\n"
              "Provide name for radiation file; ext RAD assumed -> sub/\n"
              "sub/ names no file; give a file name.\n"
              "Provide name for radiation file; ext RAD assumed -> .txt\n"
              ".txt names no file; give a file name.\n"
              "Provide name for radiation file; ext RAD assumed -> sub/ok\n");
    file.discard();
    // After discard, only the empty sub directory is left, so none of the refused answers created
    // a file.
    EXPECT_EQ(filesInTree(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty(tree.path("sub")));
}

TEST(AskChoice, TheFirstNonBlankCharacterChooses) {
    struct Case {
        const char *keys;
        const char *choice;
        int beeps;
    };
    // "nonsense" chooses n by its first character; "?", "1" and "2" beep once each and ask again,
    // and an empty answer takes the default "o".
    constexpr std::array<Case, 5> cases{{
        {"\n", "o", 0},
        {"  n\n", "n", 0},
        {"nonsense\n", "n", 0},
        {"?\nO\n", "o", 1},
        {"1\n2\n\n", "o", 2},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        platform::consoleOpen(platform::Backend::Scripted, "test");
        platform::scriptKeys(c.keys);
        EXPECT_EQ(extractor::askChoice("File exists: [o]verwrite or (n)ew Name", "o", "n", "o"),
                  c.choice);
        EXPECT_EQ(platform::beepCount(), c.beeps);
        // Asked again on the same row: one row of text, whatever was answered before.
        EXPECT_EQ(platform::cursorRow(), 2);
    }
}

} // namespace
