// Reads and writes on the standard descriptors (and pipes the tests hand over), byte for byte.
// Internal to the platform layer: standardIo.cpp (POSIX) and standardIoWindows.cpp implement it.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::detail {

// True when the descriptor is a terminal (on Windows: a console, not merely a character device
// such as NUL).
bool isTerminal(int fd) noexcept;

// Reads what is there, up to size bytes, waiting until something comes: the number of bytes, 0
// at the end of the input, -1 after a read error.
long readSome(int fd, char *buffer, std::size_t size) noexcept;

// Writes all bytes; when the descriptor takes no more (closed pipe, full disk) the rest is lost
// and the program goes on.
void writeAll(int fd, std::string_view bytes) noexcept;

} // namespace platform::detail
