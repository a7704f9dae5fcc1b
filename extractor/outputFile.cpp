// Atomic output files on a POSIX system: mkstemp beside the target, write, fsync, rename.
#include "extractor/outputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.hpp"
#include "platform/removeOnSignal.hpp"

namespace extractor {

namespace {

constexpr std::size_t FlushSize = 1 << 16; // [bytes] gathered before a write

// Temporary files not yet renamed or removed; removed at the end of the program.
std::vector<std::string> &pendingTemporaries() {
    static std::vector<std::string> paths;
    static const bool registered = [] {
        std::atexit([] {
            for (const std::string &path : pendingTemporaries())
                ::unlink(path.c_str());
        });
        return true;
    }();
    (void)registered;
    return paths;
}

void forget(const std::string &path) {
    auto &paths = pendingTemporaries();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

std::string describe(int error) {
    return std::strerror(error);
}

// The permissions of a new file: rw for all, less the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666U & ~static_cast<unsigned>(mask));
}

} // namespace

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::create(std::string_view target, std::string &message) {
    discard();
    name_ = std::string(target);
    targetPath_ = platform::hostPath(target);
    const std::size_t slash = targetPath_.rfind('/');
    const std::string directory =
        slash == std::string::npos ? "" : targetPath_.substr(0, slash + 1);
    const std::string file =
        slash == std::string::npos ? targetPath_ : targetPath_.substr(slash + 1);
    std::string pattern = directory + "." + file + ".partial-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        message = "Cannot create " + name_ + ": " + describe(errno) + ".";
        return false;
    }
    fd_ = fd;
    tempPath_ = pattern;
    pendingTemporaries().push_back(tempPath_);
    signalSlot_ = platform::removeOnSignal(tempPath_);
    buffer_.clear();
    error_ = 0;
    return true;
}

void OutputFile::writeLine(std::string_view line) {
    if (fd_ < 0) return;
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= FlushSize) flush();
}

void OutputFile::flush() {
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

bool OutputFile::commit(std::string &message) {
    if (fd_ < 0) {
        message = "The file " + name_ + " was not opened.";
        return false;
    }
    flush();
    struct stat old {};
    const mode_t mode =
        ::stat(targetPath_.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    if (error_ == 0 && ::fchmod(fd_, mode) != 0) error_ = errno;
    if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ == 0 && ::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) error_ = errno;
    if (error_ != 0) {
        message =
            "Could not write " + name_ + ": " + describe(error_) + ". The file was not written.";
        ::unlink(tempPath_.c_str());
        forgetTemporary();
        return false;
    }
    forgetTemporary();
    return true;
}

void OutputFile::forgetTemporary() {
    platform::keepOnSignal(signalSlot_);
    signalSlot_ = -1;
    forget(tempPath_);
    tempPath_.clear();
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        forgetTemporary();
    }
    buffer_.clear();
}

} // namespace extractor
