#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"

namespace engine {

class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches to one-by-one listeners, keys to keyboard listeners and named notices to
// custom listeners, each kind in this order: fixed priorities below zero
// (ascending), then scene-graph listeners from the node drawn on top to the one drawn first,
// then fixed priorities above zero (ascending); equal places keep registration order.
// Listeners are retained while registered. Visibility is not looked at (a listener decides in
// onTouchBegan whether a hidden node takes touches); paused and not-running nodes are skipped,
// except that the end or cancel of a touch a listener claimed still reaches it on a paused node;
// the end of a claimed touch always clears the claim. A cancel goes to onTouchCancelled, or to
// onTouchEnded when a listener has no cancel callback.
// Registering and removing listeners from inside a callback are safe; a listener removed during
// a dispatch is not called again by it. Dispatching allocates nothing in steady play.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Refused (false): null listener or node, a listener already registered, a listener without
    // its required callback.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Refused (false) as above, and for priority 0 (reserved for the scene graph).
    bool addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    // Removes the listeners registered with `target` (and its descendants when recursive).
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    bool hasEventListener(const EventListener* listener) const;
    std::size_t getListenerCount() const;

    // Off: nothing is dispatched.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Dispatches one phase of the given touches (each touch on its own).
    void dispatchTouchEvent(EventTouch::EventCode code, Touch* const* touches, int count);
    void dispatchTouch(EventTouch::EventCode code, Touch* touch) {
        dispatchTouchEvent(code, &touch, 1);
    }
    // A key press or release, to the keyboard listeners in touch order until one stops it.
    void dispatchKeyEvent(EventKeyboard::KeyCode keyCode, bool pressed);
    // A named notice, to the custom listeners of that name in touch order until one stops it.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
    struct Entry {
        EventListener* listener = nullptr;  // retained; null once removed
        uint64_t sortKey = 0;
    };

    void dispatchOneTouch(EventTouch& event, Touch* touch);
    // Appends the listeners of the type (custom ones only for the event's name, when given) in
    // dispatch order to _order (retained) and returns where they start.
    std::size_t buildDispatchOrder(EventListener::Type type,
                                   const std::string* eventName = nullptr);
    static void assignDrawOrder(Node* node, uint64_t& counter);
    bool addListener(EventListener* listener, Node* node, int fixedPriority);
    void compact();

    std::vector<Entry> listeners_;
    std::vector<EventListener*> order_;  // retained during a dispatch
    uint64_t registrationCounter_ = 0;
    int dispatching_ = 0;
    bool needsCompact_ = false;
    bool enabled_ = true;
};

}  // namespace engine
