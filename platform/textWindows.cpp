/*
 * Converts text between UTF-8 and UTF-16 with the Win32 conversion calls, and maps Win32 error
 * codes to errno values. Each conversion first asks for the length it needs and then converts into
 * a buffer of exactly that size. A failed conversion gives an empty string.
 */
#include "platform/textWindows.hpp"

#include <windows.h>

#include <cerrno>

namespace platform::detail {

namespace {

// The length is passed explicitly, so no terminator is counted or written. An empty input returns
// before any call is made.
std::wstring convert(UINT codePage, DWORD flags, std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), needed);
    return wide;
}

} // namespace

std::wstring wideText(std::string_view text) {
    std::wstring wide = convert(CP_UTF8, MB_ERR_INVALID_CHARS, text);
    // With MB_ERR_INVALID_CHARS, one invalid byte makes the whole UTF-8 pass fail and give an
    // empty result. Non-empty input with an empty result is therefore the signal to retry in
    // CP_ACP.
    if (wide.empty() && !text.empty()) wide = convert(CP_ACP, 0, text);
    return wide;
}

std::string utf8Text(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

int errnoOfWin32(unsigned long error) noexcept {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    // Any code not listed becomes EIO.
    default:
        return EIO;
    }
}

} // namespace platform::detail
