#include "platform/recordFile.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/fileSnapshot.hpp"
#include "platform/files.hpp"

namespace platform {

namespace {

constexpr long MaxLineLength = 100000;
constexpr std::size_t WindowBytes = 65536; // or two lines, when they are longer

} // namespace

// The bytes of the open file, read whole when it was opened or a window of them, and what the
// file was then.
struct RecordFile::Contents {
    std::vector<char> copy;
    std::string_view bytes;   // copy's bytes in use
    std::uint64_t offset = 0; // of bytes[0] in the file: 0 but for a window moved on
    std::uint64_t size = 0;   // the file's size
    detail::OpenFile source;  // open for a window's moves; closed when the file is held whole
    std::size_t windowBytes = 0;
    std::string hostPath; // the path as opened, for the change check
    bool regular = false; // a pipe has no stamp to compare
    detail::FileStamp stamp;
};

RecordFile::RecordFile() noexcept = default;
RecordFile::RecordFile(RecordFile &&) noexcept = default;
RecordFile &RecordFile::operator=(RecordFile &&) noexcept = default;
RecordFile::~RecordFile() = default;

RecordFileStatus RecordFile::open(std::string_view path, long lineLength, Hold hold) {
    close();
    const std::string name(path);
    if (lineLength < 1 || lineLength > MaxLineLength) {
        return {false, "The line length " + std::to_string(lineLength) + " given for " + name +
                           " is outside 1 to " + std::to_string(MaxLineLength) + "."};
    }

    // The whole file (or its first window) is read now: records are views into this copy, which
    // nothing done to the file later can change. A window holds at least two lines, so that the
    // first line and its line end can be checked below.
    const std::string host = hostPath(path);
    const std::size_t windowBytes =
        std::max(WindowBytes, 2 * (static_cast<std::size_t>(lineLength) + 2));
    detail::OpenFile source;
    detail::FileSnapshot snapshot = hold == Hold::Window
                                        ? detail::readFileHead(host, windowBytes, source)
                                        : detail::readWholeFile(host);
    switch (snapshot.result) {
    case detail::SnapshotResult::Ok:
        break;
    case detail::SnapshotResult::CannotOpen:
        return {false, "Cannot open " + name + ": " + snapshot.reason + "."};
    case detail::SnapshotResult::CannotRead:
        return {false, "Cannot read " + name + ": " + snapshot.reason + "."};
    case detail::SnapshotResult::Directory:
        return {false, name + " is a directory, not a data file."};
    case detail::SnapshotResult::NotRegular:
        return {false, name + " is not a regular file."};
    case detail::SnapshotResult::Changed:
        return {false, name + " changed while it was being read."};
    }
    auto contents = std::make_unique<Contents>();
    contents->hostPath = host;
    contents->regular = snapshot.regular;
    contents->stamp = snapshot.stamp;
    contents->copy = std::move(snapshot.bytes);
    contents->bytes = std::string_view(contents->copy.data(), contents->copy.size());
    contents->size = source.isOpen() ? snapshot.stamp.size : contents->copy.size();
    contents->source = std::move(source);
    contents->windowBytes = windowBytes;

    // Line 1 must hold L characters and no line end; the line end after it decides the stride.
    // A file of one line without a line end, or an empty file, is taken as CR LF.
    const std::string_view bytes = contents->bytes;
    const auto L = static_cast<std::size_t>(lineLength);
    const std::size_t firstEnd = std::min(bytes.find_first_of("\r\n"), bytes.size());
    // A first line longer than the window is refused: read whole, the message gives its length.
    if (firstEnd == bytes.size() && bytes.size() < contents->size)
        return open(path, lineLength, Hold::Whole);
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
    const std::optional<detail::FileStamp> now = detail::stampOfPath(contents_->hostPath);
    return !now || *now != contents_->stamp;
}

long long RecordFile::recordCount() const {
    if (!contents_ || stride_ == 0) return 0;
    const std::uint64_t size = contents_->size;
    const auto L = static_cast<std::uint64_t>(lineLength_);
    if (size < L) return 0;
    return static_cast<long long>((size - L) / stride_ + 1);
}

bool RecordFile::moveWindow(std::uint64_t offset, std::string &message) const {
    Contents &c = *contents_;
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(c.windowBytes, c.size - offset));
    c.copy.resize(std::max(c.copy.size(), wanted));
    c.bytes = {};
    std::size_t got = 0;
    std::string reason;
    if (!detail::readAt(c.source, offset, std::span(c.copy.data(), wanted), got, reason)) {
        message = "Cannot read " + path_ + ": " + reason + ".";
        return false;
    }
    const std::optional<detail::FileStamp> now = detail::stampOfFile(c.source);
    if (got != wanted || !now || *now != c.stamp) {
        message = path_ + " changed while it was being read.";
        return false;
    }
    c.bytes = std::string_view(c.copy.data(), got);
    c.offset = offset;
    return true;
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
    const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * stride_;
    const auto L = static_cast<std::size_t>(lineLength_);
    Contents &c = *contents_;
    // The line and its line end, as far as they lie in the file, must lie in the bytes held.
    const std::uint64_t end = std::min<std::uint64_t>(offset + stride_, c.size);
    if ((offset < c.offset || end > c.offset + c.bytes.size()) && !moveWindow(offset, message))
        return false;
    const std::string_view line = c.bytes.substr(static_cast<std::size_t>(offset - c.offset));
    // The line end must follow the L characters (the last line may lack it, or end in CR
    // alone): a line of another length earlier in the file shifts every record after it, and
    // those bytes are no record.
    const std::string_view lineEnd = stride_ == L + 1 ? "\n" : "\r\n";
    const std::string_view found = line.substr(L, stride_ - L);
    const bool atEnd = offset + L + found.size() == c.size;
    if (found != lineEnd && !(atEnd && lineEnd.substr(0, found.size()) == found)) {
        message = "Line " + std::to_string(n) + " of " + path_ + " does not end after " +
                  std::to_string(lineLength_) + " characters: it, or a line before it, has " +
                  "another length.";
        return false;
    }
    record = line.substr(0, L);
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
