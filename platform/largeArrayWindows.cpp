// Large blocks on Windows: committed virtual memory (large pages need a privilege that users
// lack, so the blocks are of ordinary pages).
#include "platform/largeArray.hpp"

#include <windows.h>

namespace platform {

void *allocateLarge(std::size_t bytes) noexcept {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void releaseLarge(void *block, std::size_t) noexcept {
    if (block != nullptr) VirtualFree(block, 0, MEM_RELEASE);
}

} // namespace platform
