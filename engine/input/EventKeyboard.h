#pragma once

#include "engine/input/Event.h"

namespace engine {

// A key going down or up. Only the keys the games and hosts act on have codes; others arrive
// as KEY_NONE and are not dispatched.
class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_ESCAPE,  // Escape on a desktop
        KEY_BACK,    // the Back key of a phone
        KEY_ENTER,
        KEY_SPACE,
        KEY_F11,
    };

    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace engine
