#include "engine/input/EventListenerCustom.h"

#include <new>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    if (eventName.empty() || !callback) {
        return nullptr;
    }
    auto* listener = new (std::nothrow) EventListenerCustom(eventName, std::move(callback));
    if (listener != nullptr) {
        // The caller owns no reference: the listener must be registered or retained to outlive the
        // autorelease.
        listener->autorelease();
    }
    return listener;
}

EventListenerCustom::EventListenerCustom(const std::string& eventName, Callback callback)
    : EventListener(Type::CUSTOM), eventName_(eventName), callback_(std::move(callback)) {}

}  // namespace engine
