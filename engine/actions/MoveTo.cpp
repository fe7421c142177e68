/*
 * Turns a move to a fixed point into a move by a delta, then leaves the stepping to the inherited
 * update.
 */
#include "engine/actions/MoveTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new (std::nothrow) MoveTo();
    if (action != nullptr && action->initWithDuration(duration, position)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    MoveBy::initWithDuration(duration, Vec2::ZERO);
    endPosition_ = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(duration_, endPosition_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the target's position, so it replaces the zero delta from init only now; a clone is
    // given the end position and measures its own.
    delta_ = endPosition_ - target->getPosition();
}

}  // namespace engine
