// Large blocks on a POSIX system: an anonymous mapping, aligned to 2 MB and marked for huge
// pages where the system has them (Linux): each 2 MB written first then costs one page fault. Its
// pages are still made as they are first written, so that room reserved and never used (a
// vector's capacity) costs nothing.
#include "platform/largeArray.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

std::size_t wholePages(std::size_t bytes) {
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

} // namespace

void *allocateLarge(std::size_t bytes) noexcept {
    const std::size_t size = wholePages(bytes);
    // A huge page must start at a multiple of its size: map a page more, then give back what
    // lies before and after the aligned block.
    void *mapped = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::uintptr_t end = start + size + HugePage;
    if (end > aligned + size)
        ::munmap(reinterpret_cast<void *>(aligned + size), end - aligned - size);
    void *block = reinterpret_cast<void *>(aligned);
#if defined(MADV_HUGEPAGE)
    ::madvise(block, size, MADV_HUGEPAGE); // where transparent huge pages are on madvise
#endif
    return block;
}

void releaseLarge(void *block, std::size_t bytes) noexcept {
    if (block != nullptr) ::munmap(block, wholePages(bytes));
}

} // namespace platform
