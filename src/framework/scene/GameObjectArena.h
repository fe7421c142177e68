#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MORVEK_GAME_OBJECT_ARENA_PACKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVEK_GAME_OBJECT_ARENA_PACKS 0
#endif
#endif
#ifndef MORVEK_GAME_OBJECT_ARENA_PACKS
#define MORVEK_GAME_OBJECT_ARENA_PACKS 1
#endif

// Storage for game objects. Objects of one size are carved out of shared blocks, so the
// entities a pool walks every frame lie side by side instead of each one among its own sprites
// (a typed sprite set makes a dozen of them right after itself): a walk over thousands of gibs
// then touches a few hundred pages, not thousands. Freed slots are reused first (last freed,
// first reused); blocks are kept for the life of the process, as the pools keep their entities.
//
// Slots are aligned to a cache line, as nodes are. Like the scene graph, it is used from one
// thread only. Builds with AddressSanitizer use the global allocator instead (PACKS is false),
// so that every object keeps bounds of its own.
class GameObjectArena {
public:
    GameObjectArena() = delete;

    static constexpr bool PACKS = MORVEK_GAME_OBJECT_ARENA_PACKS != 0;
    static constexpr std::size_t SLOT_ALIGNMENT = 64;
    // Larger objects come from the global allocator.
    static constexpr std::size_t LARGEST_SLOT = 1024;
    static constexpr std::size_t BLOCK_SIZE = 32 * 1024;

    // `size` bytes aligned to SLOT_ALIGNMENT; null when no memory can be had.
    static void* allocate(std::size_t size) noexcept;
    // Gives back what allocate(size) returned (the same size); null is ignored.
    static void deallocate(void* memory, std::size_t size) noexcept;

    // How many times allocate() has been called: the allocation counters of the tests do not
    // see a slot reused from a block.
    static std::size_t allocations() noexcept;
};
