#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Receives touches one at a time. onTouchBegan decides: returning true claims the touch, and
// only a claimed touch is followed by its moves and its end or cancel. With swallowing on, a
// claimed touch is not offered to the listeners after this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    // Needs onTouchBegan to be registered.
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const;

    // Touches this listener claimed and that have not ended. Used by the dispatcher.
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(const Touch* touch);
    void clearClaims();
    std::size_t getClaimedTouchCount() const { return claimed_.size(); }

protected:
    EventListenerTouchOneByOne();

private:
    bool swallowTouches_ = false;
    std::vector<Touch*> claimed_;  // not retained: compared by address only
};

}  // namespace engine
