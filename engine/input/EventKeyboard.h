#pragma once

#include "engine/input/Event.h"

namespace engine {

// A key went down or up. Only the keys the game answers are named; the host maps the platform's
// keys onto them (Escape on a keyboard, the back button of a phone).
class EventKeyboard : public Event {
public:
    enum class KeyCode { KEY_NONE, KEY_ESCAPE };

    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

}  // namespace engine
