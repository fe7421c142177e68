#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// A flip-book: sprite frames shown one after another, each for delayPerUnit seconds, `loops`
// times. Holds one reference to each frame. Played on a sprite by the Animate action.
class Animation : public Ref {
public:
    static Animation* create();
    // Null entries are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.0f, unsigned int loops = 1);
    ~Animation() override;

    // Ignored for null.
    void addSpriteFrame(SpriteFrame* frame);
    // A frame covering the whole picture of an image file; false when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& filename);

    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }

    // Seconds each frame is shown; negative values count as 0.
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay > 0.0f ? delay : 0.0f; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // One pass: frames × delay.
    float getDuration() const { return static_cast<float>(frames_.size()) * delayPerUnit_; }

    // When set, the sprite shows the frame it had before once the animation ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // Passes through the frames per run of Animate (at least 1).
    void setLoops(unsigned int loops) { loops_ = loops > 0 ? loops : 1; }
    unsigned int getLoops() const { return loops_; }

    // A new autoreleased animation with the same frames and settings.
    Animation* clone() const;

protected:
    Animation() = default;

private:
    std::vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0.0f;
    bool restoreOriginalFrame_ = false;
    unsigned int loops_ = 1;
};

}  // namespace engine
