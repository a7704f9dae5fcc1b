// Whole-file reads on Windows. Data files are opened on a share that lets others read, write,
// rename and delete them meanwhile (a user may copy a new set over the old one while a program
// runs); the stamp tells afterwards whether that happened.
#include "platform/fileSnapshot.hpp"
#include "platform/textWindows.hpp"

#include <windows.h>

#include <cstring>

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

FileSnapshot readWholeFile(const std::string &hostPath) {
    FileSnapshot snapshot;
    const DWORD attributes = GetFileAttributesW(wideText(hostPath).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        snapshot.result = SnapshotResult::Directory;
        return snapshot;
    }
    Handle file;
    file.handle = openShared(hostPath, GENERIC_READ);
    if (file.handle == INVALID_HANDLE_VALUE)
        return failed(SnapshotResult::CannotOpen, GetLastError());
    const DWORD type = GetFileType(file.handle);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) {
        snapshot.result = SnapshotResult::NotRegular;
        return snapshot;
    }
    snapshot.regular = type == FILE_TYPE_DISK;
    std::optional<FileStamp> before;
    if (snapshot.regular) {
        before = stampOf(file.handle);
        if (!before) return failed(SnapshotResult::CannotRead, GetLastError());
        snapshot.bytes.reserve(static_cast<std::size_t>(before->size));
    }
    std::vector<char> chunk(65536);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.handle, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) break; // the writer has closed the pipe: its end
            return failed(SnapshotResult::CannotRead, error);
        }
        if (got == 0) break;
        snapshot.bytes.insert(snapshot.bytes.end(), chunk.begin(), chunk.begin() + got);
    }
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

std::optional<FileStamp> stampOfPath(const std::string &hostPath) {
    Handle file;
    file.handle = openShared(hostPath, 0);
    if (file.handle == INVALID_HANDLE_VALUE) return std::nullopt;
    return stampOf(file.handle);
}

} // namespace platform::detail
