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
    claimed_.reserve(RESERVED_CLAIMS);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    if (copy != nullptr) {
        copy->onTouchBegan = onTouchBegan;
        copy->onTouchMoved = onTouchMoved;
        copy->onTouchEnded = onTouchEnded;
        copy->onTouchCancelled = onTouchCancelled;
        copy->swallowTouches_ = swallowTouches_;
        copy->setEnabled(isEnabled());
    }
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    if (!hasClaimed(touch)) {
        claimed_.push_back(touch);
    }
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    const auto it = std::find(claimed_.begin(), claimed_.end(), touch);
    if (it != claimed_.end()) {
        claimed_.erase(it);
    }
}

void EventListenerTouchOneByOne::clearClaims() {
    claimed_.clear();
}

}  // namespace engine
