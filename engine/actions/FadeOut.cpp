/*
 * Sets up the inherited fade with a fixed end opacity of 0, so a clone needs nothing but the
 * duration.
 */
#include "engine/actions/FadeOut.h"

#include <new>

namespace engine {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new (std::nothrow) FadeOut();
    if (action != nullptr && action->initWithDuration(duration, 0)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(duration_);
}

}  // namespace engine
