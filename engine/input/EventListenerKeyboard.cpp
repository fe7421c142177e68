/*
 * Creates an autoreleased keyboard listener without callbacks; at least one must be set before
 * registering.
 */
#include "engine/input/EventListenerKeyboard.h"

#include <new>

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener != nullptr) {
        listener->autorelease();
    }
    return listener;
}

}  // namespace engine
