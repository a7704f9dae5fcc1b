// Atomic files on Windows: a new file beside the target under a random name, write, flush to
// disk, then MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which puts it in
// the target's place in one step and returns only when the move is on disk. A new file takes the
// permissions its directory gives; a replaced target's own permissions are not carried over.
#include "platform/atomicFile.hpp"
#include "platform/removeOnSignal.hpp"
#include "platform/textWindows.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Longest target name kept in the temporary name, as on other systems.
constexpr std::size_t MaxNameInTemporary = 40;
constexpr int CreateAttempts = 100; // random names tried before giving up

std::vector<std::string> &pendingTemporaries() {
    static std::vector<std::string> paths;
    static const bool registered = [] {
        std::atexit([] {
            for (const std::string &path : pendingTemporaries())
                DeleteFileW(detail::wideText(path).c_str());
        });
        return true;
    }();
    (void)registered;
    return paths;
}

void forgetPending(const std::string &path) {
    auto &paths = pendingTemporaries();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

std::string randomSuffix() {
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}() ^
                                  static_cast<unsigned>(GetCurrentProcessId()) ^
                                  static_cast<unsigned>(GetTickCount())};
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string suffix;
    for (int k = 0; k < 6; ++k)
        suffix += Letters[pick(generator)];
    return suffix;
}

} // namespace

int AtomicFile::create(std::string_view target) {
    discard();
    target_ = std::string(target);
    error_ = 0;
    const std::size_t slash = target_.find_last_of("\\/");
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (slash == std::string::npos && target_.size() >= 2 && target_[1] == ':') nameStart = 2;
    const std::string_view name = std::string_view(target_).substr(nameStart);
    std::string prefix = target_.substr(0, nameStart) + ".";
    if (name.size() <= MaxNameInTemporary) prefix += std::string(name) + ".";
    prefix += "partial-";
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        const std::string candidate = prefix + randomSuffix();
        // Shared for deletion, so that a console control handler can remove it while it is open.
        const HANDLE handle = CreateFileW(detail::wideText(candidate).c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return detail::errnoOfWin32(error);
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            CloseHandle(handle);
            DeleteFileW(detail::wideText(candidate).c_str());
            return EIO;
        }
        fd_ = fd;
        temporary_ = candidate;
        pendingTemporaries().push_back(temporary_);
        signalSlot_ = removeOnSignal(temporary_);
        return 0;
    }
    return EEXIST;
}

void AtomicFile::flushBuffer() {
    std::string_view rest(buffer_);
    while (!rest.empty() && error_ == 0) {
        const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(rest.size(), 1 << 30));
        const int n = _write(fd_, rest.data(), piece);
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
}

int AtomicFile::finish() {
    if (fd_ < 0) return temporary_.empty() ? EBADF : 0;
    flushBuffer();
    if (error_ == 0 && _commit(fd_) != 0) error_ = errno;
    if (_close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    const int error = error_;
    if (error != 0) discard();
    return error;
}

int AtomicFile::replaceTarget() {
    if (fd_ >= 0 || temporary_.empty()) return EBADF;
    if (!MoveFileExW(detail::wideText(temporary_).c_str(), detail::wideText(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const int error = detail::errnoOfWin32(GetLastError());
        discard();
        return error;
    }
    forgetTemporary();
    return 0;
}

void AtomicFile::forgetTemporary() {
    keepOnSignal(signalSlot_);
    signalSlot_ = -1;
    forgetPending(temporary_);
    temporary_.clear();
}

void AtomicFile::discard() {
    if (fd_ >= 0) _close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        DeleteFileW(detail::wideText(temporary_).c_str());
        forgetTemporary();
    }
    buffer_.clear();
    error_ = 0;
}

} // namespace platform
