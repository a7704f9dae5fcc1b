// Run stamp and file description texts for the headers of output files.
#include "common/runStamp.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/files.hpp"

namespace common {

namespace {

constexpr std::string_view MonthNames = "JanFebMarAprMayJunJlyAugSepOctNovDec";

std::string_view monthName(int month) {
    if (month < 1 || month > 12) return "???";
    return MonthNames.substr(static_cast<std::size_t>(3 * (month - 1)), 3);
}

// The number with at least the given count of digits, leading zeros added.
std::string zeroPadded(long long number, int digits) {
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%0*lld", digits, number);
    if (length <= 0) return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

std::string runStamp(std::string_view versionText) {
    const platform::LocalTime now = platform::localNow();
    std::string stamp = "<<  ";
    stamp += versionText;
    stamp += " --- Run ";
    stamp += monthName(now.month);
    stamp += " " + zeroPadded(now.day, 2) + ", " + zeroPadded(now.year, 4);
    stamp += ", at " + zeroPadded(now.hour, 2) + ":" + zeroPadded(now.minute, 2) + " >>";
    return stamp;
}

std::string fileDescription(std::string_view path) {
    const std::string dashes(21, '-');
    if (path.empty()) return dashes;
    const std::optional<platform::FileInfo> info = platform::fileInfo(path);
    if (!info) return dashes;

    // Kilobytes rounded up, without the overflow that adding 1023 first could cause.
    const std::uint64_t kilobytes = info->sizeBytes / 1024 + (info->sizeBytes % 1024 != 0 ? 1 : 0);
    std::string size = " " + std::to_string(kilobytes) + "KB";
    if (size.size() < 12) size.insert(0, 12 - size.size(), ' ');

    const platform::LocalTime &t = info->lastWrite;
    const int hour = t.hour == 0 ? 12 : t.hour;
    const int year2 = ((t.year % 100) + 100) % 100;
    return size + " " + zeroPadded(t.month, 2) + "-" + zeroPadded(t.day, 2) + "-" +
           zeroPadded(year2, 2) + " " + zeroPadded(hour, 2) + ":" + zeroPadded(t.minute, 2);
}

} // namespace common
