// What an atomic file does the same on every system: writing into its buffer, committing (finish
// then replace the target), handing its temporary file over, destruction and moves (which only
// hand the descriptor, names, buffer and signal slot over and discard what the file left behind).
#include "platform/atomicFile.hpp"

#include <utility>

namespace platform {

void AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0 || error_ != 0) return;
    buffer_ += bytes;
    if (buffer_.size() >= FlushSize) flushBuffer();
}

int AtomicFile::commit() {
    const int error = finish();
    return error != 0 ? error : replaceTarget();
}

std::string AtomicFile::releaseTemporary() {
    if (fd_ >= 0 || temporary_.empty()) return {};
    std::string path = temporary_;
    forgetTemporary();
    return path;
}

AtomicFile::~AtomicFile() {
    discard();
}

AtomicFile::AtomicFile(AtomicFile &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)), buffer_(std::move(other.buffer_)),
      error_(std::exchange(other.error_, 0)), signalSlot_(std::exchange(other.signalSlot_, -1)) {
    other.temporary_.clear();
    other.buffer_.clear();
}

AtomicFile &AtomicFile::operator=(AtomicFile &&other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        other.temporary_.clear();
        buffer_ = std::move(other.buffer_);
        other.buffer_.clear();
        error_ = std::exchange(other.error_, 0);
        signalSlot_ = std::exchange(other.signalSlot_, -1);
    }
    return *this;
}

} // namespace platform
