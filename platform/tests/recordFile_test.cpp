#include "platform/recordFile.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/tempTree.hpp"

namespace {

using platform::RecordFile;
using testsupport::TempTree;

// Files of equal-length lines in the two line-end conventions and their damaged forms. Each row
// is opened with line length 5; count and stride are what a correct reader must find.
struct LayoutCase {
    std::string_view label;
    std::string_view bytes;
    bool opens;
    long long count;
    std::size_t stride;
};
// clang-format off
constexpr LayoutCase LayoutCases[] = {
    // label                            bytes                          opens  count stride
    {"CR LF lines",                     "aaaaa\r\nbbbbb\r\nccccc\r\n", true,  3,    7},
    {"LF lines",                        "aaaaa\nbbbbb\nccccc\n",       true,  3,    6},
    {"CR LF, last line end missing",    "aaaaa\r\nbbbbb\r\nccccc",     true,  3,    7},
    {"LF, last line end missing",       "aaaaa\nbbbbb\nccccc",         true,  3,    6},
    {"one line without a line end",     "aaaaa",                       true,  1,    7},
    {"CR LF, short tail not a record",  "aaaaa\r\nbbbbb\r\ncc",        true,  2,    7},
    {"last line ends in CR only",       "aaaaa\r",                     true,  1,    7},
    {"empty file",                      "",                            true,  0,    7},
    {"first line too long",             "aaaaaa\r\nbbbbbb\r\n",        false, 0,    0},
    {"shorter lines, LF at byte L",     "aaaa\r\nbbbb\r\n",            false, 0,    0},
    {"shorter LF lines",                "aaa\nbbb\n",                  false, 0,    0},
    {"CR not followed by LF",           "aaaaa\rbbbbb\r",              false, 0,    0},
    {"no line end, longer than a line", "aaaaabbbbbccccc",             false, 0,    0},
};
// clang-format on

TEST(RecordFileOpen, FindsTheLineEndAndCountsWholeRecords) {
    TempTree tree;
    for (const auto &row : LayoutCases) {
        SCOPED_TRACE(row.label);
        tree.write("f.dat", row.bytes);
        RecordFile file;
        const auto status = file.open(tree.path("f.dat").string(), 5);
        EXPECT_EQ(status.ok, row.opens) << status.message;
        EXPECT_EQ(file.isOpen(), row.opens);
        if (!row.opens) {
            EXPECT_NE(status.message.find(tree.path("f.dat").string()), std::string::npos)
                << status.message;
            continue;
        }
        EXPECT_TRUE(status.message.empty());
        EXPECT_EQ(file.recordCount(), row.count);
        EXPECT_EQ(file.stride(), row.stride);
        EXPECT_EQ(file.lineLength(), 5);
        // Every whole record reads back as its own line, the line end left off.
        const std::string_view letters = "abc";
        for (long long n = 1; n <= row.count; ++n) {
            std::string_view record;
            std::string message;
            ASSERT_TRUE(file.read(n, record, message)) << message;
            EXPECT_EQ(record, std::string(5, letters[static_cast<std::size_t>(n - 1)]));
        }
        std::string_view record = "stale";
        std::string message;
        EXPECT_FALSE(file.read(row.count + 1, record, message));
        EXPECT_TRUE(record.empty());
    }
}

TEST(RecordFileOpen, NamesTheLineLengthFound) {
    TempTree tree;
    tree.write("std.ndx", "abcdefgh\r\n");
    RecordFile file;
    const std::string path = tree.path("std.ndx").string();
    const auto status = file.open(path, 5);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message, "Lines of " + path + " are not 5 characters long (line 1 has 8).");
}

