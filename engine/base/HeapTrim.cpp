/*
 * Adds up freed bytes in one file-wide counter until the total reaches the threshold, then zeroes
 * it and asks glibc to trim.
 */
#include "engine/base/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
std::size_t pending = 0;
}  // namespace

void HeapTrim::noteFreed(std::size_t bytes) {
    pending += bytes;
}

bool HeapTrim::trimIfWorthIt() {
    if (pending < THRESHOLD_BYTES) {
        return false;
    }
    pending = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return true;
}

std::size_t HeapTrim::pendingBytes() {
    return pending;
}

}  // namespace engine
