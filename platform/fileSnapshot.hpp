// A whole file read into memory, with what identified the file when it was read, so that a later
// look at its path tells whether the bytes on disk are still the ones held. Internal to the
// platform layer: recordFile.cpp reads data files through it, fileSnapshot.cpp (POSIX) and
// fileSnapshotWindows.cpp implement it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::detail {

// What identifies a file on disk: a later stamp of its path that differs in any field means that
// it has been replaced, truncated or written to.
struct FileStamp {
    std::uint64_t device = 0;   // device, or volume serial number
    std::uint64_t identity = 0; // inode, or file index
    std::uint64_t size = 0;     // [bytes]
    std::int64_t modified = 0;  // last write, in the system's finest tick
    bool operator==(const FileStamp &) const = default;
};

enum class SnapshotResult {
    Ok,
    CannotOpen, // reason says why
    CannotRead, // reason says why
    Directory,
    NotRegular, // neither a regular file nor a pipe
    Changed     // written to while it was being read
};

struct FileSnapshot {
    SnapshotResult result = SnapshotResult::CannotOpen;
    std::string reason;      // the system's words for CannotOpen and CannotRead
    std::vector<char> bytes; // the whole file
    bool regular = false;    // a regular file (a pipe, read as a stream, has no stamp)
    FileStamp stamp;         // of a regular file, as it was read
};

// Reads the file at hostPath whole, sharing it with other readers and writers.
FileSnapshot readWholeFile(const std::string &hostPath);

// The stamp of what the path names now; nullopt when it names nothing that can be looked at.
std::optional<FileStamp> stampOfPath(const std::string &hostPath);

} // namespace platform::detail