TEST(RecordFileOpen, RefusesWhatIsNoDataFile) {
    TempTree tree;
    tree.makeDirectory("data");
    tree.write("x.dat", "aaaaa\r\n");
    RecordFile file;

    const std::string directory = tree.path("data").string();
    auto status = file.open(directory, 5);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message, directory + " is a directory, not a data file.");

    status = file.open(tree.path("missing.dat").string(), 5);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("missing.dat"), std::string::npos) << status.message;
    EXPECT_FALSE(file.isOpen());

    for (long length : {0L, -3L, 100001L}) {
        SCOPED_TRACE(length);
        status = file.open(tree.path("x.dat").string(), length);
        EXPECT_FALSE(status.ok);
        EXPECT_NE(status.message.find("outside 1 to 100000"), std::string::npos) << status.message;
    }
    EXPECT_TRUE(file.open(tree.path("x.dat").string(), 5).ok);
}

TEST(RecordFileRead, RefusesRecordNumbersOutsideTheFile) {
    TempTree tree;
    tree.write("sample.rad", testsupport::fixedLines({"1", "2", "3", "4"}, 5));
    RecordFile file;
    const std::string path = tree.path("sample.rad").string();
    ASSERT_TRUE(file.open(path, 5).ok);

    std::string_view record;
    std::string message;
    EXPECT_FALSE(file.read(5012, record, message));
    EXPECT_EQ(message, "Record 5012 is beyond the end of " + path + " (4 records).");
    EXPECT_FALSE(file.read(0, record, message));
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_FALSE(file.read(-1, record, message));
    // Numbers whose byte offset would overflow are refused like any other.
    EXPECT_FALSE(file.read(0x7fffffffffffffffLL, record, message));
    EXPECT_TRUE(file.read(4, record, message));
    EXPECT_EQ(record, "4    ");
}

// A line of another length in the middle of a file shifts every record after it. The reader
// used to hand out the shifted bytes as records, so that the fields of every later record were
// read from the wrong columns: wrong figures and no word about it. Such a record is now refused
// and named; the records before the damaged line still read.
struct ShiftCase {
    std::string_view label;
    std::string_view bytes;
    long long lastGood; // records 1..lastGood read; lastGood + 1 is refused
};
// clang-format off
constexpr ShiftCase ShiftCases[] = {
    // label                       bytes                                   lastGood
    {"CR LF, line 2 one short",    "aaaaa\r\nbbbb\r\nccccc\r\nddddd\r\n",  1},
    {"CR LF, line 2 one long",     "aaaaa\r\nbbbbbb\r\nccccc\r\nddddd\r\n", 1},
    {"CR LF, line 3 ends in LF",   "aaaaa\r\nbbbbb\r\nccccc\nddddd\r\n",    2},
    {"LF, line 1 then a CR LF",    "aaaaa\nbbbbb\r\nccccc\nddddd\n",         1},
};
// clang-format on

TEST(RecordFileRead, LineOfAnotherLengthShiftedEveryLaterRecord) {
    TempTree tree;
    for (const ShiftCase &row : ShiftCases) {
        SCOPED_TRACE(row.label);
        tree.write("f.dat", row.bytes);
        RecordFile file;
        const std::string path = tree.path("f.dat").string();
        ASSERT_TRUE(file.open(path, 5).ok);
        std::string_view record;
        std::string message;
        for (long long n = 1; n <= row.lastGood; ++n)
            EXPECT_TRUE(file.read(n, record, message)) << message;
        EXPECT_FALSE(file.read(row.lastGood + 1, record, message));
        EXPECT_TRUE(record.empty());
        EXPECT_EQ(message, "Line " + std::to_string(row.lastGood + 1) + " of " + path +
                               " does not end after 5 characters: it, or a line before it, has "
                               "another length.");
    }
}

TEST(RecordFileRead, EmptyFileHasNoRecords) {
    TempTree tree;
    tree.write("empty.bet", "");
    RecordFile file;
    const std::string path = tree.path("empty.bet").string();
    ASSERT_TRUE(file.open(path, 9).ok);
    EXPECT_EQ(file.recordCount(), 0);
    std::string_view record;
    std::string message;
    EXPECT_FALSE(file.read(1, record, message));
    EXPECT_EQ(message, "Record 1 is beyond the end of " + path + " (0 records).");
}

