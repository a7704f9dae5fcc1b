#include "platform/recordFile.hpp"

#include <fcntl.h>
#include <sys/mman.h>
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

} // namespace

// The bytes of the open file: a read-only mapping when the system gives one, otherwise a copy
// read into memory (empty files, pipes, file systems that cannot map).
struct RecordFile::Mapping {
    void *address = MAP_FAILED;
    std::size_t mappedBytes = 0;
    std::vector<char> copy;
    std::string_view bytes;

    Mapping() = default;
    Mapping(const Mapping &) = delete;
    Mapping &operator=(const Mapping &) = delete;
    ~Mapping() {
        if (address != MAP_FAILED) ::munmap(address, mappedBytes);
    }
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

    auto map = std::make_unique<Mapping>();
    const auto size = static_cast<std::size_t>(info.st_size);
    if (S_ISREG(info.st_mode) && size > 0) {
        void *address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
        if (address != MAP_FAILED) {
            map->address = address;
            map->mappedBytes = size;
            map->bytes = std::string_view(static_cast<const char *>(address), size);
        }
    }
    if (map->address == MAP_FAILED) {
        if (!readAll(file.fd, map->copy)) {
            return {false, "Cannot read " + name + ": " + systemError(errno) + "."};
        }
        map->bytes = std::string_view(map->copy.data(), map->copy.size());
    }

    // Line 1 must hold L characters and no line end; the line end after it decides the stride.
    // A file of one line without a line end, or an empty file, is taken as CR LF.
    const std::string_view bytes = map->bytes;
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

    map_ = std::move(map);
    path_ = name;
    lineLength_ = lineLength;
    stride_ = stride;
    return {true, {}};
}

void RecordFile::close() {
    map_.reset();
    path_.clear();
    lineLength_ = 0;
    stride_ = 0;
}

bool RecordFile::isOpen() const {
    return map_ != nullptr;
}

long long RecordFile::recordCount() const {
    if (!map_ || stride_ == 0) return 0;
    const std::size_t size = map_->bytes.size();
    const auto L = static_cast<std::size_t>(lineLength_);
    if (size < L) return 0;
    return static_cast<long long>((size - L) / stride_ + 1);
}

bool RecordFile::read(long long n, std::string_view &record, std::string &message) const {
    record = {};
    if (!map_) {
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
    const std::string_view found = map_->bytes.substr(offset + L, stride_ - L);
    const bool atEnd = offset + L + found.size() == map_->bytes.size();
    if (found != lineEnd && !(atEnd && lineEnd.substr(0, found.size()) == found)) {
        message = "Line " + std::to_string(n) + " of " + path_ + " does not end after " +
                  std::to_string(lineLength_) + " characters: it, or a line before it, has " +
                  "another length.";
        return false;
    }
    record = map_->bytes.substr(offset, L);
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
