// Read access by record number to a data file of equal-length text lines. Record n of a file with
// line length L starts at byte (n - 1) x (L + 2), the 2 being the CR LF line end; a file whose
// lines end in LF alone (copied through a Unix tool) is recognised when it is opened and read with
// a stride of L + 1. The whole file is read into memory when it is opened and records are views
// into that copy: a file that a user shrinks or overwrites while a program holds it open cannot
// pull bytes from under the records (a mapping of it would fault, or mix old and new pages).
// changedSinceRead() tells whether the file on disk is still the one that was read.
//
// A file that a program reads once from the first record to the last (to load a whole data set)
// can instead be opened with a window: only a window of records, moved as read() goes through
// the file, is held in memory. Every move reads the file again and checks that it is still the
// one opened; a file changed meanwhile is refused as one that changed while it was being read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct RecordFileStatus {
    bool ok = false;
    std::string message; // what went wrong, naming the file; empty when ok
};

class RecordFile {
public:
    RecordFile() noexcept; // defined where Contents is complete
    RecordFile(RecordFile &&) noexcept;
    RecordFile &operator=(RecordFile &&) noexcept;
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;
    ~RecordFile();

    enum class Hold {
        Whole, // the whole file, read at open; a record stays valid while the file is open
        Window // a window of records (a pipe is read whole); a record stays valid until the
               // next read()
    };

    // Opens the file named by path (after hostPath) with line length L (1 to 100000) and reads it
    // whole, or its first window. Fails with a message when the file cannot be opened or read, is
    // a directory, changed while it was being read, or its first line is neither L characters
    // followed by CR LF nor L characters followed by LF.
    RecordFileStatus open(std::string_view path, long lineLength, Hold hold = Hold::Whole);
    void close();
    bool isOpen() const;

    // Record n (1-based), the L characters of its line without the line end. Fails with a message
    // naming the file and the record when n < 1, the record does not lie wholly in the file
    // (the last line may lack its line end), or no line end follows its L characters (a line of
    // another length before it has shifted it); with a window, also when the file cannot be read
    // again or is no longer the one opened. Moves the window (which is no part of what the
    // object holds for its users: a read of a const file may move it).
    bool read(long long n, std::string_view &record, std::string &message) const;

    // True when the path opened no longer names the file that was read, with its size and time of
    // last modification: it has been removed, replaced, truncated or written to since. One stat
    // of the path; a pipe, read as a stream, never changes. False when no file is open.
    bool changedSinceRead() const;

    long long recordCount() const; // whole records in the file
    long lineLength() const;
    std::size_t stride() const; // L + 2 or L + 1
    const std::string &path() const;

private:
    struct Contents;
    // Reads the window from the byte at offset on; false with a message.
    bool moveWindow(std::uint64_t offset, std::string &message) const;
    std::unique_ptr<Contents> contents_;
    std::string path_;
    long lineLength_ = 0;
    std::size_t stride_ = 0;
};

} // namespace platform
