#pragma once

namespace engine {

// The list a back end's texture cache keeps of the entries it has put into engine textures'
// back-end slots, so that whichever side goes first can cut the other loose. `Entry` has
// `owner`, `previous` and `next` fields; the cache is the owner.
template <typename Entry, typename Owner>
class TextureEntryList {
public:
    void link(Entry* entry, Owner* owner) {
        entry->owner = owner;
        entry->previous = nullptr;
        entry->next = first_;
        if (first_ != nullptr) {
            first_->previous = entry;
        }
        first_ = entry;
    }

    void unlink(Entry* entry) {
        if (entry->previous != nullptr) {
            entry->previous->next = entry->next;
        } else if (first_ == entry) {
            first_ = entry->next;
        }
        if (entry->next != nullptr) {
            entry->next->previous = entry->previous;
        }
        entry->previous = nullptr;
        entry->next = nullptr;
        entry->owner = nullptr;
    }

    // Hands every entry's back-end texture to `destroy` and leaves the entries ownerless, for a
    // cache that goes before the engine textures holding them.
    template <typename Destroy>
    void releaseAll(Destroy destroy) {
        Entry* entry = first_;
        while (entry != nullptr) {
            Entry* next = entry->next;
            destroy(*entry);
            entry->owner = nullptr;
            entry->previous = nullptr;
            entry->next = nullptr;
            entry = next;
        }
        first_ = nullptr;
    }

private:
    Entry* first_ = nullptr;
};

}  // namespace engine
