#include "platform/removeOnSignal.hpp"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

struct Slot {
    volatile std::sig_atomic_t used = 0;
    std::array<char, MaxRemovedPathBytes> path{}; // NUL-terminated
};

std::array<Slot, MaxRemovedOnSignal> slots;

constexpr std::array<int, 6> EndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGBUS};

// The handler of the plain and scripted back-ends: the files go, then the signal's default
// action ends the program as it would have.
void onEndingSignal(int signal) {
    detail::removeFilesOnSignal();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

// Installs onEndingSignal where a signal still has its default action; a handler already there
// (the terminal's, which removes the files too) or an ignored signal is left alone. SIGXFSZ with
// its default action is ignored.
void installHandlers() noexcept {
    struct sigaction fileSize {};
    if (sigaction(SIGXFSZ, nullptr, &fileSize) == 0 && fileSize.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, nullptr);
    }
    for (const int signal : EndingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

int removeOnSignal(std::string_view path) noexcept {
    if (path.empty() || path.size() >= MaxRemovedPathBytes) return -1;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        Slot &slot = slots[k];
        if (slot.used != 0) continue;
        std::memcpy(slot.path.data(), path.data(), path.size());
        slot.path[path.size()] = '\0';
        // The path is complete before a handler can see the slot in use.
        std::atomic_signal_fence(std::memory_order_release);
        slot.used = 1;
        installHandlers();
        return static_cast<int>(k);
    }
    return -1;
}

void keepOnSignal(int slot) noexcept {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return;
    slots[static_cast<std::size_t>(slot)].used = 0;
    std::atomic_signal_fence(std::memory_order_release);
}

namespace detail {

void removeFilesOnSignal() noexcept {
    for (Slot &slot : slots) {
        if (slot.used == 0) continue;
        std::atomic_signal_fence(std::memory_order_acquire);
        ::unlink(slot.path.data());
        slot.used = 0;
    }
}

} // namespace detail

} // namespace platform
