/*
 * Replaces the global new and delete operators of the program it is linked into, so that heap use
 * through them can be counted. The forms of new end in allocate() and those of delete in
 * release(), which keep one counter each. Both work on the C heap, so memory from one form of new
 * can be given back through another form of delete. Direct calls of malloc are not counted.
 */
#include "alloc/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant initialisation makes both counters ready before constructors of other globals run, and
// those may already allocate.
std::atomic<std::size_t> gAllocations{0};
std::atomic<std::size_t> gDeallocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
    // Counts the request before its outcome is known, so a failed one counts too. Relaxed order is
    // enough: the increments must not get lost, but they guard no other data.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for 0 bytes, which the callers would take for a failure.
    if (size == 0) {
        size = 1;
    }
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        // Rounds up to a multiple of the alignment, as aligned_alloc asks: 100 bytes at 64 become
        // 163 / 64 * 64 = 128.
        size = (size + alignment - 1) / alignment * alignment;
        p = std::aligned_alloc(alignment, size);
    } else {
        p = std::malloc(size);
    }
    return p;
}

void release(void* p) {
    // Deleting null is legal and releases nothing, so it is not counted.
    if (p != nullptr) {
        gDeallocations.fetch_add(1, std::memory_order_relaxed);
        std::free(p);
    }
}
}  // namespace

namespace morvek_test {
std::size_t AllocationCounter::allocations() {
    return gAllocations.load();
}
std::size_t AllocationCounter::deallocations() {
    return gDeallocations.load();
}
}  // namespace morvek_test

void* operator new(std::size_t size) {
    void* p = allocate(size, alignof(std::max_align_t));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
void* operator new[](std::size_t size) {
    // Forwards instead of calling allocate() as well, so an array counts once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Passes null on instead of throwing, as the nothrow form promises.
    return allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t al) {
    void* p = allocate(size, static_cast<std::size_t>(al));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
void* operator new[](std::size_t size, std::align_val_t al) {
    return operator new(size, al);
}
// Nodes are aligned to a cache line and made with new (std::nothrow): without these the
// library's own (or a sanitizer's) would allocate what the deletes above free.
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
// free() needs no size, so the sized forms ignore it.
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
// Called when a constructor throws out of a new (std::nothrow).
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}
