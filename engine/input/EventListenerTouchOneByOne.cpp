/*
 * Creates and copies touch listeners and keeps the set of touches each has claimed. The dispatcher
 * adds a touch when onTouchBegan accepts it and drops it at its end.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Room for ten claims at once without allocating; more make the vector grow.
constexpr std::size_t RESERVED_CLAIMS = 10;
}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener != nullptr) {
        listener->autorelease();
    }
    return listener;
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {
    _claimed.reserve(RESERVED_CLAIMS);
}

// Copies callbacks and settings but neither claims nor registration, so the copy can be registered
// on its own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    if (copy != nullptr) {
        copy->onTouchBegan = onTouchBegan;
        copy->onTouchMoved = onTouchMoved;
        copy->onTouchEnded = onTouchEnded;
        copy->onTouchCancelled = onTouchCancelled;
        copy->_swallowTouches = _swallowTouches;
        copy->setEnabled(isEnabled());
    }
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // Keeps addresses unique, so that one unclaim, which erases a single entry, is enough.
    if (!hasClaimed(touch)) {
        _claimed.push_back(touch);
    }
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    const auto it = std::find(_claimed.begin(), _claimed.end(), touch);
    if (it != _claimed.end()) {
        _claimed.erase(it);
    }
}

void EventListenerTouchOneByOne::clearClaims() {
    _claimed.clear();
}

}  // namespace engine
