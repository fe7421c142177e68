#include "framework/scene/GameObjectArena.h"

#include <new>

namespace {

constexpr std::size_t CLASS_COUNT = GameObjectArena::LARGEST_SLOT / GameObjectArena::SLOT_ALIGNMENT;
constexpr std::align_val_t ALIGNMENT{GameObjectArena::SLOT_ALIGNMENT};

// One size of slot: a list of freed slots (linked through their first bytes) and the part of
// the newest block not handed out yet.
struct SizeClass {
    void* freed = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

SizeClass classes[CLASS_COUNT];
std::size_t allocationCount = 0;
// The newest block; each block's first slot holds the one made before it, so all of them stay
// reachable for the life of the process.
void* newestBlock = nullptr;

std::size_t slotSize(std::size_t size) {
    const std::size_t unit = GameObjectArena::SLOT_ALIGNMENT;
    return size == 0 ? unit : (size + unit - 1) / unit * unit;
}

}  // namespace

void* GameObjectArena::allocate(std::size_t size) noexcept {
    ++allocationCount;
    const std::size_t slot = slotSize(size);
    if (PACKS && slot <= LARGEST_SLOT) {
        SizeClass& sizeClass = classes[slot / SLOT_ALIGNMENT - 1];
        if (sizeClass.freed != nullptr) {
            void* memory = sizeClass.freed;
            sizeClass.freed = *static_cast<void**>(memory);
            return memory;
        }
        if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < slot) {
            // What is left of the old block is too small for a slot of this size.
            auto* block = static_cast<char*>(::operator new(BLOCK_SIZE, ALIGNMENT, std::nothrow));
            if (block == nullptr) {
                return nullptr;
            }
            *reinterpret_cast<void**>(block) = newestBlock;
            newestBlock = block;
            sizeClass.next = block + SLOT_ALIGNMENT;
            sizeClass.end = block + BLOCK_SIZE;
        }
        void* memory = sizeClass.next;
        sizeClass.next += slot;
        return memory;
    }
    return ::operator new(slot, ALIGNMENT, std::nothrow);
}

void GameObjectArena::deallocate(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    const std::size_t slot = slotSize(size);
    if (PACKS && slot <= LARGEST_SLOT) {
        SizeClass& sizeClass = classes[slot / SLOT_ALIGNMENT - 1];
        *static_cast<void**>(memory) = sizeClass.freed;
        sizeClass.freed = memory;
        return;
    }
    ::operator delete(memory, ALIGNMENT);
}

std::size_t GameObjectArena::allocations() noexcept {
    return allocationCount;
}
