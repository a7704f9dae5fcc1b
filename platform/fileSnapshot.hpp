// A whole file read into memory, with what identified the file when it was read, so that a later
// look at its path tells whether the bytes on disk are still the ones held; or its first bytes,
// with the file kept open for reads further on. Internal to the platform layer: recordFile.cpp
// reads data files through it, fileSnapshot.cpp (POSIX) and fileSnapshotWindows.cpp implement it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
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

// A file held open for reads at offsets: a descriptor, or a handle on Windows. Closed when
// destroyed; only moved.
class OpenFile {
public:
    OpenFile() noexcept = default;
    explicit OpenFile(std::intptr_t handle) noexcept : handle_(handle) {}
    OpenFile(OpenFile &&other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    OpenFile &operator=(OpenFile &&other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile() { close(); }

    bool isOpen() const noexcept { return handle_ != -1; }
    std::intptr_t handle() const noexcept { return handle_; }

private:
    void close() noexcept; // per system
    std::intptr_t handle_ = -1;
};

// The first headBytes bytes of the file at hostPath (fewer when it is shorter), stamped as
// readWholeFile stamps, with the file left open in file for readAt. A pipe cannot be read at an
// offset: it is read whole and file stays closed. stamp.size is the whole file's size.
FileSnapshot readFileHead(const std::string &hostPath, std::size_t headBytes, OpenFile &file);

// Reads into buffer from the byte at offset until it is full or the file ends; got is the number
// of bytes read. False with the system's words in reason when a read fails.
bool readAt(const OpenFile &file, std::uint64_t offset, std::span<char> buffer, std::size_t &got,
            std::string &reason);

// The stamp of the open file now; nullopt when it cannot be looked at.
std::optional<FileStamp> stampOfFile(const OpenFile &file);

// The stamp of what the path names now; nullopt when it names nothing that can be looked at.
std::optional<FileStamp> stampOfPath(const std::string &hostPath);

} // namespace platform::detail
