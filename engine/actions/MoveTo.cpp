/*
 * Reaches a position by reusing MoveBy: the end point is stored at creation and turned into a
 * delta once the target is known.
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
    // The zero delta is a placeholder until startWithTarget, because the distance depends on where
    // the target is at that moment; clone therefore copies the end point.
    MoveBy::initWithDuration(duration, Vec2::ZERO);
    _endPosition = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(_duration, _endPosition);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

}  // namespace engine
