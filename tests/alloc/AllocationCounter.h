#pragma once

#include <cstddef>

namespace morvek_test {

// Counts calls of the global allocation functions in this process. Tests read the counter before
// and after a stretch of frames to prove that steady play allocates nothing.
struct AllocationCounter {
    static std::size_t allocations();
    static std::size_t deallocations();
};

// Number of allocations made while `fn` runs.
template <typename Fn>
std::size_t countAllocations(Fn&& fn) {
    const std::size_t before = AllocationCounter::allocations();
    fn();
    return AllocationCounter::allocations() - before;
}

}  // namespace morvek_test
