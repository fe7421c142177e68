#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
// Enough for the objects a busy frame creates; grows (once) if a frame needs more.
constexpr std::size_t RESERVED_OBJECTS = 1024;
}  // namespace

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects may be autoreleased from static destructors at exit.
    static AutoreleasePool* instance = new AutoreleasePool();
    return instance;
}

AutoreleasePool::AutoreleasePool() {
    objects_.reserve(RESERVED_OBJECTS);
    draining_.reserve(RESERVED_OBJECTS);
}

void AutoreleasePool::addObject(Ref* object) {
    if (object != nullptr) {
        objects_.push_back(object);
    }
}

void AutoreleasePool::clear() {
    if (clearing_) {
        return;  // a destructor drained recursively; the outer drain finishes the work
    }
    clearing_ = true;
    // Swap so that objects autoreleased by destructors land in the fresh list, not the one being
    // walked. Both vectors keep their capacity.
    draining_.swap(objects_);
    for (Ref* object : draining_) {
        object->release();
    }
    draining_.clear();
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
