/*
 * Drives an inner interval action through step instead of update, and starts it again on the same
 * target whenever it is done. Stopping this action stops the inner one first.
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
    // This reference keeps the inner action alive for as long as the repeat exists; the destructor
    // gives it back.
    action->retain();
    repeat->_inner = action;
    repeat->_duration = action->getDuration();
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    safeRelease(_inner);
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = _inner->clone();
    return copy != nullptr ? RepeatForever::create(copy) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    for (int round = 0; round < MAX_ROUNDS_PER_STEP && _target != nullptr && _inner->isDone();
         ++round) {
        // Read before the restart begins a new round. An inner action of 1 s that stands at 1.25 s
        // passes 0.25 s on to the next round.
        const float overflow = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        // Stopping the inner action may run code that stops this one too, so the target is checked
        // again before it is reused.
        if (_target == nullptr) {
            return;
        }
        _inner->startWithTarget(_target);
        // Without this exit an inner action of zero length would be done again at once and run
        // until the round limit.
        if (_inner->getDuration() <= 0.0f) {
            _inner->step(0.0f);
            return;  // an instant inner action runs once per frame
        }
        _inner->step(overflow > 0.0f ? overflow : 0.0f);
    }
}

}  // namespace engine
