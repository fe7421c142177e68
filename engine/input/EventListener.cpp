/*
 * Records and resets where a listener is registered; clearing leaves the old order number, which
 * the next registration overwrites.
 */
#include "engine/input/EventListener.h"

namespace engine {

void EventListener::setRegistration(Node* node, int fixedPriority, uint64_t order) {
    _registered = true;
    _node = node;
    _fixedPriority = fixedPriority;
    _registrationOrder = order;
}

void EventListener::clearRegistration() {
    _registered = false;
    _node = nullptr;
    _fixedPriority = 0;
}

}  // namespace engine
