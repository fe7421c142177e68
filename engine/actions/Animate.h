#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an Animation on a Sprite: over animation duration × loops it shows each frame in turn,
// ending on the last one. When the animation asks for it, the sprite's original frame comes
// back when the action stops (at its end or early). On a target that is not a sprite it only
// takes its time.
class Animate : public ActionInterval {
public:
    // null for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return animation_; }
    // The index of the frame shown last, -1 before the first update.
    int getCurrentFrameIndex() const { return currentFrameIndex_; }

protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

private:
    Animation* animation_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;  // retained while running, when restoring
    int currentFrameIndex_ = -1;
};

}  // namespace engine
