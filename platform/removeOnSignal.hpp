// Files to remove when a signal ends the program. A file in the making lives under a temporary
// name until it is complete; exit handlers remove such files at a normal end, but a program
// ended by Ctrl-C, SIGTERM, SIGHUP, SIGQUIT, a closed pipe (SIGPIPE) or a bus error (SIGBUS, a
// mapped file cut short) runs no exit handler. The paths are kept in a fixed table that a signal
// handler can read: the terminal back-end's handler empties it before it restores the terminal,
// and registering a path installs a handler of its own for those signals where they still have
// their default action (a handler already there or an ignored signal is left alone).
// Registering also ignores SIGXFSZ where it has its default action, so that a write past the
// file size limit fails with EFBIG and is reported, like a full disk, instead of ending the
// program with its temporary files left behind.
#pragma once

#include <climits>
#include <cstddef>
#include <string_view>

namespace platform {

inline constexpr std::size_t MaxRemovedOnSignal = 16;
// Any path that open() accepts (PATH_MAX counts the terminating NUL).
inline constexpr std::size_t MaxRemovedPathBytes = PATH_MAX;

// Registers the path; returns its slot, or -1 when the table is full or the path too long (the
// file is then not removed on a signal).
int removeOnSignal(std::string_view path) noexcept;

// Forgets the path of the slot (the file has been renamed or removed); -1 is ignored.
void keepOnSignal(int slot) noexcept;

namespace detail {
// Removes every registered file. Async-signal-safe: only unlink() on fixed buffers.
void removeFilesOnSignal() noexcept;
} // namespace detail

} // namespace platform
