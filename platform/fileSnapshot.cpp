// Whole-file reads on a POSIX system.
#include "platform/fileSnapshot.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::detail {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads the whole of fd into bytes, straight into its room (sized by the caller to the file's
// size and a byte more, so that the read that finds the end needs no more), growing it when the
// file turns out longer; false with errno kept when a read fails.
bool readAll(int fd, std::vector<char> &bytes) {
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(std::max<std::size_t>(65536, 2 * bytes.size()));
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0) {
            bytes.resize(used);
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        used += static_cast<std::size_t>(got);
    }
}

// Reads into buffer from the byte at offset until it is full or the file ends; false with errno
// kept when a read fails.
bool readAtOffset(int fd, std::uint64_t offset, std::span<char> buffer, std::size_t &got) {
    got = 0;
    while (got < buffer.size()) {
        const ssize_t n =
            ::pread(fd, buffer.data() + got, buffer.size() - got, static_cast<off_t>(offset + got));
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

FileStamp stampOf(const struct stat &info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

FileSnapshot failed(SnapshotResult result, int error) {
    FileSnapshot snapshot;
    snapshot.result = result;
    snapshot.reason = std::strerror(error);
    return snapshot;
}

// Opens the file at hostPath and looks at what it is: result Ok for a regular file or a pipe,
// with regular and the stamp before any read in info.
FileSnapshot openChecked(const std::string &hostPath, Descriptor &file, struct stat &info) {
    file.fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return failed(SnapshotResult::CannotOpen, errno);
    if (::fstat(file.fd, &info) != 0) return failed(SnapshotResult::CannotRead, errno);
    FileSnapshot snapshot;
    if (S_ISDIR(info.st_mode)) {
        snapshot.result = SnapshotResult::Directory;
        return snapshot;
    }
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        snapshot.result = SnapshotResult::NotRegular;
        return snapshot;
    }
    snapshot.regular = S_ISREG(info.st_mode);
    snapshot.result = SnapshotResult::Ok;
    return snapshot;
}

// A regular file is stamped before and after the read; a write or truncation in between would
// leave bytes that are neither the old file nor the new one. wholeRead: the bytes must then be
// the whole file.
void stampAfterRead(int fd, const struct stat &before, bool wholeRead, FileSnapshot &snapshot) {
    struct stat after {};
    if (::fstat(fd, &after) != 0) {
        snapshot = failed(SnapshotResult::CannotRead, errno);
        return;
    }
    snapshot.stamp = stampOf(before);
    if (stampOf(after) != snapshot.stamp ||
        (wholeRead && snapshot.bytes.size() != static_cast<std::size_t>(after.st_size))) {
        snapshot.result = SnapshotResult::Changed;
        return;
    }
    snapshot.result = SnapshotResult::Ok;
}

} // namespace

FileSnapshot readWholeFile(const std::string &hostPath) {
    Descriptor file;
    struct stat info {};
    FileSnapshot snapshot = openChecked(hostPath, file, info);
    if (snapshot.result != SnapshotResult::Ok) return snapshot;
    if (snapshot.regular) snapshot.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    if (!readAll(file.fd, snapshot.bytes)) return failed(SnapshotResult::CannotRead, errno);
    if (snapshot.regular) stampAfterRead(file.fd, info, true, snapshot);
    return snapshot;
}

FileSnapshot readFileHead(const std::string &hostPath, std::size_t headBytes, OpenFile &open) {
    open = OpenFile{};
    Descriptor file;
    struct stat info {};
    FileSnapshot snapshot = openChecked(hostPath, file, info);
    if (snapshot.result != SnapshotResult::Ok) return snapshot;
    if (!snapshot.regular) {
        if (!readAll(file.fd, snapshot.bytes)) return failed(SnapshotResult::CannotRead, errno);
        return snapshot;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    snapshot.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(headBytes, size)));
    std::size_t got = 0;
    if (!readAtOffset(file.fd, 0, snapshot.bytes, got))
        return failed(SnapshotResult::CannotRead, errno);
    const std::size_t wanted = snapshot.bytes.size();
    snapshot.bytes.resize(got);
    stampAfterRead(file.fd, info, false, snapshot);
    // A file cut short between the look at its size and the read.
    if (snapshot.result == SnapshotResult::Ok && got != wanted)
        snapshot.result = SnapshotResult::Changed;
    if (snapshot.result == SnapshotResult::Ok) open = OpenFile(std::exchange(file.fd, -1));
    return snapshot;
}

bool readAt(const OpenFile &file, std::uint64_t offset, std::span<char> buffer, std::size_t &got,
            std::string &reason) {
    if (readAtOffset(static_cast<int>(file.handle()), offset, buffer, got)) return true;
    reason = std::strerror(errno);
    return false;
}

std::optional<FileStamp> stampOfFile(const OpenFile &file) {
    struct stat info {};
    if (::fstat(static_cast<int>(file.handle()), &info) != 0) return std::nullopt;
    return stampOf(info);
}

void OpenFile::close() noexcept {
    if (handle_ != -1) ::close(static_cast<int>(handle_));
    handle_ = -1;
}

std::optional<FileStamp> stampOfPath(const std::string &hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) return std::nullopt;
    return stampOf(info);
}

} // namespace platform::detail
