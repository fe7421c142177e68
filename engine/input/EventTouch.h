#pragma once

#include "engine/input/Event.h"

namespace engine {

// A touch event: which phase it is in.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    explicit EventTouch(EventCode code) : Event(Type::TOUCH), code_(code) {}
    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }

private:
    EventCode code_;
};

}  // namespace engine
