/*
 * Accumulates frame time and passes it on to update() as a fraction of the duration.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // Negative or NaN durations act as instant.
    duration_ = duration > 0.0f ? duration : 0.0f;
    elapsed_ = 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
}

void ActionInterval::step(float dt) {
    if (dt > 0.0f) {
        elapsed_ += dt;
    }
    // With a duration of 0.5, two steps of 0.3 give progress 0.6 and then 1.0, while elapsed_ runs
    // on to 0.6. The test also avoids dividing by zero.
    update(duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f);
}

bool ActionInterval::isDone() const {
    return elapsed_ >= duration_;
}

}  // namespace engine
