#pragma once

// Work on independent items side by side: files to read, files to explain.
// As many threads as the machine has cores (at most eight), each taking the
// next item until none is left; the caller's thread works too.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace hexmonger::ccscript {

template <typename Work>
void ForEachIndex(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next = 0;
    const auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    const std::size_t threads =
        std::min<std::size_t>({std::max(1U, std::thread::hardware_concurrency()), count, 8});
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < threads; ++i) {
        helpers.emplace_back(run);
    }
    run();
}

}  // namespace hexmonger::ccscript
