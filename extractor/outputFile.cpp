// Extracted files written through platform::AtomicFile, with the messages pellam32 shows.
#include "extractor/outputFile.hpp"

#include <cstring>

#include "platform/files.hpp"

namespace extractor {

bool OutputFile::create(std::string_view target, std::string &message) {
    name_ = std::string(target);
    // A nonzero result is a system error code, turned into text by strerror.
    const int error = file_.create(platform::hostPath(target));
    if (error != 0) {
        message = "Cannot create " + name_ + ": " + std::strerror(error) + ".";
        return false;
    }
    return true;
}

void OutputFile::writeLine(std::string_view line) {
    // No error is checked here; a failed write surfaces only when finish or commit runs.
    file_.write(line);
    file_.write("\r\n");
}

bool OutputFile::finish(std::string &message) {
    if (!file_.isOpen()) {
        message = "The file " + name_ + " was not opened.";
        return false;
    }
    return reported(file_.finish(), message);
}

bool OutputFile::replaceTarget(std::string &message) {
    return reported(file_.replaceTarget(), message);
}

bool OutputFile::commit(std::string &message) {
    if (!file_.isOpen()) {
        message = "The file " + name_ + " was not opened.";
        return false;
    }
    // The rename is tried only after the flush succeeded, so a failed write never replaces the
    // target; the suffix is added to whichever step's message came back.
    if (finish(message) && replaceTarget(message)) return true;
    message += " The file was not written.";
    return false;
}

bool OutputFile::reported(int error, std::string &message) const {
    if (error == 0) return true;
    message = "Could not write " + name_ + ": " + std::strerror(error) + ".";
    return false;
}

} // namespace extractor
