/*
 * Builds and copies lists of sprite frames with their timing settings. Frames are added through
 * addSpriteFrame, which retains them, and the destructor gives those references back, so several
 * animations can share a frame.
 */
#include "engine/assets/Animation.h"

#include <new>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    Animation* animation = new (std::nothrow) Animation();
    if (animation != nullptr) {
        animation->autorelease();
    }
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops) {
    Animation* animation = create();
    if (animation == nullptr) {
        return nullptr;
    }
    animation->frames_.reserve(frames.size());
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    // The setters apply the limits here as well: a negative delay becomes 0 and a loop count of 0
    // becomes 1.
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) {
        frame->release();
    }
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    frame->retain();
    frames_.push_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) {
        return false;
    }
    // The rectangle is in texture pixels: a 64 by 32 picture gives origin 0, 0 and size 64 by 32.
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                     static_cast<float>(texture->getPixelsHigh()));
    addSpriteFrame(SpriteFrame::createWithTexture(texture, whole));
    return true;
}

Animation* Animation::clone() const {
    Animation* copy = createWithSpriteFrames(frames_, delayPerUnit_, loops_);
    if (copy != nullptr) {
        // Creation takes no argument for this flag, so it is copied separately; a setting added to
        // the class later needs the same step.
        copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    }
    return copy;
}

}  // namespace engine
