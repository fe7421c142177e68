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
        : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(pressed) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

}  // namespace engine
