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
        entry->next = _first;
        if (_first != nullptr) {
            _first->previous = entry;
        }
        _first = entry;
    }

    void unlink(Entry* entry) {
        if (entry->previous != nullptr) {
            entry->previous->next = entry->next;
        } else if (_first == entry) {
            _first = entry->next;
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
        Entry* entry = _first;
        while (entry != nullptr) {
            Entry* next = entry->next;
            destroy(*entry);
            entry->owner = nullptr;
            entry->previous = nullptr;
            entry->next = nullptr;
            entry = next;
        }
        _first = nullptr;
    }

private:
    Entry* _first = nullptr;
};

}  // namespace engine
