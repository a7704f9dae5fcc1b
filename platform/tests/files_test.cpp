/*
 * Tests of the file helpers against a real temporary tree. For each test, the fixture builds
 * directories and files with mixed-case names and saves the working directory. Afterwards it
 * removes the tree, returns to the saved directory and resets the file-info and clock hooks, so a
 * replaced hook does not reach the next test. The tests check that backslashed, wrongly cased
 * paths map to the spelling on disk, that existence and same-file checks go through that mapping,
 * and that file size, write time and the local clock can be read or replaced.
 */
#include "platform/files.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// A temporary tree with mixed-case names:
//   <root>/Data/STD.NDX        (130 bytes)
//   <root>/Data/beta.dat
//   <root>/Mixed/a.txt and <root>/Mixed/A.TXT   (ambiguous without regard to case)
//   <root>/Work/               (current directory of the relative-path tests)
class Files : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place, which is why the string's own buffer is passed.
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "filesXXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        std::array<char, PATH_MAX> real{};
        // realpath resolves symbolic links, so root matches what currentDirectory reports after a
        // chdir into the tree.
        ASSERT_NE(::realpath(pattern.c_str(), real.data()), nullptr);
        root = real.data();
        for (const char *dir : {"/Data", "/Mixed", "/Work"})
            ASSERT_EQ(::mkdir((root + dir).c_str(), 0700), 0);
        // The size of 130 bytes is what FileInfoGivesSizeAndLocalWriteTime checks.
        write("/Data/STD.NDX", 130);
        write("/Data/beta.dat", 1);
        write("/Mixed/a.txt", 1);
        write("/Mixed/A.TXT", 1);
        // Several tests change directory; TearDown returns here.
        std::array<char, PATH_MAX> cwd{};
        ASSERT_NE(::getcwd(cwd.data(), cwd.size()), nullptr);
        savedDirectory = cwd.data();
    }

    // The hooks are reset with empty functions, which gives back the real file info and clock.
    // Directories are removed after their files, ending with root itself through the empty suffix;
    // failures here are not checked. A hard link made by a test is removed by that test.
    void TearDown() override {
        platform::setFileInfoForTests({});
        platform::setClockForTests({});
        EXPECT_EQ(::chdir(savedDirectory.c_str()), 0);
        for (const char *file : {"/Data/STD.NDX", "/Data/beta.dat", "/Mixed/a.txt", "/Mixed/A.TXT"})
            std::remove((root + file).c_str());
        for (const char *dir : {"/Data", "/Mixed", "/Work", ""})
            ::rmdir((root + dir).c_str());
    }

    void write(const std::string &relative, std::size_t bytes) const {
        std::ofstream out(root + relative, std::ios::binary);
        out << std::string(bytes, 'x');
    }

    // Turns every slash into a backslash, so the helpers are fed Windows-style separators.
    static std::string backslashed(std::string path) {
        for (char &c : path)
            if (c == '/') c = '\\';
        return path;
    }

    std::string root; // absolute, without symbolic links
    std::string savedDirectory;
};

