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
    _objects.reserve(RESERVED_OBJECTS);
    _draining.reserve(RESERVED_OBJECTS);
}

void AutoreleasePool::addObject(Ref* object) {
    if (object != nullptr) {
        _objects.push_back(object);
    }
}

void AutoreleasePool::clear() {
    if (_clearing) {
        return;  // a destructor drained recursively; the outer drain finishes the work
    }
    _clearing = true;
    // Swap so that objects autoreleased by destructors land in the fresh list, not the one being
    // walked. Both vectors keep their capacity.
    _draining.swap(_objects);
    for (Ref* object : _draining) {
        object->release();
    }
    _draining.clear();
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
