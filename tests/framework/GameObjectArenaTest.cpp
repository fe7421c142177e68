/*
 * Tests the allocator behind game objects: neighbouring slots, reuse of freed ones, alignment, and
 * separation of their bytes. The first two tests call allocate and deallocate directly, the last
 * goes through creating and destroying a GameObject. Whatever is allocated must be given back with
 * the same size. Placement and reuse are checked only when PACKS is set.
 */
#include "framework/scene/GameObjectArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "framework/scene/GameObject.h"

namespace {

std::uintptr_t address(const void* memory) {
    return reinterpret_cast<std::uintptr_t>(memory);
}

// Slots of one size follow each other in a block; the last one given back is the next handed
// out. A size no game object has, so that no freed slot of another test comes first.
TEST(GameObjectArenaTest, SlotsOfOneSizeLieTogetherAndTheLastFreedComesBackFirst) {
    if (!GameObjectArena::PACKS) {
        GTEST_SKIP() << "this build uses the global allocator";
    }
    constexpr std::size_t SIZE = 1000;
    // A request of 1000 bytes takes up a slot of 1024, which is the distance expected between
    // neighbours.
    constexpr std::size_t SLOT = 1024;
    std::vector<void*> slots;
    for (int i = 0; i < 12; ++i) {
        slots.push_back(GameObjectArena::allocate(SIZE));
        ASSERT_NE(slots.back(), nullptr);
    }
    int apart = 0;
    for (std::size_t i = 1; i < slots.size(); ++i) {
        if (address(slots[i]) == address(slots[i - 1]) + SLOT) {
            ++apart;
        }
    }
    // 12 slots make 11 steps, so 10 adjacent ones leave room for a single jump to another block.
    EXPECT_GE(apart, 10) << "one step may cross into a new block, the others are adjacent";

    GameObjectArena::deallocate(slots[3], SIZE);
    GameObjectArena::deallocate(slots[7], SIZE);
    // Slot 3 was freed before slot 7, so 7 comes back first.
    EXPECT_EQ(GameObjectArena::allocate(SIZE), slots[7]);
    EXPECT_EQ(GameObjectArena::allocate(SIZE), slots[3]);
    // Both freed slots were handed out again, so every pointer in the list is in use and is given
    // back exactly once.
    for (void* slot : slots) {
        GameObjectArena::deallocate(slot, SIZE);
    }
}

// Every slot is aligned to a cache line and holds its whole size without touching another,
// from the smallest size to those the global allocator serves.
TEST(GameObjectArenaTest, EverySlotIsAlignedAndItsBytesAreItsOwn) {
    // The sizes sit on and beside the limits, such as 63, 64, 65 and 1024, 1025. Size 0 must also
    // give an aligned pointer that is not null.
    const std::size_t sizes[] = {0, 1, 63, 64, 65, 320, 384, 1000, 1024, 1025, 5000};
    struct Slot {
        unsigned char* memory;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Slot> slots;
    for (int round = 0; round < 40; ++round) {
        for (std::size_t size : sizes) {
            auto* memory = static_cast<unsigned char*>(GameObjectArena::allocate(size));
            ASSERT_NE(memory, nullptr) << size;
            EXPECT_EQ(address(memory) % GameObjectArena::SLOT_ALIGNMENT, 0u) << size;
            // The fill is cut to one byte: slot 7 gets 7 * 37 + 1 = 260, stored as 4. As 37 is
            // odd, 256 slots in a row all get different values.
            const auto fill = static_cast<unsigned char>(slots.size() * 37 + 1);
            std::memset(memory, fill, size);
            slots.push_back({memory, size, fill});
        }
    }
    // Checked only after all 440 slots are written, so a later write that spilled into an earlier
    // slot is noticed.
    for (const Slot& slot : slots) {
        for (std::size_t i = 0; i < slot.size; ++i) {
            ASSERT_EQ(slot.memory[i], slot.fill) << "size " << slot.size << ", byte " << i;
        }
    }
    for (const Slot& slot : slots) {
        GameObjectArena::deallocate(slot.memory, slot.size);
    }
    // Giving back null must be accepted.
    GameObjectArena::deallocate(nullptr, 64);
}

class PlainObject : public GameObject {
public:
    static PlainObject* create() {
        auto* object = new (std::nothrow) PlainObject();
        if (object != nullptr && object->init()) {
            // The pool now holds the only reference, so clearing it destroys the object.
            object->autorelease();
            return object;
        }
        delete object;
        return nullptr;
    }
    void reset() override {}
};

TEST(GameObjectArenaTest, GameObjectsAreMadeThereAndTheirSlotIsReused) {
    // The counter carries over from earlier allocations, so only its difference is compared.
    const std::size_t before = GameObjectArena::allocations();
    PlainObject* first = PlainObject::create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameObjectArena::allocations(), before + 1);
    EXPECT_EQ(address(first) % GameObjectArena::SLOT_ALIGNMENT, 0u);
    // Kept for comparing addresses only; the object behind it is gone after the next line.
    const void* where = first;
    engine::AutoreleasePool::getInstance()->clear();  // the only reference: destroyed
    PlainObject* second = PlainObject::create();
    ASSERT_NE(second, nullptr);
    if (GameObjectArena::PACKS) {
        EXPECT_EQ(static_cast<const void*>(second), where) << "the freed slot comes back";
    }
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
