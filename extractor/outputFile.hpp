// An extracted file in the making. Its lines go to a temporary file in the target's directory,
// which is renamed over the target only when every line has been written and flushed: an
// extraction that fails or is interrupted never leaves a truncated file under the chosen name and
// never destroys the file the user chose to overwrite. Temporary files still open when the program
// ends are removed, also when a signal (Ctrl-C, SIGTERM, SIGHUP) ends it.
#pragma once

#include <string>
#include <string_view>

namespace extractor {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Starts the file that will be named target (a path as the user writes it, "\" or "/"
    // separated). False with a message when the temporary file cannot be made (no such
    // directory, no permission).
    bool create(std::string_view target, std::string &message);
    bool isOpen() const { return fd_ >= 0; }
    // The target as given to create.
    const std::string &name() const { return name_; }

    // Adds the line and a CR LF. A write error is kept and reported by commit.
    void writeLine(std::string_view line);

    // Writes what is left, flushes the file to disk and renames it over the target (taking the
    // permissions of a file it replaces). False with a message, and the temporary file removed,
    // when anything failed; the target is then as it was.
    bool commit(std::string &message);
    // Drops the temporary file; the target stays as it was.
    void discard();

private:
    void flush();
    // The temporary file has been renamed or removed: no end of the program removes it now.
    void forgetTemporary();

    int fd_ = -1;
    std::string name_;       // as given
    std::string targetPath_; // as this system opens it
    std::string tempPath_;
    std::string buffer_;
    int error_ = 0;       // errno of the first failed write
    int signalSlot_ = -1; // the temporary file's slot in platform::removeOnSignal
};

} // namespace extractor
