// The C runtime's descriptors in binary mode (openClosedStandardDescriptors sets it): no LF to
// CR LF translation, no Ctrl-Z as the end of a file.
#include "platform/standardIo.hpp"

#include <windows.h>

#include <io.h>

#include <algorithm>

namespace platform::detail {

namespace {
constexpr std::size_t MaxPiece = 1U << 30; // [bytes] per call, within the runtime's unsigned int
}

bool isTerminal(int fd) noexcept {
    const intptr_t handle = _get_osfhandle(fd);
    DWORD mode = 0;
    return handle != -1 && GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

long readSome(int fd, char *buffer, std::size_t size) noexcept {
    const int n = _read(fd, buffer, static_cast<unsigned>(std::min(size, MaxPiece)));
    return n < 0 ? -1 : static_cast<long>(n);
}

void writeAll(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const int n =
            _write(fd, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), MaxPiece)));
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace platform::detail
