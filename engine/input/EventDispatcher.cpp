/*
 * Keeps listeners in registration order and, for each touch, key or named notice, sorts the
 * matching ones into a calling order and runs their callbacks. That order is built on the shared
 * order_ stack, so a callback may dispatch again: the inner dispatch works above the outer one's
 * range and cuts the stack back before it returns. A listener is retained while listed and once
 * more while in a calling order. Removal empties its slot at once, and emptied slots are erased
 * when no dispatch is running. Touches add claims: moves and ends go only to listeners holding one
 * for that touch.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/input/EventCustom.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr std::size_t RESERVED_LISTENERS = 64;

// Sort groups: fixed below zero, scene graph, fixed above zero.
int groupOf(const EventListener* listener) {
    // The node is tested first because scene-graph listeners carry priority 0, which the line
    // below would put in group 2.
    if (listener->getAssociatedNode() != nullptr) {
        return 1;
    }
    return listener->getFixedPriority() < 0 ? 0 : 2;
}
}  // namespace

EventDispatcher::EventDispatcher() {
    listeners_.reserve(RESERVED_LISTENERS);
    order_.reserve(RESERVED_LISTENERS * 2);
}

EventDispatcher::~EventDispatcher() {
    // Gives back the reference held on each listed listener and clears its registration, so one
    // that lives on can be registered again.
    removeAllEventListeners();
}

// Both public add methods end here. A null listener, one already registered or one that
// checkAvailable() refuses is turned away before anything changes, so a listener holds at most one
// slot.
bool EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (listener == nullptr || listener->isRegistered() || !listener->checkAvailable()) {
        return false;
    }
    listener->retain();
    // The counter only rises, so a listener that is removed and added again goes behind others of
    // equal rank.
    listener->setRegistration(node, fixedPriority, ++registrationCounter_);
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // A claim left from an earlier registration would bring the listener moves of a touch
        // whose beginning it did not accept this time.
        static_cast<EventListenerTouchOneByOne*>(listener)->clearClaims();
    }
    Entry entry;
    entry.listener = listener;
    entry.sortKey = registrationCounter_;
    listeners_.push_back(entry);
    return true;
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        return false;
    }
    return addListener(listener, node, 0);
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // Zero is what scene-graph listeners are registered with; groupOf() would sort a fixed zero
    // among the priorities above zero.
    if (fixedPriority == 0) {
        return false;
    }
    return addListener(listener, nullptr, fixedPriority);
}

// The registration is cleared before the release, so a dispatch that still has the listener in its
// order finds it unregistered and skips it. A listener that is not listed changes nothing.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) {
        return;
    }
    for (Entry& entry : listeners_) {
        if (entry.listener == listener) {
            entry.listener = nullptr;
            listener->clearRegistration();
            listener->release();
            needsCompact_ = true;
            // A registered listener cannot be added twice, so the first match is the only one.
            break;
        }
    }
    if (dispatching_ == 0) {
        compact();
    }
}

// Matches by associated node, so fixed-priority listeners, which have none, are left alone.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (target == nullptr) {
        return;
    }
    for (Entry& entry : listeners_) {
        EventListener* listener = entry.listener;
        if (listener != nullptr && listener->getAssociatedNode() == target) {
            entry.listener = nullptr;
            listener->clearRegistration();
            listener->release();
            needsCompact_ = true;
        }
    }
    if (recursive) {
        for (Node* child : target->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
    if (dispatching_ == 0) {
        compact();
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (Entry& entry : listeners_) {
        if (EventListener* listener = entry.listener) {
            entry.listener = nullptr;
            listener->clearRegistration();
            listener->release();
            needsCompact_ = true;
        }
    }
    if (dispatching_ == 0) {
        compact();
    }
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return listener != nullptr &&
           std::any_of(listeners_.begin(), listeners_.end(),
                       [listener](const Entry& e) { return e.listener == listener; });
}

// Counts filled slots instead of taking the vector's size, which can include emptied ones while a
// dispatch runs.
std::size_t EventDispatcher::getListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [](const Entry& e) { return e.listener != nullptr; }));
}

// The callers run this only at dispatch depth zero. The remaining entries keep their registration
// order.
void EventDispatcher::compact() {
    if (!needsCompact_) {
        return;
    }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Entry& e) { return e.listener == nullptr; }),
                     listeners_.end());
    needsCompact_ = false;
}

// Numbers the nodes from 1 in drawing order. A scene with children A (z -1) and B (z 0) gives A 1,
// the scene 2 and B 3, so touches reach B first, then the scene, then A. The first loop stops at
// the first child with z 0 or more, so the children must already be sorted with negative z in
// front.
void EventDispatcher::assignDrawOrder(Node* node, uint64_t& counter) {
    // The same walk as drawing: negative z children, the node, then the rest.
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        assignDrawOrder(children[i], counter);
    }
    node->eventDrawOrder_ = ++counter;
    for (; i < children.size(); ++i) {
        assignDrawOrder(children[i], counter);
    }
}

// Appends the matching listeners to order_ and returns the index of the first. The caller owns the
// range from there to the end: it must release each entry and then resize order_ back to that
// index. A null eventName means no filtering by name.
std::size_t EventDispatcher::buildDispatchOrder(EventListener::Type type,
                                                const std::string* eventName) {
    const std::size_t start = order_.size();
    bool anySceneGraph = false;
    for (const Entry& entry : listeners_) {
        EventListener* listener = entry.listener;
        if (listener == nullptr || listener->getType() != type) {
            continue;
        }
        if (eventName != nullptr && type == EventListener::Type::CUSTOM &&
            static_cast<const EventListenerCustom*>(listener)->getEventName() != *eventName) {
            continue;
        }
        anySceneGraph = anySceneGraph || listener->getAssociatedNode() != nullptr;
        // Keeps the listener alive if a callback removes it while the caller is still looping.
        listener->retain();
        order_.push_back(listener);
    }
    // Nodes are renumbered for each dispatch, since the scene may have changed, but the walk is
    // skipped when only fixed-priority listeners matched.
    if (anySceneGraph) {
        uint64_t counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            assignDrawOrder(scene, counter);
        }
    }
    // Sorts only the new range, because entries below start belong to outer dispatches that are
    // still looping over them. Fixed priorities 5, -2 and -7 with one scene-graph listener come
    // out as -7, -2, the scene-graph listener, 5.
    std::sort(order_.begin() + static_cast<std::ptrdiff_t>(start), order_.end(),
              [](const EventListener* a, const EventListener* b) {
                  const int groupA = groupOf(a);
                  const int groupB = groupOf(b);
                  if (groupA != groupB) {
                      return groupA < groupB;
                  }
                  if (groupA == 1) {
                      const uint64_t orderA = a->getAssociatedNode()->eventDrawOrder_;
                      const uint64_t orderB = b->getAssociatedNode()->eventDrawOrder_;
                      if (orderA != orderB) {
                          return orderA > orderB;  // drawn later = on top = first
                      }
                  } else if (a->getFixedPriority() != b->getFixedPriority()) {
                      return a->getFixedPriority() < b->getFixedPriority();
                  }
                  // Registration numbers are unique, so equal ranks still get a definite order,
                  // which std::sort alone does not promise.
                  return a->getRegistrationOrder() < b->getRegistrationOrder();
              });
    return start;
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, Touch* const* touches,
                                         int count) {
    if (!enabled_ || touches == nullptr || count <= 0) {
        return;
    }
    // A depth and not a flag: a callback may dispatch again, and only the outermost dispatch may
    // compact.
    ++dispatching_;
    EventTouch event(code);
    // One event object serves all the touches. Its stop mark is cleared for each, so stopping one
    // touch does not hide the next.
    for (int i = 0; i < count; ++i) {
        if (touches[i] != nullptr) {
            dispatchOneTouch(event, touches[i]);
        }
    }
    --dispatching_;
    if (dispatching_ == 0) {
        compact();
    }
}

void EventDispatcher::dispatchOneTouch(EventTouch& event, Touch* touch) {
    // Holds the touch through the callbacks, which might drop the last other reference to it.
    touch->retain();
    const std::size_t start = buildDispatchOrder(EventListener::Type::TOUCH_ONE_BY_ONE);
    // The end is fixed here, so a listener added by a callback waits for a later dispatch. Entries
    // are reached by index because a nested dispatch can grow order_ and move its storage.
    const std::size_t end = order_.size();
    const EventTouch::EventCode code = event.getEventCode();
    event.resetStopped();
    for (std::size_t i = start; i < end; ++i) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(order_[i]);
        if (!listener->isRegistered()) {
            continue;  // removed by an earlier callback of this dispatch
        }
        // Read before the claim is dropped below; the pause test and the switch still need to know
        // that it was held.
        const bool claimed = code != EventTouch::EventCode::BEGAN && listener->hasClaimed(touch);
        const bool ending =
            code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
        // Dropped ahead of the enabled and running checks, so a listener skipped by them does not
        // keep a claim on a finished touch.
        if (claimed && ending) {
            listener->unclaim(touch);
        }
        Node* node = listener->getAssociatedNode();
        // The end of a touch a listener claimed still reaches it while its node is paused: it
        // must learn that the finger is gone, or it would go on acting on a stale touch.
        if (!listener->isEnabled() ||
            (node != nullptr &&
             (!node->isRunning() || (node->isPaused() && !(claimed && ending))))) {
            continue;
        }
        event.setCurrentTarget(node);
        bool swallowed = false;
        switch (code) {
            case EventTouch::EventCode::BEGAN:
                if (listener->onTouchBegan && listener->onTouchBegan(touch, &event)) {
                    // The callback may have removed its own listener, which then gets no claim;
                    // swallowing still applies to this touch.
                    if (listener->isRegistered()) {
                        listener->claim(touch);
                    }
                    swallowed = listener->isSwallowTouches();
                }
                break;
            case EventTouch::EventCode::MOVED:
                // Without a claim, a listener neither sees the move nor swallows it. With one, it
                // can swallow the move even when it has no move callback.
                if (claimed) {
                    if (listener->onTouchMoved) {
                        listener->onTouchMoved(touch, &event);
                    }
                    swallowed = listener->isSwallowTouches();
                }
                break;
            case EventTouch::EventCode::ENDED:
                if (claimed) {
                    if (listener->onTouchEnded) {
                        listener->onTouchEnded(touch, &event);
                    }
                    swallowed = listener->isSwallowTouches();
                }
                break;
            case EventTouch::EventCode::CANCELLED:
                if (claimed) {
                    // A listener that does not tell the two apart takes a cancel as an end: a
                    // touch the platform cancels (the window lost focus) is over all the same.
                    if (listener->onTouchCancelled) {
                        listener->onTouchCancelled(touch, &event);
                    } else if (listener->onTouchEnded) {
                        listener->onTouchEnded(touch, &event);
                    }
                    swallowed = listener->isSwallowTouches();
                }
                break;
        }
        // A swallowed beginning leaves later listeners without a claim, so they miss that touch's
        // moves and end as well. A swallowed move only hides that one move: their claims stay.
        if (swallowed || event.isStopped()) {
            // Later listeners do not see the touch; claims they hold still end with it.
            if (ending) {
                for (std::size_t j = i + 1; j < end; ++j) {
                    static_cast<EventListenerTouchOneByOne*>(order_[j])->unclaim(touch);
                }
            }
            break;
        }
    }
    event.setCurrentTarget(nullptr);
    for (std::size_t i = start; i < end; ++i) {
        order_[i]->release();
    }
    // Nested dispatches have already cut order_ back to their own start, so this removes exactly
    // the entries added for this touch.
    order_.resize(start);
    touch->release();
}

void EventDispatcher::dispatchKeyEvent(EventKeyboard::KeyCode keyCode, bool pressed) {
    if (!enabled_) {
        return;
    }
    ++dispatching_;
    EventKeyboard event(keyCode, pressed);
    const std::size_t start = buildDispatchOrder(EventListener::Type::KEYBOARD);
    const std::size_t end = order_.size();
    // Keys have no claims and no swallowing: each eligible listener is called in turn until one
    // stops the event.
    for (std::size_t i = start; i < end && !event.isStopped(); ++i) {
        auto* listener = static_cast<EventListenerKeyboard*>(order_[i]);
        Node* node = listener->getAssociatedNode();
        if (!listener->isRegistered() || !listener->isEnabled() ||
            (node != nullptr && (!node->isRunning() || node->isPaused()))) {
            continue;
        }
        event.setCurrentTarget(node);
        // Refers to the listener's own member, which stays valid during the call because order_
        // holds a reference to the listener.
        const EventListenerKeyboard::Callback& callback =
            pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) {
            callback(keyCode, &event);
        }
    }
    event.setCurrentTarget(nullptr);
    for (std::size_t i = start; i < end; ++i) {
        order_[i]->release();
    }
    order_.resize(start);
    --dispatching_;
    if (dispatching_ == 0) {
        compact();
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    if (!enabled_ || eventName.empty()) {
        return;
    }
    ++dispatching_;
    // The event lives in this call's frame, so a listener must not keep its pointer after the
    // callback returns.
    EventCustom event(eventName, userData);
    const std::size_t start = buildDispatchOrder(EventListener::Type::CUSTOM, &eventName);
    const std::size_t end = order_.size();
    for (std::size_t i = start; i < end && !event.isStopped(); ++i) {
        auto* listener = static_cast<EventListenerCustom*>(order_[i]);
        Node* node = listener->getAssociatedNode();
        // Checked just before each call, since an earlier callback may have removed or disabled
        // this listener or paused its node.
        if (!listener->isRegistered() || !listener->isEnabled() ||
            (node != nullptr && (!node->isRunning() || node->isPaused()))) {
            continue;
        }
        event.setCurrentTarget(node);
        listener->onEvent(&event);
    }
    event.setCurrentTarget(nullptr);
    for (std::size_t i = start; i < end; ++i) {
        order_[i]->release();
    }
    order_.resize(start);
    --dispatching_;
    if (dispatching_ == 0) {
        compact();
    }
}

}  // namespace engine
