/*
 * Keeps the clock of timed actions and turns it into progress for update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // Negative or NaN durations act as instant.
    _duration = duration > 0.0f ? duration : 0.0f;
    _elapsed = 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
}

void ActionInterval::step(float dt) {
    if (dt > 0.0f) {
        _elapsed += dt;
    }
    // With a duration of 2, steps of 1.5 and 1 give progress 0.75 and then 1, while _elapsed holds
    // 2.5.
    update(_duration > 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f);
}

bool ActionInterval::isDone() const {
    return _elapsed >= _duration;
}

}  // namespace engine
