// Whole-file reads on a POSIX system.
#include "platform/fileSnapshot.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Reads the whole of fd into bytes; false with errno kept when a read fails.
bool readAll(int fd, std::vector<char> &bytes) {
    std::vector<char> chunk(65536);
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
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

} // namespace

FileSnapshot readWholeFile(const std::string &hostPath) {
    Descriptor file;
    file.fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return failed(SnapshotResult::CannotOpen, errno);
    struct stat info {};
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
    // A regular file is stamped before and after the read; a write or truncation in between
    // would leave a copy that is neither the old file nor the new one.
    snapshot.regular = S_ISREG(info.st_mode);
    if (snapshot.regular) snapshot.bytes.reserve(static_cast<std::size_t>(info.st_size));
    if (!readAll(file.fd, snapshot.bytes)) return failed(SnapshotResult::CannotRead, errno);
    if (snapshot.regular) {
        struct stat after {};
        if (::fstat(file.fd, &after) != 0) return failed(SnapshotResult::CannotRead, errno);
        snapshot.stamp = stampOf(info);
        if (stampOf(after) != snapshot.stamp ||
            snapshot.bytes.size() != static_cast<std::size_t>(after.st_size)) {
            snapshot.result = SnapshotResult::Changed;
            return snapshot;
        }
    }
    snapshot.result = SnapshotResult::Ok;
    return snapshot;
}

std::optional<FileStamp> stampOfPath(const std::string &hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) return std::nullopt;
    return stampOf(info);
}

} // namespace platform::detail
