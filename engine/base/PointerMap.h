#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A map from object addresses to small values, for per-target bookkeeping that must be found in
// constant time (the action manager's and the scheduler's targets). Open addressing with linear
// probing; removal shifts the following run back, so there are no tombstones and lookups never
// slow down with churn. The table only grows (doubling, past half full), so once it has grown to
// what play needs, inserting and removing allocate nothing.
template <typename Value>
class PointerMap {
public:
    explicit PointerMap(std::size_t reserved = 64) { rehash(capacityFor(reserved)); }

    // The value stored for `key`, or null.
    Value* find(const void* key) {
        if (key == nullptr) {
            return nullptr;
        }
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.key == key) {
                return &slot.value;
            }
            if (slot.key == nullptr) {
                return nullptr;
            }
        }
    }
    const Value* find(const void* key) const { return const_cast<PointerMap*>(this)->find(key); }

    // Stores `value` for `key` (replacing what was there). Null keys are ignored.
    void insert(const void* key, const Value& value) {
        if (key == nullptr) {
            return;
        }
        if (Value* existing = find(key)) {
            *existing = value;
            return;
        }
        if ((size_ + 1) * 2 > slots_.size()) {
            rehash(slots_.size() * 2);
        }
        place(key, value);
        ++size_;
    }

    // Forgets `key`; false when it was not there.
    bool erase(const void* key) {
        if (key == nullptr) {
            return false;
        }
        std::size_t hole = slotOf(key);
        while (slots_[hole].key != key) {
            if (slots_[hole].key == nullptr) {
                return false;
            }
            hole = (hole + 1) & mask_;
        }
        // Shift back every entry of the run after the hole that may not stay behind it.
        for (std::size_t next = (hole + 1) & mask_; slots_[next].key != nullptr;
             next = (next + 1) & mask_) {
            const std::size_t home = slotOf(slots_[next].key);
            // Movable when its home is not in (hole, next], cyclically.
            const bool movable =
                hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
            if (movable) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
        --size_;
        return true;
    }

    void clear() {
        for (Slot& slot : slots_) {
            slot = Slot{};
        }
        size_ = 0;
    }

    std::size_t size() const { return size_; }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    static std::size_t capacityFor(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < count * 2) {
            capacity *= 2;
        }
        return capacity;
    }

    std::size_t slotOf(const void* key) const {
        // Fibonacci hashing: object addresses share their low bits, the product's high bits
        // do not.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    void place(const void* key, const Value& value) {
        std::size_t i = slotOf(key);
        while (slots_[i].key != nullptr) {
            i = (i + 1) & mask_;
        }
        slots_[i].key = key;
        slots_[i].value = value;
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (const Slot& slot : old) {
            if (slot.key != nullptr) {
                place(slot.key, slot.value);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
