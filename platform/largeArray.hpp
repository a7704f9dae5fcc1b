// Memory for the large arrays a program fills once, at start-up, with a whole data set: allocated
// in one block of whole 2 MB pages where the system offers them. Writing a fresh 4 KB page costs a
// page fault, and on a virtual machine one costs several microseconds: the faults of the tables of
// a whole library took a third of a search's time, which one fault per 2 MB does away with.
// largeArray.cpp (POSIX) and largeArrayWindows.cpp implement it.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// Allocations of at least this many bytes go to allocateLarge, smaller ones to the heap.
inline constexpr std::size_t LargeArrayBytes = std::size_t{1} << 20;

// A block of at least bytes bytes, zeroed; nullptr when the system has no room.
void *allocateLarge(std::size_t bytes) noexcept;

// Gives back a block of allocateLarge, of the size it was asked for.
void releaseLarge(void *block, std::size_t bytes) noexcept;

template <typename T> struct LargeArrayAllocator {
    using value_type = T;

    LargeArrayAllocator() noexcept = default;
    template <typename U> LargeArrayAllocator(const LargeArrayAllocator<U> &) noexcept {}

    T *allocate(std::size_t n) {
        if (n * sizeof(T) < LargeArrayBytes) return std::allocator<T>{}.allocate(n);
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        void *block = allocateLarge(n * sizeof(T));
        if (block == nullptr) throw std::bad_alloc(); // as std::allocator runs out
        return static_cast<T *>(block);
    }
    void deallocate(T *block, std::size_t n) noexcept {
        if (n * sizeof(T) < LargeArrayBytes)
            std::allocator<T>{}.deallocate(block, n);
        else
            releaseLarge(block, n * sizeof(T));
    }

    template <typename U> bool operator==(const LargeArrayAllocator<U> &) const noexcept {
        return true;
    }
};

// A vector whose storage, once large, is such a block.
template <typename T> using LargeVector = std::vector<T, LargeArrayAllocator<T>>;

} // namespace platform
