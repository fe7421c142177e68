/*
 * Scales a node on both axes independently, from the scales found at start to end scales fixed at
 * creation.
 */
#include "engine/actions/ScaleTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    // One value serves both axes, so a uniform scale takes the same path as the two-value form.
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* action = new (std::nothrow) ScaleTo();
    if (action != nullptr && action->initWithDuration(duration, scaleX, scaleY)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(_duration, _endScaleX, _endScaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken at each start, so running the action again begins from the scale the target has then.
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // Both axes share t but keep their own range: from 1 to 3, t = 0.25 gives 1.5, and t = 1 gives
    // the end scale.
    _target->setScaleX(_startScaleX + (_endScaleX - _startScaleX) * t);
    _target->setScaleY(_startScaleY + (_endScaleY - _startScaleY) * t);
}

}  // namespace engine
