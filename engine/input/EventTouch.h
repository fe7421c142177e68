#pragma once

#include "engine/input/Event.h"

namespace engine {

// A touch event: which phase it is in.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    explicit EventTouch(EventCode code) : Event(Type::TOUCH), _code(code) {}
    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode code) { _code = code; }

private:
    EventCode _code;
};

}  // namespace engine
