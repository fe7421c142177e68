#pragma once

#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

// Receives key presses and releases, in the dispatcher's order (as touches: fixed priorities
// below zero, the scene graph from the top, fixed priorities above zero). onKeyPressed decides:
// returning true takes the key, and only the listener that took a key's press is told of its
// release. With swallowing on, a key taken is not offered to the listeners after this one.
class EventListenerKeyboard : public EventListener {
public:
    using KeyCode = EventKeyboard::KeyCode;
    using PressedCallback = std::function<bool(KeyCode, Event*)>;
    using ReleasedCallback = std::function<void(KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    PressedCallback onKeyPressed;
    ReleasedCallback onKeyReleased;

    void setSwallowKeys(bool swallow) { _swallowKeys = swallow; }
    bool isSwallowKeys() const { return _swallowKeys; }

    // Needs onKeyPressed to be registered.
    bool checkAvailable() const override { return static_cast<bool>(onKeyPressed); }

    // Keys this listener took and that have not come up. Used by the dispatcher.
    bool hasTaken(KeyCode key) const { return (_taken & bit(key)) != 0; }
    void take(KeyCode key) { _taken |= bit(key); }
    void release(KeyCode key) { _taken &= ~bit(key); }
    void clearTaken() { _taken = 0; }

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

private:
    static unsigned bit(KeyCode key) { return 1u << static_cast<unsigned>(key); }

    bool _swallowKeys = false;
    unsigned _taken = 0;  // one bit per key code
};

}  // namespace engine
