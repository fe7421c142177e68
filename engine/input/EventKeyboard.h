#pragma once

#include "engine/input/Event.h"

namespace engine {

// A key going down or coming up. Only the keys the game acts on have codes: Escape on a
// desktop keyboard and the Back key of a phone.
class EventKeyboard : public Event {
public:
    enum class KeyCode { ESCAPE, BACK };
    static constexpr int NUMBER_OF_KEY_CODES = 2;

    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    // True for a press, false for a release.
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

}  // namespace engine
