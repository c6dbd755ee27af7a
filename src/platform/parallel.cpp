/*
 * Splits [0, count) into near-equal consecutive parts, one per thread. Part 0 runs on the calling
 * thread and the rest on jthreads, which join when the worker vector is destroyed on return.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace tavelin {

void ForEachInParallel(std::size_t count, std::size_t itemsPerThread,
                       const std::function<void(std::size_t first, std::size_t last)>& work) {
    static const std::size_t kMostThreads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    // count 1000 with 300 per thread gives 3 threads and the parts [0,333), [333,666) and
    // [666,1000); a count below itemsPerThread still gets one part.
    const std::size_t threads = std::clamp<std::size_t>(count / std::max<std::size_t>(itemsPerThread, 1), 1, kMostThreads);
    const auto part = [&](std::size_t t) { work(count * t / threads, count * (t + 1) / threads); };
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(part, t);
    part(0);
}

}  // namespace tavelin
