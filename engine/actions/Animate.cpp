/*
 * Turns an action's progress from 0 to 1 into a frame of an Animation and shows it on a sprite.
 * Creation fixes the duration as one pass times the loops. startWithTarget resets the index and
 * may keep the sprite's frame, update picks frames as time passes, and stop puts the kept frame
 * back.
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
    safeRelease(_originalFrame);
    safeRelease(_animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    ActionInterval::initWithDuration(animation->getDuration() *
                                     static_cast<float>(animation->getLoops()));
    safeAssign(_animation, animation);
    return true;
}

Animate* Animate::clone() const {
    return Animate::create(_animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _currentFrameIndex = -1;
    safeRelease(_originalFrame);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite != nullptr && _animation->getRestoreOriginalFrame()) {
        safeAssign(_originalFrame, sprite->getSpriteFrame());
    }
}

// The sprite is taken from _target and restored before the base class's stop runs, and the kept
// frame is released only after it has been handed back.
void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite != nullptr && _originalFrame != nullptr && _animation->getRestoreOriginalFrame()) {
        sprite->setSpriteFrame(_originalFrame);
    }
    safeRelease(_originalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const std::vector<SpriteFrame*>& frames = _animation->getFrames();
    if (sprite == nullptr || frames.empty()) {
        return;
    }
    const long frameCount = static_cast<long>(frames.size());
    const long total = frameCount * static_cast<long>(_animation->getLoops());
    // Steps count across all passes: 4 frames and 2 loops give 8, so t = 0.6 gives floor(4.8) = 4,
    // index 0 of the second pass. At t = 1 the product would be 8, one past the end, so step 7 is
    // used, the last frame.
    long step =
        t >= 1.0f ? total - 1 : static_cast<long>(std::floor(t * static_cast<float>(total)));
    if (step < 0) {
        step = 0;
    } else if (step >= total) {
        step = total - 1;
    }
    const int index = static_cast<int>(step % frameCount);
    // The sprite is touched only when the index changes; the -1 set at start makes the first
    // update show a frame.
    if (index != _currentFrameIndex) {
        _currentFrameIndex = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
    }
}

}  // namespace engine
