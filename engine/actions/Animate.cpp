/*
 * Plays an animation's frames on a sprite by mapping progress to a frame index. The duration
 * covers all loops, so the interval base class does the timing and update() only picks the frame.
 * If the animation asks for it, the frame shown at the start is held and put back by stop().
 * Targets that are not sprites are left unchanged.
 */
#include "engine/actions/Animate.h"

#include <cmath>
#include <new>

#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) {
        return nullptr;
    }
    Animate* animate = new (std::nothrow) Animate();
    if (animate != nullptr && animate->initWithAnimation(animation)) {
        animate->autorelease();
        return animate;
    }
    delete animate;
    return nullptr;
}

Animate::~Animate() {
    safeRelease(originalFrame_);
    safeRelease(animation_);
}

bool Animate::initWithAnimation(Animation* animation) {
    ActionInterval::initWithDuration(animation->getDuration() *
                                     static_cast<float>(animation->getLoops()));
    safeAssign(animation_, animation);
    return true;
}

Animate* Animate::clone() const {
    return Animate::create(animation_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index equals -1, so the first update sets a frame even when it is frame 0.
    currentFrameIndex_ = -1;
    safeRelease(originalFrame_);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite != nullptr && animation_->getRestoreOriginalFrame()) {
        safeAssign(originalFrame_, sprite->getSpriteFrame());
    }
}

void Animate::stop() {
    // The target is read before the base stop() at the end clears it.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite != nullptr && originalFrame_ != nullptr && animation_->getRestoreOriginalFrame()) {
        sprite->setSpriteFrame(originalFrame_);
    }
    safeRelease(originalFrame_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const std::vector<SpriteFrame*>& frames = animation_->getFrames();
    if (sprite == nullptr || frames.empty()) {
        return;
    }
    const long frameCount = static_cast<long>(frames.size());
    const long total = frameCount * static_cast<long>(animation_->getLoops());
    // With 4 frames and 2 loops total is 8: t = 0.6 gives step 4, frame 0 of the second loop. At t
    // = 1 the step is 7, so the run ends on frame 3 instead of wrapping to frame 0.
    long step =
        t >= 1.0f ? total - 1 : static_cast<long>(std::floor(t * static_cast<float>(total)));
    if (step < 0) {
        step = 0;
    } else if (step >= total) {
        step = total - 1;
    }
    const int index = static_cast<int>(step % frameCount);
    // The sprite is touched only when the index changes, not on every step.
    if (index != currentFrameIndex_) {
        currentFrameIndex_ = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
    }
}

}  // namespace engine
