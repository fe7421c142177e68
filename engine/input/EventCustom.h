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
        : Event(Type::CUSTOM), eventName_(std::move(eventName)), userData_(userData) {}

    const std::string& getEventName() const { return eventName_; }
    void* getUserData() const { return userData_; }

private:
    std::string eventName_;
    void* userData_;
};

}  // namespace engine
