#pragma once

#include <functional>
#include <string>

#include "engine/input/EventCustom.h"
#include "engine/input/EventListener.h"

namespace engine {

// Receives the custom events of one name (compared exactly).
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    // Null for an empty name or no callback.
    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return _eventName; }
    void call(EventCustom* event) const { _callback(event); }

    bool checkAvailable() const override { return static_cast<bool>(_callback); }

protected:
    EventListenerCustom(std::string eventName, Callback callback)
        : EventListener(Type::CUSTOM),
          _eventName(std::move(eventName)),
          _callback(std::move(callback)) {}

private:
    std::string _eventName;
    Callback _callback;
};

}  // namespace engine
