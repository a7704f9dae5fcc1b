#include "platform/standardIo.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace platform::detail {

bool isTerminal(int fd) noexcept {
    return ::isatty(fd) == 1;
}

long readSome(int fd, char *buffer, std::size_t size) noexcept {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) { // a descriptor left non-blocking
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        return -1;
    }
}

void writeAll(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace platform::detail
