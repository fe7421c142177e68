#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The frame's pool of deferred releases. The director drains it once per frame after the update;
// tests drain it with `clear()`. Its storage is reserved in advance and reused, so a drain in
// steady play allocates nothing.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every queued object once. Objects autoreleased while the drain runs (by
    // destructors) stay queued for the next drain.
    void clear();

    bool contains(const Ref* object) const;
    std::size_t getSize() const { return objects_.size(); }
    bool isClearing() const { return clearing_; }

private:
    AutoreleasePool();

    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
    bool clearing_ = false;
};

}  // namespace engine
