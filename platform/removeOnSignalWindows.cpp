// Files to remove when Ctrl-C, Ctrl-Break, closing the console window, logging off or shutting
// down ends the program. Windows runs a console control handler on a thread of its own, so the
// handler may call anything; it removes the files and lets the next handler (the system's, which
// ends the process) go on.
#include "platform/removeOnSignal.hpp"
#include "platform/textWindows.hpp"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

struct Slot {
    bool used = false;
    std::array<char, MaxRemovedPathBytes> path{}; // NUL-terminated
};

std::mutex slotsMutex;
std::array<Slot, MaxRemovedOnSignal> slots;

BOOL WINAPI onConsoleControl(DWORD) {
    detail::removeFilesOnSignal();
    return FALSE;
}

void installHandler() noexcept {
    static std::once_flag installed;
    std::call_once(installed, [] { SetConsoleCtrlHandler(onConsoleControl, TRUE); });
}

} // namespace

int removeOnSignal(std::string_view path) noexcept {
    if (path.empty() || path.size() >= MaxRemovedPathBytes) return -1;
    installHandler();
    const std::lock_guard<std::mutex> lock(slotsMutex);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        Slot &slot = slots[k];
        if (slot.used) continue;
        std::memcpy(slot.path.data(), path.data(), path.size());
        slot.path[path.size()] = '\0';
        slot.used = true;
        return static_cast<int>(k);
    }
    return -1;
}

void keepOnSignal(int slot) noexcept {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return;
    const std::lock_guard<std::mutex> lock(slotsMutex);
    slots[static_cast<std::size_t>(slot)].used = false;
}

namespace detail {

void removeFilesOnSignal() noexcept {
    const std::lock_guard<std::mutex> lock(slotsMutex);
    for (Slot &slot : slots) {
        if (!slot.used) continue;
        DeleteFileW(wideText(slot.path.data()).c_str());
        slot.used = false;
    }
}

} // namespace detail

} // namespace platform
