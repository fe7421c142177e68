/*
 * Plays one retained inner action round after round by forwarding step to it. When the inner
 * action is done, it is stopped, started again on the same target and given the time left over,
 * several times in a frame if needed.
 */
#include "engine/actions/RepeatForever.h"

#include <new>

namespace engine {

namespace {
// Rounds per frame at most, so a tiny inner duration cannot stall a frame.
constexpr int MAX_ROUNDS_PER_STEP = 64;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        return nullptr;
    }
    RepeatForever* repeat = new (std::nothrow) RepeatForever();
    if (repeat == nullptr) {
        return nullptr;
    }
    action->retain();
    repeat->inner_ = action;
    repeat->duration_ = action->getDuration();
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    safeRelease(inner_);
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy != nullptr ? RepeatForever::create(copy) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    for (int round = 0; round < MAX_ROUNDS_PER_STEP && target_ != nullptr && inner_->isDone();
         ++round) {
        // Read before the restart begins a new round: an inner duration of 1 with 1.3 elapsed
        // hands 0.3 to the next round.
        const float overflow = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        // Stopping the inner action may have led to this one being stopped too; without a target
        // no new round can begin.
        if (target_ == nullptr) {
            return;
        }
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0.0f) {
            inner_->step(0.0f);
            return;  // an instant inner action runs once per frame
        }
        inner_->step(overflow > 0.0f ? overflow : 0.0f);
    }
}

}  // namespace engine
