// Atomic files on a POSIX system: mkostemp beside the target, write, fsync, rename, fsync of the
// directory.
#include "platform/atomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/removeOnSignal.hpp"

namespace platform {

namespace {

// Longest target name kept in the temporary name: ".NAME.partial-" and six random characters
// stay within 56 bytes, far below any file system's longest name.
constexpr std::size_t MaxNameInTemporary = 40;

// Temporary files not yet renamed or removed; removed when the program ends through exit().
std::vector<std::string> &pendingTemporaries() {
    static std::vector<std::string> paths;
    static const bool registered = [] {
        // Registered after paths was made, so run before it is destroyed.
        std::atexit([] {
            for (const std::string &path : pendingTemporaries())
                ::unlink(path.c_str());
        });
        return true;
    }();
    (void)registered;
    return paths;
}

void forgetPending(const std::string &path) {
    auto &paths = pendingTemporaries();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

// The permissions of a new file: rw for all, less the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666U & ~static_cast<unsigned>(mask));
}

// The directory part of the path, "." for a bare file name.
std::string directoryOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes a rename in the directory last through a power cut. A file system that cannot flush a
// directory leaves the rename as durable as it makes it; the file is in place either way.
void flushDirectory(const std::string &directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

int AtomicFile::create(std::string_view target) {
    discard();
    target_ = std::string(target);
    error_ = 0;
    const std::size_t slash = target_.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The target's name in the temporary one only while it is short: a temporary name longer
    // than the target's would fail on a name the file system accepts.
    const std::string_view name = std::string_view(target_).substr(nameStart);
    std::string pattern = target_.substr(0, nameStart) + ".";
    if (name.size() <= MaxNameInTemporary) pattern += std::string(name) + ".";
    pattern += "partial-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    fd_ = fd;
    temporary_ = std::move(pattern);
    pendingTemporaries().push_back(temporary_);
    signalSlot_ = removeOnSignal(temporary_);
    return 0;
}

void AtomicFile::flushBuffer() {
    std::string_view rest(buffer_);
    while (!rest.empty() && error_ == 0) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
}

int AtomicFile::finish() {
    if (fd_ < 0) return temporary_.empty() ? EBADF : 0; // finished before: nothing to do
    flushBuffer();
    struct stat old {};
    const mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    if (error_ == 0 && ::fchmod(fd_, mode) != 0) error_ = errno;
    if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    const int error = error_;
    if (error != 0) discard();
    return error;
}

int AtomicFile::replaceTarget() {
    if (fd_ >= 0 || temporary_.empty()) return EBADF; // not finished, or nothing to rename
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        discard();
        return error;
    }
    forgetTemporary();
    flushDirectory(directoryOf(target_));
    return 0;
}

void AtomicFile::forgetTemporary() {
    keepOnSignal(signalSlot_);
    signalSlot_ = -1;
    forgetPending(temporary_);
    temporary_.clear();
}

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        forgetTemporary();
    }
    buffer_.clear();
    error_ = 0;
}

} // namespace platform
