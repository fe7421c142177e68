#include "engine/input/EventListener.h"

namespace engine {

void EventListener::setRegistration(Node* node, int fixedPriority, uint64_t order) {
    registered_ = true;
    node_ = node;
    fixedPriority_ = fixedPriority;
    registrationOrder_ = order;
}

void EventListener::clearRegistration() {
    registered_ = false;
    node_ = nullptr;
    fixedPriority_ = 0;
}

}  // namespace engine
