#include "platform/recordFile.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// A file of many windows: n records of length 25 ("000001 ... " numbered), lineEnd after each.
std::string numberedLines(int n, std::string_view lineEnd) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        std::string line = std::to_string(i);
        line.insert(0, 6 - line.size(), '0');
        line.resize(25, static_cast<char>('a' + i % 26));
        text += line;
        text += lineEnd;
    }
    return text;
}

// Reading through a window gives what reading the whole file gives: each record, in any order
// (forward, back, jumps across windows), the count, the stride, and the same refusals.
TEST(RecordFileWindow, ReadsWhatTheWholeFileReads) {
    const long long order[] = {1, 2, 2600, 2521, 2522, 9999, 10000, 1, 5000, 4999, 7777, 10001, 0};
    for (std::string_view lineEnd : {std::string_view("\r\n"), std::string_view("\n")}) {
        SCOPED_TRACE(lineEnd.size() == 2 ? "CR LF" : "LF");
        TempTree tree;
        tree.write("n.dat", numberedLines(10000, lineEnd));
        RecordFile whole, window;
        ASSERT_TRUE(whole.open(tree.path("n.dat").string(), 25).ok);
        ASSERT_TRUE(window.open(tree.path("n.dat").string(), 25, RecordFile::Hold::Window).ok);
        EXPECT_EQ(window.recordCount(), 10000);
        EXPECT_EQ(window.stride(), whole.stride());
        for (long long n : order) {
            std::string_view a, b;
            std::string ma, mb;
            const bool readWhole = whole.read(n, a, ma);
            EXPECT_EQ(window.read(n, b, mb), readWhole) << n;
            EXPECT_EQ(b, a) << n;
            EXPECT_EQ(mb, ma) << n;
        }
        for (long long n = 1; n <= 10000; ++n) {
            std::string_view a, b;
            std::string message;
            ASSERT_TRUE(whole.read(n, a, message));
            ASSERT_TRUE(window.read(n, b, message)) << message;
            ASSERT_EQ(b, a) << n;
        }
    }
}

// Damage far beyond the first window is found as in the whole file: a line of another length,
// a last line without its line end, a first line longer than a window.
TEST(RecordFileWindow, RefusesDamageAsTheWholeFileDoes) {
    std::string shifted = numberedLines(6000, "\r\n");
    shifted.insert(27 * 2600, "x"); // record 2601 a character longer
    std::string unended = numberedLines(6000, "\r\n");
    unended.resize(unended.size() - 2);
    const std::string longFirst = std::string(70000, 'a') + "\r\n" + numberedLines(10, "\r\n");
    struct Case {
        const char *label;
        std::string text;
        long lineLength;
        long long records[3];
    };
    const Case cases[] = {
        {"shifted line", shifted, 25, {2600, 2601, 5000}},
        {"last line end missing", unended, 25, {5999, 6000, 6001}},
        {"first line too long", longFirst, 25, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempTree tree;
        tree.write("d.dat", c.text);
        RecordFile whole, window;
        const auto openedWhole = whole.open(tree.path("d.dat").string(), c.lineLength);
        const auto openedWindow =
            window.open(tree.path("d.dat").string(), c.lineLength, RecordFile::Hold::Window);
        ASSERT_EQ(openedWindow.ok, openedWhole.ok);
        EXPECT_EQ(openedWindow.message, openedWhole.message);
        if (!openedWhole.ok) continue;
        for (long long n : c.records) {
            std::string_view a, b;
            std::string ma, mb;
            EXPECT_EQ(window.read(n, b, mb), whole.read(n, a, ma)) << n;
            EXPECT_EQ(b, a) << n;
            EXPECT_EQ(mb, ma) << n;
        }
    }
}

// A window moved after the file was cut short or written to would mix the file read with another:
// the read is refused instead.
TEST(RecordFileWindow, RefusesToMoveOverAFileChangedSinceItWasOpened) {
    const std::function<void(const TempTree &)> changes[] = {
        [](const TempTree &tree) { std::filesystem::resize_file(tree.path("w.dat"), 27 * 3000); },
        [](const TempTree &tree) {
            std::ofstream(tree.path("w.dat"), std::ios::binary | std::ios::app) << "zzzzz\r\n";
        },
    };
    for (const auto &change : changes) {
        TempTree tree;
        tree.write("w.dat", numberedLines(10000, "\r\n"));
        RecordFile file;
        ASSERT_TRUE(file.open(tree.path("w.dat").string(), 25, RecordFile::Hold::Window).ok);
        std::string_view record;
        std::string message;
        ASSERT_TRUE(file.read(2, record, message));
        change(tree);
        ASSERT_TRUE(file.read(3, record, message)) << "within the window held";
        EXPECT_FALSE(file.read(9000, record, message));
        EXPECT_EQ(message, tree.path("w.dat").string() + " changed while it was being read.");
    }
}

// A pipe cannot be read at an offset: opened with a window, it is read whole.
TEST(RecordFileWindow, ReadsAPipeWhole) {
    TempTree tree;
    const std::string path = tree.path("pipe.dat").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const std::string lines = numberedLines(5000, "\n");
    std::thread writer([&path, &lines] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0) return;
        std::size_t done = 0;
        while (done < lines.size()) {
            const ssize_t n = ::write(fd, lines.data() + done, lines.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    });
    RecordFile file;
    const auto status = file.open(path, 25, RecordFile::Hold::Window);
    writer.join();
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_EQ(file.recordCount(), 5000);
    std::string_view record;
    std::string message;
    ASSERT_TRUE(file.read(4999, record, message)) << message;
    EXPECT_EQ(record, lines.substr(4998 * 26, 25));
}

} // namespace
