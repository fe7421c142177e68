/*
 * Blends the x and y scale linearly from the values the node has at start to the requested ones.
 * The single-scale create passes its number for both axes.
 */
#include "engine/actions/ScaleTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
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
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(duration_, endScaleX_, endScaleY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // From 1 to 3 at t = 0.25 the scale is 1 + 2 * 0.25 = 1.5. Each axis has its own start and
    // end, so an unevenly scaled node reaches both ends at the same moment.
    target_->setScaleX(startScaleX_ + (endScaleX_ - startScaleX_) * t);
    target_->setScaleY(startScaleY_ + (endScaleY_ - startScaleY_) * t);
}

}  // namespace engine
