#pragma once

#include <algorithm>
#include <vector>

namespace Morvek {

// An ordered, non-owning list of listeners: null and duplicates are refused, removal by listener
// takes the first match, an index out of range gives false or null, and forEach tells the
// listeners from the first to the last.
template <typename Listener>
class ListenerList {
public:
    int size() const { return static_cast<int>(listeners_.size()); }
    bool contains(const Listener* listener) const { return indexOf(listener) >= 0; }
    int indexOf(const Listener* listener) const {
        if (listener == nullptr) {
            return -1;
        }
        const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
        return found == listeners_.end() ? -1 : static_cast<int>(found - listeners_.begin());
    }
    Listener* get(int index) const {
        return index >= 0 && index < size() ? listeners_[index] : nullptr;
    }
    bool add(Listener* listener) {
        if (listener == nullptr || contains(listener)) {
            return false;
        }
        listeners_.push_back(listener);
        return true;
    }
    bool remove(const Listener* listener) { return removeAt(indexOf(listener)); }
    bool removeAt(int index) {
        if (index < 0 || index >= size()) {
            return false;
        }
        listeners_.erase(listeners_.begin() + index);
        return true;
    }
    void clear() { listeners_.clear(); }

    // A listener that removes itself while being told does not make the next one miss the call.
    template <typename Call>
    void forEach(Call call) const {
        size_t i = 0;
        while (i < listeners_.size()) {
            Listener* listener = listeners_[i];
            call(listener);
            if (i < listeners_.size() && listeners_[i] == listener) {
                i++;
            }
        }
    }

private:
    std::vector<Listener*> listeners_;
};

}  // namespace Morvek
