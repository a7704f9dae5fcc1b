// Runs a task for every index 0..count-1 on up to `threads` threads (the calling thread among
// them), each thread taking the next index not yet taken. The task must only touch the data of
// its own index.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace decaybuild {

inline constexpr unsigned MaxBuildThreads = 16;

template <typename Task> void forEachInParallel(std::size_t count, unsigned threads, Task task) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            task(i);
    };
    const unsigned workers = std::max(1u, std::min(threads, MaxBuildThreads));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < workers; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
}

} // namespace decaybuild
