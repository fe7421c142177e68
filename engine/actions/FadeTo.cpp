/*
 * Blends the target's opacity linearly towards the requested value. The starting opacity is read
 * when the action starts, not at creation, so a clone fades from whatever the node shows then.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = new (std::nothrow) FadeTo();
    if (action != nullptr && action->initWithDuration(duration, opacity)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    toOpacity_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(duration_, toOpacity_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // From 255 to 0 at t = 0.5 this gives 127.5, which lround turns into 128; a bare cast would
    // cut it to 127.
    const float value = fromOpacity_ + (static_cast<float>(toOpacity_) - fromOpacity_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
