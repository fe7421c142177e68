/*
 * Moves the target in a straight line by placing it at a start point plus a share of the delta.
 * Before each placement the start point is shifted by however far the node has strayed from where
 * this action last put it.
 */
#include "engine/actions/MoveBy.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = new (std::nothrow) MoveBy();
    if (action != nullptr && action->initWithDuration(duration, delta)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void MoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Keep moves others made since the last step.
    const Vec2 current = target_->getPosition();
    // With start 0, delta 10 and t = 0.5 the node was put at 5; if it is now at 8, the start
    // becomes 3 and the move ends at 13.
    startPosition_ += current - previousPosition_;
    const Vec2 next = startPosition_ + delta_ * t;
    target_->setPosition(next);
    previousPosition_ = next;
}

}  // namespace engine