// Each component is looked up in its directory without regard to case. A single match takes the
// spelling on disk, and an exact match wins over other case variants. A name matching a.txt and
// A.TXT alike stays as written, as does everything from the first missing component on. Dot
// components pass through unchanged, so ".." is not resolved.
TEST_F(Files, HostPathResolvesCaseAndSeparators) {
    struct Case {
        const char *label;
        std::string written; // below root
        std::string host;    // below root
    };
    // clang-format off
    const Case cases[] = {
        // label                           written                     host
        {"exact names are kept",           "/Data/STD.NDX",            "/Data/STD.NDX"},
        {"backslashes and wrong case",     "\\data\\std.ndx",          "/Data/STD.NDX"},
        {"dots kept",                      "/data/./../DATA/Beta.DAT", "/Data/./../Data/beta.dat"},
        {"ambiguous name kept as written", "/mixed/a.Txt",             "/Mixed/a.Txt"},
        {"existing spelling kept",         "/MIXED/A.TXT",             "/Mixed/A.TXT"},
        {"missing part kept",              "/nothere/std.ndx",         "/nothere/std.ndx"},
        {"trailing separator kept",        "\\data\\",                 "/Data/"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(platform::hostPath(root + c.written), root + c.host);
    }
    // An empty path maps to an empty path.
    EXPECT_EQ(platform::hostPath(""), "");
}

TEST_F(Files, RelativePathsFromTheCurrentDirectory) {
    ASSERT_EQ(::chdir((root + "/Work").c_str()), 0);
    EXPECT_EQ(platform::currentDirectory(), root + "/Work");
    // Relative paths stay relative while their parts are resolved. In the second path, the ini
    // directory does not exist where it points, so the rest keeps its written spelling.
    EXPECT_EQ(platform::hostPath("..\\data\\std.ndx"), "../Data/STD.NDX");
    EXPECT_EQ(platform::hostPath("..\\..\\ini\\orvane.ini"), "../../ini/orvane.ini");
    EXPECT_TRUE(platform::fileExists("..\\DATA\\Std.Ndx"));
    ASSERT_EQ(::chdir(root.c_str()), 0);
    // From root, "work" resolves to the directory spelled "Work".
    EXPECT_EQ(platform::hostPath("work"), "Work");
    EXPECT_TRUE(platform::directoryExists("work"));
}

// Each check is true only for its own kind: a file is no directory and a directory is no file.
// Missing and empty paths give false for both.
TEST_F(Files, ExistenceTests) {
    const std::string file = backslashed(root + "/data/std.ndx");
    const std::string dir = backslashed(root + "/DATA");
    EXPECT_TRUE(platform::fileExists(file));
    EXPECT_FALSE(platform::directoryExists(file));
    EXPECT_TRUE(platform::directoryExists(dir));
    EXPECT_FALSE(platform::fileExists(dir));
    EXPECT_FALSE(platform::fileExists(root + "/Data/missing.ndx"));
    EXPECT_FALSE(platform::directoryExists(root + "/Data/missing"));
    EXPECT_FALSE(platform::fileExists(""));
    EXPECT_FALSE(platform::directoryExists(""));
}

// The extractor's guard against writing over its own data files rests on this.
TEST_F(Files, SameFileUnderAnyNameAndOnlyThen) {
    // A hard link gives STD.NDX a second name in another directory, so sameFile must compare the
    // files themselves, not their paths.
    ASSERT_EQ(::link((root + "/Data/STD.NDX").c_str(), (root + "/Mixed/linked.ndx").c_str()), 0);
    ASSERT_EQ(::chdir((root + "/Work").c_str()), 0);
    struct Case {
        const char *label;
        std::string a;
        std::string b;
        bool same;
    };
    // clang-format off
    const Case cases[] = {
        // label                             a                           b                                same
        {"absolute and relative, any case",  root + "/Data/STD.NDX",     "..\\data\\std.ndx",             true},
        {"a hard link is the same file",     root + "/Data/STD.NDX",     root + "/Mixed/linked.ndx",      true},
        {"another file of the same size",    root + "/Mixed/a.txt",      root + "/Mixed/A.TXT",           false},
        {"a missing file is no file",        root + "/Data/missing.ndx", root + "/Data/missing.ndx",      false},
        {"empty paths",                      "",                         "",                              false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The false cases cover a.txt and A.TXT, two distinct one-byte files, and a missing path
        // compared with itself; neither counts as the same file.
        EXPECT_EQ(platform::sameFile(c.a, c.b), c.same);
    }
    // The link is removed here because TearDown's list does not include it.
    std::remove((root + "/Mixed/linked.ndx").c_str());
}

TEST_F(Files, ExecutablePathNamesTheRunningProgram) {
    const std::string path = platform::executablePath();
    ASSERT_FALSE(path.empty());
    // The part after the last slash is the test binary's name.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "platform_tests");
    EXPECT_TRUE(platform::fileExists(path));
}

TEST_F(Files, FileInfoGivesSizeAndLocalWriteTime) {
    // A last-write time set from a local broken-down time must come back as the same fields.
    std::tm local{};
    local.tm_year = 2003 - 1900;
    local.tm_mon = 3 - 1;
    local.tm_mday = 23;
    local.tm_hour = 0;
    local.tm_min = 7;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    // tm_isdst = -1 lets mktime decide whether daylight saving applies, so converting back gives
    // the same local fields.
    const std::time_t when = std::mktime(&local);
    ASSERT_NE(when, static_cast<std::time_t>(-1));
    // utimensat sets the access and modification times, both to the chosen time.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/Data/STD.NDX").c_str(), times, 0), 0);

    // The lowercase path checks that fileInfo also goes through the case mapping.
    const auto info = platform::fileInfo(root + "/data/std.ndx");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->sizeBytes, 130u);
    EXPECT_EQ(info->lastWrite.year, 2003);
    EXPECT_EQ(info->lastWrite.month, 3);
    EXPECT_EQ(info->lastWrite.day, 23);
    EXPECT_EQ(info->lastWrite.hour, 0);
    EXPECT_EQ(info->lastWrite.minute, 7);
    EXPECT_EQ(info->lastWrite.second, 30);

    // A directory yields no info, just as a missing file does.
    EXPECT_FALSE(platform::fileInfo(root + "/Data").has_value());
    EXPECT_FALSE(platform::fileInfo(root + "/Data/none").has_value());
}

TEST_F(Files, TestHooksReplaceAndRestore) {
    // The replacement reports the path's length as the size, so "abc" gives 3 without any file
    // existing.
    platform::setFileInfoForTests([](std::string_view path) {
        platform::FileInfo info;
        info.sizeBytes = path.size();
        return std::optional<platform::FileInfo>(info);
    });
    ASSERT_TRUE(platform::fileInfo("abc").has_value());
    EXPECT_EQ(platform::fileInfo("abc")->sizeBytes, 3u);
    platform::setFileInfoForTests({});
    // With the real function back, the relative "abc" names no file in the current directory.
    EXPECT_FALSE(platform::fileInfo("abc").has_value());

    platform::setClockForTests([] {
        platform::LocalTime t;
        t.year = 2003;
        t.month = 7;
        return t;
    });
    EXPECT_EQ(platform::localNow().year, 2003);
    platform::setClockForTests({});
    // The restored clock gives the real time, checked only by a lower bound on the year and a
    // month in 1 to 12.
    const platform::LocalTime now = platform::localNow();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

} // namespace
