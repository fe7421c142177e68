#include "engine/input/EventListenerCustom.h"

#include <new>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    if (eventName.empty() || !callback) {
        return nullptr;
    }
    auto* listener = new (std::nothrow) EventListenerCustom(eventName, std::move(callback));
    if (listener != nullptr) {
        listener->autorelease();
    }
    return listener;
}

}  // namespace engine
