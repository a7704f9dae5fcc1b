// Destruction and moves of an atomic file: the same on every system, since they only hand the
// descriptor, names, buffer and signal slot over and discard what the file left behind.
#include "platform/atomicFile.hpp"

#include <utility>

namespace platform {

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
