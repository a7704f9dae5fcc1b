/*
 * Keeps each test hook in a function-local static, built on its first use whatever the order of
 * static initialisation; the two setters move the caller's function into it.
 */
#include "platform/testHooks.hpp"

#include <utility>

namespace platform {

namespace detail {

std::function<LocalTime()> &clockHook() {
    static std::function<LocalTime()> hook;
    return hook;
}

std::function<std::optional<FileInfo>(std::string_view)> &fileInfoHook() {
    static std::function<std::optional<FileInfo>(std::string_view)> hook;
    return hook;
}

} // namespace detail

void setClockForTests(std::function<LocalTime()> clock) {
    detail::clockHook() = std::move(clock);
}

void setFileInfoForTests(std::function<std::optional<FileInfo>(std::string_view path)> info) {
    detail::fileInfoHook() = std::move(info);
}

} // namespace platform
