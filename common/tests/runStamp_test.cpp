#include "common/runStamp.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/files.hpp"

namespace {

constexpr std::string_view Version = "PELLAM32 Ver.4.5 (Mar 23, 2003) ";

class RunStamp : public ::testing::Test {
protected:
    void TearDown() override {
        platform::setClockForTests({});
        platform::setFileInfoForTests({});
    }
    static void setClock(int year, int month, int day, int hour, int minute) {
        platform::setClockForTests([=] {
            platform::LocalTime t;
            t.year = year;
            t.month = month;
            t.day = day;
            t.hour = hour;
            t.minute = minute;
            return t;
        });
    }
};

TEST_F(RunStamp, WorkedExample) {
    setClock(2003, 7, 4, 14, 5);
    EXPECT_EQ(common::runStamp(Version),
              "<<  PELLAM32 Ver.4.5 (Mar 23, 2003)  --- Run Jly 04, 2003, at 14:05 >>");
}

struct StampCase {
    const char *label;
    int year, month, day, hour, minute;
    const char *afterRun; // the stamp after "<<  " + version + " --- Run "
};

// clang-format off
constexpr StampCase StampCases[] = {
    // label                           year  mo  dd  hh  mm  afterRun
    {"1 January, just after midnight", 2004, 1,  1,  0,  9,  "Jan 01, 2004, at 00:09 >>"},
    {"last month of the year",         2019, 12, 31, 23, 59, "Dec 31, 2019, at 23:59 >>"},
    {"leap day",                       2024, 2,  29, 12, 0,  "Feb 29, 2024, at 12:00 >>"},
};
// clang-format on

TEST_F(RunStamp, TableOfDates) {
    for (const StampCase &c : StampCases) {
        SCOPED_TRACE(c.label);
        setClock(c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(common::runStamp(Version),
                  "<<  PELLAM32 Ver.4.5 (Mar 23, 2003)  --- Run " + std::string(c.afterRun));
    }
}

struct DescriptionCase {
    const char *label;
    std::uint64_t sizeBytes;
    int year, month, day, hour, minute;
    const char *text;
};

// Kilobytes are the size divided by 1024 and rounded up, worked out by hand.
// clang-format off
constexpr DescriptionCase DescriptionCases[] = {
    // label                  bytes   year  mo  dd  hh  mm  text
    {"130,000 bytes, 00:07",  130000, 2003, 3,  23, 0,  7,  "       127KB 03-23-03 12:07"},
    {"1024 bytes, 12:30",     1024,   2003, 3,  23, 12, 30, "         1KB 03-23-03 12:30"},
    {"1025 bytes, 23:59",     1025,   2003, 3,  23, 23, 59, "         2KB 03-23-03 23:59"},
    {"one byte, 00:30",       1,      2003, 11, 2,  0,  30, "         1KB 11-02-03 12:30"},
    {"empty file, year 2000", 0,      2000, 1,  9,  9,  5,  "         0KB 01-09-00 09:05"},
};
// clang-format on

TEST_F(RunStamp, FileDescriptionTable) {
    for (const DescriptionCase &c : DescriptionCases) {
        SCOPED_TRACE(c.label);
        platform::setFileInfoForTests([&c](std::string_view) {
            platform::FileInfo info;
            info.sizeBytes = c.sizeBytes;
            info.lastWrite.year = c.year;
            info.lastWrite.month = c.month;
            info.lastWrite.day = c.day;
            info.lastWrite.hour = c.hour;
            info.lastWrite.minute = c.minute;
            return std::optional<platform::FileInfo>(info);
        });
        EXPECT_EQ(common::fileDescription("..\\data\\std.ndx"), c.text);
    }
}

// Sizes of 10^10 KB and more do not fit the 12 columns: the field widens to hold them.
TEST_F(RunStamp, LargeSizesWidenTheField) {
    std::uint64_t size = 0;
    platform::setFileInfoForTests([&size](std::string_view) {
        platform::FileInfo info;
        info.sizeBytes = size;
        info.lastWrite = {2010, 6, 15, 13, 0, 0};
        return std::optional<platform::FileInfo>(info);
    });
    size = 10240000000000; // 10^10 KB exactly
    EXPECT_EQ(common::fileDescription("big.dat"), " 10000000000KB 06-15-10 13:00");
    // 2^64 - 1 bytes are 2^54 KB rounded up; adding 1023 before dividing would wrap to 0 KB.
    size = 18446744073709551615u;
    EXPECT_EQ(common::fileDescription("big.dat"), " 18014398509481984KB 06-15-10 13:00");
}

TEST_F(RunStamp, EmptyPathGivesDashesWithoutLookup) {
    int lookups = 0;
    platform::setFileInfoForTests([&lookups](std::string_view) {
        ++lookups;
        return std::optional<platform::FileInfo>();
    });
    EXPECT_EQ(common::fileDescription(""), std::string(21, '-'));
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(common::fileDescription("missing.dat"), std::string(21, '-'));
    EXPECT_EQ(lookups, 1);
}

TEST_F(RunStamp, RealFile) {
    std::string dir = ::testing::TempDir() + "runstampXXXXXX";
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/pellam32.exe";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(2049, 'x');
    }
    const std::string text = common::fileDescription(path);
    EXPECT_EQ(text.substr(0, 12), "         3KB");
    EXPECT_EQ(text.size(), 27u);
    EXPECT_EQ(common::fileDescription(dir + "/nothing.exe"), std::string(21, '-'));
    std::remove(path.c_str());
    ::rmdir(dir.c_str());
}

} // namespace
