/*
 * Sets up the inherited fade with a fixed end opacity of 255, so a clone needs nothing but the
 * duration.
 */
#include "engine/actions/FadeIn.h"

#include <new>

namespace engine {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new (std::nothrow) FadeIn();
    if (action != nullptr && action->initWithDuration(duration, 255)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
