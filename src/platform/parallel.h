// Work over a long range shared out among a few threads.
#pragma once

#include <cstddef>
#include <functional>

namespace tavelin {

// Runs work(first, last) over consecutive parts [first, last) of [0, count): one part for a
// short range, a few on their own threads for a long one; returns when all are done. `work`
// must only read what no one changes meanwhile and write what no other part writes.
void ForEachInParallel(std::size_t count, std::size_t itemsPerThread,
                       const std::function<void(std::size_t first, std::size_t last)>& work);

}  // namespace tavelin
