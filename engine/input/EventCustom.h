#pragma once

#include <string>
#include <utility>

#include "engine/input/Event.h"

namespace engine {

// A named notice (the engine's own, such as a new frame size, or an application's), delivered to
// the custom listeners registered for that name. The user data is the sender's; may be null.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::CUSTOM), _eventName(std::move(eventName)), _userData(userData) {}

    const std::string& getEventName() const { return _eventName; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData;
};

}  // namespace engine
