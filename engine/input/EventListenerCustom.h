#pragma once

#include <functional>
#include <string>

#include "engine/input/EventListener.h"

namespace engine {

class EventCustom;

// Called for every custom event of one name, in the dispatcher's order; a listener may stop the
// event's propagation to the later ones.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    // Null for an empty name or no callback.
    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return eventName_; }
    void onEvent(EventCustom* event) const { callback_(event); }

    bool checkAvailable() const override {
        return !eventName_.empty() && static_cast<bool>(callback_);
    }

protected:
    EventListenerCustom(const std::string& eventName, Callback callback);

private:
    std::string eventName_;
    Callback callback_;
};

}  // namespace engine
