#pragma once

#include "engine/input/Event.h"

namespace engine {

// A key went down or up. Only the keys the game answers are named; the host maps the platform's
// keys onto them. Escape and Back are told apart so that a phone may one day treat its Back key
// differently; the game answers both alike.
class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_ESCAPE,  // Escape on a desktop
        KEY_BACK,    // the Back key of a phone
    };

    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

}  // namespace engine