// A pipe cannot be mapped: its bytes are read into memory instead.
TEST(RecordFileOpen, ReadsAPipeIntoMemory) {
    TempTree tree;
    const std::string path = tree.path("pipe.dat").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&path] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0) return;
        const std::string_view lines = "aaaaa\nbbbbb\n";
        EXPECT_EQ(::write(fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        ::close(fd);
    });
    RecordFile file;
    const auto status = file.open(path, 5);
    writer.join();
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_EQ(file.recordCount(), 2);
    std::string_view record;
    std::string message;
    ASSERT_TRUE(file.read(2, record, message));
    EXPECT_EQ(record, "bbbbb");
}

// The file used to be mapped: cut short while open, its records past the new end faulted
// (SIGBUS) and pages still mapped mixed old bytes and new. The records now stay those read at
// open, and the change is seen.
TEST(RecordFileRead, FileChangedWhileOpenKeepsTheRecordsReadAndIsSeenChanged) {
    TempTree tree;
    const std::string path = tree.path("std.rad").string();
    const std::string other = tree.path("new.rad").string();
    // Each way a user changes a file in use: cut it short, copy a smaller file over it,
    // move another file into its place, remove it.
    const std::function<void()> changes[] = {
        [&] { std::filesystem::resize_file(path, 0); },
        [&] { tree.write("std.rad", "zzzzz\r\n"); },
        [&] {
            tree.write("new.rad", "zzzzz\r\nzzzzz\r\nzzzzz\r\n");
            std::filesystem::rename(other, path);
        },
        [&] { std::filesystem::remove(path); },
    };
    for (const auto &change : changes) {
        tree.write("std.rad", "aaaaa\r\nbbbbb\r\nccccc\r\n");
        RecordFile file;
        ASSERT_TRUE(file.open(path, 5).ok);
        EXPECT_FALSE(file.changedSinceRead());
        change();
        EXPECT_TRUE(file.changedSinceRead());
        EXPECT_EQ(file.recordCount(), 3);
        std::string_view record;
        std::string message;
        ASSERT_TRUE(file.read(3, record, message)) << message;
        EXPECT_EQ(record, "ccccc");
    }
    RecordFile closed;
    EXPECT_FALSE(closed.changedSinceRead());
}

TEST(RecordFileRead, ClosedFileReadsNothing) {
    RecordFile file;
    std::string_view record;
    std::string message;
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.recordCount(), 0);
    EXPECT_FALSE(file.read(1, record, message));
    EXPECT_FALSE(message.empty());
}

TEST(RecordFileLifetime, MoveHandsOverTheOpenFileAndReopenReplacesIt) {
    TempTree tree;
    tree.write("a.dat", "aaaaa\r\nbbbbb\r\n");
    tree.write("b.dat", "xyz\nxyz\nxyz\n");
    RecordFile first;
    ASSERT_TRUE(first.open(tree.path("a.dat").string(), 5).ok);
    RecordFile second(std::move(first));
    EXPECT_TRUE(second.isOpen());
    EXPECT_EQ(second.recordCount(), 2);
    EXPECT_EQ(second.path(), tree.path("a.dat").string());

    std::string_view record;
    std::string message;
    ASSERT_TRUE(second.read(2, record, message));
    EXPECT_EQ(record, "bbbbb");

    ASSERT_TRUE(second.open(tree.path("b.dat").string(), 3).ok);
    EXPECT_EQ(second.recordCount(), 3);
    EXPECT_EQ(second.stride(), 4u);
    ASSERT_TRUE(second.read(3, record, message));
    EXPECT_EQ(record, "xyz");

    // A failed open leaves the file closed rather than half replaced.
    EXPECT_FALSE(second.open(tree.path("a.dat").string(), 4).ok);
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(second.path().empty());
}

} // namespace
