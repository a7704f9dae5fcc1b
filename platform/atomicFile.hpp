// A file that appears under its name only when complete. Its bytes go to a temporary file beside
// the target, under a name of its own (".NAME.partial-" and six random characters, or only
// ".partial-" and six random characters when NAME is longer than 40 bytes, so that any name the
// file system accepts can be written), so that two writers into one directory, even of one
// target, never write into each other's file. Committing
// writes what is left, flushes the file to disk, renames it over the target (which keeps its
// permissions) and flushes the directory, so that after a power cut the target holds either the
// old or the new contents. Until then the target is untouched.
//
// A temporary file that is never committed goes: when the AtomicFile is discarded or destroyed,
// when the program ends through exit(), and when Ctrl-C, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE or
// SIGBUS ends it (platform/removeOnSignal.hpp). SIGXFSZ is ignored once a file has been started:
// a write past the file size limit fails with EFBIG like one on a full disk.
//
// Each step returns 0 or the errno value of what failed; the caller words the message. For use by
// one thread at a time.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(AtomicFile &&other) noexcept;
    AtomicFile &operator=(AtomicFile &&other) noexcept;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Starts the file that will be named target, a path as this system opens it (see hostPath).
    // A file started before and not committed is discarded first.
    int create(std::string_view target);
    // True from create until the file is finished or discarded.
    bool isOpen() const { return fd_ >= 0; }
    const std::string &target() const { return target_; }
    // The temporary file's path; empty when there is none.
    const std::string &temporaryPath() const { return temporary_; }

    // Adds the bytes. The first failed write is kept and returned by finish (or commit).
    void write(std::string_view bytes);

    // Writes what is left, gives the file the target's permissions (those of a new file when
    // there is no target yet), flushes it to disk and closes it. The temporary file stays, to be
    // renamed by replaceTarget; on failure it is removed.
    int finish();
    // Renames the finished temporary file over the target and flushes the directory. On failure
    // the temporary file is removed and the target is as it was.
    int replaceTarget();
    // Hands the finished temporary file over to the caller, who renames it (with others, from a
    // journal that survives the program): from now on no end of the program removes it. Returns
    // its path, or empty when the file is not finished.
    std::string releaseTemporary();
    // finish, then replaceTarget.
    int commit();
    // Closes and removes the temporary file; the target stays as it was.
    void discard();

private:
    static constexpr std::size_t FlushSize = 1 << 16; // [bytes] gathered before a write
    void flushBuffer();
    // The temporary file has been renamed or removed: no end of the program removes it now.
    void forgetTemporary();

    int fd_ = -1;
    std::string target_;
    std::string temporary_;
    std::string buffer_;
    int error_ = 0;       // errno of the first failed write
    int signalSlot_ = -1; // the temporary file's slot in removeOnSignal
};

} // namespace platform
