// Whole-file reads, and reads at offsets, on Windows. Data files are opened on a share that lets
// others read, write, rename and delete them meanwhile (a user may copy a new set over the old one
// while a program runs); the stamp tells afterwards whether that happened.
#include "platform/fileSnapshot.hpp"
#include "platform/textWindows.hpp"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::detail {

namespace {

struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Handle() = default;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

HANDLE openShared(const std::string &hostPath, DWORD access) {
    return CreateFileW(wideText(hostPath).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<FileStamp> stampOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
    FileStamp stamp;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.identity = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

FileSnapshot failed(SnapshotResult result, DWORD error) {
    FileSnapshot snapshot;
    snapshot.result = result;
    snapshot.reason = std::strerror(errnoOfWin32(error));
    return snapshot;
}

} // namespace

namespace {

// Opens the file at hostPath and looks at what it is: result Ok for a disk file or a pipe, with
// regular and, for a disk file, the stamp before any read in before.
FileSnapshot openChecked(const std::string &hostPath, Handle &file,
                         std::optional<FileStamp> &before) {
    FileSnapshot snapshot;
    const DWORD attributes = GetFileAttributesW(wideText(hostPath).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        snapshot.result = SnapshotResult::Directory;
        return snapshot;
    }
    file.handle = openShared(hostPath, GENERIC_READ);
    if (file.handle == INVALID_HANDLE_VALUE)
        return failed(SnapshotResult::CannotOpen, GetLastError());
    const DWORD type = GetFileType(file.handle);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) {
        snapshot.result = SnapshotResult::NotRegular;
        return snapshot;
    }
    snapshot.regular = type == FILE_TYPE_DISK;
    if (snapshot.regular) {
        before = stampOf(file.handle);
        if (!before) return failed(SnapshotResult::CannotRead, GetLastError());
    }
    snapshot.result = SnapshotResult::Ok;
    return snapshot;
}

// Reads the whole file (or pipe) into bytes, straight into its room (sized by the caller), growing
// it when the file turns out longer; false with the error kept in error.
bool readToEnd(HANDLE handle, std::vector<char> &bytes, DWORD &error) {
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(std::max<std::size_t>(65536, 2 * bytes.size()));
        const auto room =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - used, std::size_t{1} << 30));
        DWORD got = 0;
        if (!ReadFile(handle, bytes.data() + used, room, &got, nullptr)) {
            error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) break; // the writer has closed the pipe: its end
            return false;
        }
        if (got == 0) break;
        used += got;
    }
    bytes.resize(used);
    return true;
}

// Reads into buffer from the byte at offset until it is full or the file ends; false with the
// error kept in error.
bool readAtOffset(HANDLE handle, std::uint64_t offset, std::span<char> buffer, std::size_t &got,
                  DWORD &error) {
    got = 0;
    while (got < buffer.size()) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + got;
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const auto room =
            static_cast<DWORD>(std::min<std::size_t>(buffer.size() - got, std::size_t{1} << 30));
        DWORD n = 0;
        if (!ReadFile(handle, buffer.data() + got, room, &n, &at)) {
            error = GetLastError();
            if (error == ERROR_HANDLE_EOF) return true;
            return false;
        }
        if (n == 0) return true;
        got += n;
    }
    return true;
}

} // namespace

FileSnapshot readWholeFile(const std::string &hostPath) {
    Handle file;
    std::optional<FileStamp> before;
    FileSnapshot snapshot = openChecked(hostPath, file, before);
    if (snapshot.result != SnapshotResult::Ok) return snapshot;
    // Straight into the vector's room: the file's size and a byte more, so that the read that
    // finds the end needs no more.
    if (snapshot.regular) snapshot.bytes.resize(static_cast<std::size_t>(before->size) + 1);
    DWORD error = 0;
    if (!readToEnd(file.handle, snapshot.bytes, error))
        return failed(SnapshotResult::CannotRead, error);
    if (snapshot.regular) {
        const std::optional<FileStamp> after = stampOf(file.handle);
        if (!after) return failed(SnapshotResult::CannotRead, GetLastError());
        snapshot.stamp = *before;
        if (*after != *before || snapshot.bytes.size() != after->size) {
            snapshot.result = SnapshotResult::Changed;
            return snapshot;
        }
    }
    snapshot.result = SnapshotResult::Ok;
    return snapshot;
}

FileSnapshot readFileHead(const std::string &hostPath, std::size_t headBytes, OpenFile &open) {
    open = OpenFile{};
    Handle file;
    std::optional<FileStamp> before;
    FileSnapshot snapshot = openChecked(hostPath, file, before);
    if (snapshot.result != SnapshotResult::Ok) return snapshot;
    DWORD error = 0;
    if (!snapshot.regular) {
        if (!readToEnd(file.handle, snapshot.bytes, error))
            return failed(SnapshotResult::CannotRead, error);
        return snapshot;
    }
    snapshot.bytes.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(headBytes, before->size)));
    std::size_t got = 0;
    if (!readAtOffset(file.handle, 0, snapshot.bytes, got, error))
        return failed(SnapshotResult::CannotRead, error);
    const std::optional<FileStamp> after = stampOf(file.handle);
    if (!after) return failed(SnapshotResult::CannotRead, GetLastError());
    snapshot.stamp = *before;
    // Written to, or cut short, between the look at its size and the read.
    snapshot.result = *after != *before || got != snapshot.bytes.size() ? SnapshotResult::Changed
                                                                        : SnapshotResult::Ok;
    snapshot.bytes.resize(got);
    if (snapshot.result == SnapshotResult::Ok)
        open = OpenFile(
            reinterpret_cast<std::intptr_t>(std::exchange(file.handle, INVALID_HANDLE_VALUE)));
    return snapshot;
}

bool readAt(const OpenFile &file, std::uint64_t offset, std::span<char> buffer, std::size_t &got,
            std::string &reason) {
    DWORD error = 0;
    if (readAtOffset(reinterpret_cast<HANDLE>(file.handle()), offset, buffer, got, error))
        return true;
    reason = std::strerror(errnoOfWin32(error));
    return false;
}

std::optional<FileStamp> stampOfFile(const OpenFile &file) {
    return stampOf(reinterpret_cast<HANDLE>(file.handle()));
}

void OpenFile::close() noexcept {
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

std::optional<FileStamp> stampOfPath(const std::string &hostPath) {
    Handle file;
    file.handle = openShared(hostPath, 0);
    if (file.handle == INVALID_HANDLE_VALUE) return std::nullopt;
    return stampOf(file.handle);
}

} // namespace platform::detail
