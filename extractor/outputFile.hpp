// An extracted file in the making (platform/atomicFile.hpp): its lines go to a temporary file
// beside the target, which is renamed over the target only when every line has been written and
// flushed to disk. An extraction that fails or is interrupted never leaves a truncated file under
// the chosen name and never destroys the file the user chose to overwrite; its temporary file goes
// when the program ends, also when a signal (Ctrl-C, SIGTERM, SIGHUP) ends it.
#pragma once

#include <string>
#include <string_view>

#include "platform/atomicFile.hpp"

namespace extractor {

class OutputFile {
public:
    // Starts the file that will be named target (a path as the user writes it, "\" or "/"
    // separated). False with a message when the temporary file cannot be made (no such
    // directory, no permission).
    bool create(std::string_view target, std::string &message);
    bool isOpen() const { return file_.isOpen(); }
    // The target as given to create.
    const std::string &name() const { return name_; }

    // Adds the line and a CR LF. A write error is kept and reported by commit.
    void writeLine(std::string_view line);

    // Writes what is left, flushes the file to disk and renames it over the target (taking the
    // permissions of a file it replaces). False with a message, and the temporary file removed,
    // when anything failed; the target is then as it was.
    bool commit(std::string &message);
    // commit in two steps, for files that appear together: finish writes what is left and
    // flushes the file to disk under its temporary name, replaceTarget renames it over the
    // target. Each is false with "Could not write NAME: REASON." and the temporary file removed
    // when it failed; the target is then as it was.
    bool finish(std::string &message);
    bool replaceTarget(std::string &message);
    // Drops the temporary file; the target stays as it was.
    void discard() { file_.discard(); }

private:
    // True for error 0; else false with the message.
    bool reported(int error, std::string &message) const;

    platform::AtomicFile file_;
    std::string name_; // as given
};

} // namespace extractor
