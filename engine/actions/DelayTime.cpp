/*
 * Lets time pass without touching the target: the duration is kept by the base class, and update
 * is empty because nothing has to change.
 */
#include "engine/actions/DelayTime.h"

#include <new>

namespace engine {

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new (std::nothrow) DelayTime();
    if (action != nullptr && action->initWithDuration(duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(duration_);
}

void DelayTime::update(float /*t*/) {}

}  // namespace engine
