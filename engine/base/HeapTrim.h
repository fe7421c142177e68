#pragma once

#include <cstddef>

namespace engine {

// Hands memory the allocator holds free back to the system once large buffers have been let go.
// A decoded picture is freed as soon as a back end holds its own copy, but glibc's allocator
// returns only the top of its heap: the holes such pictures leave stay resident for the rest of
// the run. Trimming is a walk over the free lists (well under a millisecond), done only after a
// frame that let go of at least THRESHOLD_BYTES, that is on the frames that first show pictures.
// Main thread only. Elsewhere than glibc it notes and does nothing.
class HeapTrim {
public:
    static constexpr std::size_t THRESHOLD_BYTES = std::size_t{1} << 20;

    // `bytes` of large buffers were just freed.
    static void noteFreed(std::size_t bytes);
    // Trims when at least THRESHOLD_BYTES were noted since the last trim (and starts counting
    // again); true when it trimmed.
    static bool trimIfWorthIt();
    // Bytes noted since the last trim.
    static std::size_t pendingBytes();
};

}  // namespace engine
