// Reading a large file on several threads: how many, and a loop over
// indexes shared out among them.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// How many threads a reader of a large file uses on this machine.
inline unsigned readerThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// Calls `body(k)` for every k below `count`, on the calling thread and up to
// `threads - 1` others, in blocks of `block` indexes. `body` must not throw.
// Without threads to be had, the calling thread does all.
template <class Body>
void forEachInParallel(size_t count, unsigned threads, size_t block, Body&& body)
{
    std::atomic<size_t> next{0};
    const auto run = [&]() {
        for (size_t from = next.fetch_add(block); from < count; from = next.fetch_add(block))
            for (size_t k = from; k < std::min(count, from + block); ++k)
                body(k);
    };
    std::vector<std::thread> helpers;
    const size_t blocks = (count + block - 1) / block;
    for (size_t k = 1; k < threads && k < blocks; ++k) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break;
        }
    }
    run();
    for (std::thread& helper : helpers)
        helper.join();
}
