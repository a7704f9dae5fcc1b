#include "platform/recordFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.hpp"

namespace platform {

namespace {

constexpr long MaxLineLength = 100000;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string systemError(int err) {
    return std::strerror(err);
}

// Reads the whole of fd into bytes; false with errno kept when a read fails.
bool readAll(int fd, std::vector<char> &bytes) {
    bytes.clear();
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

// What identifies the file that was read: a later stat of its path that differs in any of these
// means that the bytes on disk are no longer the ones held.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const struct stat &info) {
    return {info.st_dev, info.st_ino, info.st_size, static_cast<long long>(info.st_mtim.tv_sec),
            static_cast<long>(info.st_mtim.tv_nsec)};
}

} // namespace

// The bytes of the open file, read whole when it was opened, and what the file was then.
struct RecordFile::Contents {
    std::vector<char> copy;
    std::string_view bytes;
    std::string hostPath; // the path as opened, for the change check
    bool regular = false; // a pipe has no stamp to compare
    FileStamp stamp;
};

RecordFile::RecordFile() noexcept = default;
RecordFile::RecordFile(RecordFile &&) noexcept = default;
RecordFile &RecordFile::operator=(RecordFile &&) noexcept = default;
RecordFile::~RecordFile() = default;

RecordFileStatus RecordFile::open(std::string_view path, long lineLength) {
    close();
    const std::string name(path);
    if (lineLength < 1 || lineLength > MaxLineLength) {
        return {false, "The line length " + std::to_string(lineLength) + " given for " + name +
                           " is outside 1 to " + std::to_string(MaxLineLength) + "."};
    }

    const std::string host = hostPath(path);
    Descriptor file;
    file.fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return {false, "Cannot open " + name + ": " + systemError(errno) + "."};
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        return {false, "Cannot read " + name + ": " + systemError(errno) + "."};
    }
    if (S_ISDIR(info.st_mode)) return {false, name + " is a directory, not a data file."};
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        return {false, name + " is not a regular file."};
    }

    // The whole file is read now: records are views into this copy, which nothing done to the
    // file later can change. A regular file is stamped before and after the read; a write or
    // truncation in between would leave a copy that is neither the old file nor the new one.
    auto contents = std::make_unique<Contents>();
    contents->hostPath = host;
    contents->regular = S_ISREG(info.st_mode);
    if (contents->regular) contents->copy.reserve(static_cast<std::size_t>(info.st_size));
    if (!readAll(file.fd, contents->copy)) {
        return {false, "Cannot read " + name + ": " + systemError(errno) + "."};
    }
    if (contents->regular) {
        struct stat after {};
        if (::fstat(file.fd, &after) != 0) {
            return {false, "Cannot read " + name + ": " + systemError(errno) + "."};
        }
        contents->stamp = stampOf(info);
        if (stampOf(after) != contents->stamp ||
            contents->copy.size() != static_cast<std::size_t>(after.st_size)) {
            return {false, name + " changed while it was being read."};
        }
    }
    contents->bytes = std::string_view(contents->copy.data(), contents->copy.size());

    // Line 1 must hold L characters and no line end; the line end after it decides the stride.
    // A file of one line without a line end, or an empty file, is taken as CR LF.
    const std::string_view bytes = contents->bytes;
    const auto L = static_cast<std::size_t>(lineLength);
    const std::size_t firstEnd = std::min(bytes.find_first_of("\r\n"), bytes.size());
    if (!bytes.empty() && firstEnd != L) {
        return {false, "Lines of " + name + " are not " + std::to_string(lineLength) +
                           " characters long (line 1 has " + std::to_string(firstEnd) + ")."};
    }
    std::size_t stride = L + 2;
    if (bytes.size() > L && bytes[L] == '\n') {
        stride = L + 1;
    } else if (bytes.size() > L + 1 && bytes[L + 1] != '\n') {
        return {false, "Line 1 of " + name + " ends in CR without LF."};
    }

    contents_ = std::move(contents);
    path_ = name;
    lineLength_ = lineLength;
    stride_ = stride;
    return {true, {}};
}

void RecordFile::close() {
    contents_.reset();
    path_.clear();
    lineLength_ = 0;
    stride_ = 0;
}

bool RecordFile::isOpen() const {
    return contents_ != nullptr;
}

bool RecordFile::changedSinceRead() const {
    if (!contents_ || !contents_->regular) return false;
    struct stat info {};
    if (::stat(contents_->hostPath.c_str(), &info) != 0) return true;
    return stampOf(info) != contents_->stamp;
}

long long RecordFile::recordCount() const {
    if (!contents_ || stride_ == 0) return 0;
    const std::size_t size = contents_->bytes.size();
    const auto L = static_cast<std::size_t>(lineLength_);
    if (size < L) return 0;
    return static_cast<long long>((size - L) / stride_ + 1);
}

bool RecordFile::read(long long n, std::string_view &record, std::string &message) const {
    record = {};
    if (!contents_) {
        message = "Record " + std::to_string(n) + " cannot be read: no data file is open.";
        return false;
    }
    const long long count = recordCount();
    if (n < 1) {
        message = "Record " + std::to_string(n) + " of " + path_ +
                  " does not exist (records count from 1).";
        return false;
    }
    if (n > count) {
        message = "Record " + std::to_string(n) + " is beyond the end of " + path_ + " (" +
                  std::to_string(count) + (count == 1 ? " record)." : " records).");
        return false;
    }
    // n <= count, so the offset and the L characters after it lie within the file.
    const std::size_t offset = static_cast<std::size_t>(n - 1) * stride_;
    const auto L = static_cast<std::size_t>(lineLength_);
    // The line end must follow the L characters (the last line may lack it, or end in CR
    // alone): a line of another length earlier in the file shifts every record after it, and
    // those bytes are no record.
    const std::string_view lineEnd = stride_ == L + 1 ? "\n" : "\r\n";
    const std::string_view found = contents_->bytes.substr(offset + L, stride_ - L);
    const bool atEnd = offset + L + found.size() == contents_->bytes.size();
    if (found != lineEnd && !(atEnd && lineEnd.substr(0, found.size()) == found)) {
        message = "Line " + std::to_string(n) + " of " + path_ + " does not end after " +
                  std::to_string(lineLength_) + " characters: it, or a line before it, has " +
                  "another length.";
        return false;
    }
    record = contents_->bytes.substr(offset, L);
    return true;
}

long RecordFile::lineLength() const {
    return lineLength_;
}

std::size_t RecordFile::stride() const {
    return stride_;
}

const std::string &RecordFile::path() const {
    return path_;
}

} // namespace platform
