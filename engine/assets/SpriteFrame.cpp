/*
 * Builds sprite frames and manages their hold on a texture. The create functions all end in the
 * five-argument createWithTexture, which validates through initWithTexture and returns an
 * autoreleased frame, so a caller that keeps one must retain it. clone goes the same way.
 */
#include "engine/assets/SpriteFrame.h"

#include <new>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture != nullptr ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    SpriteFrame* frame = new (std::nothrow) SpriteFrame();
    if (frame != nullptr && frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    // Reached when initWithTexture refused its input or the allocation gave null, where delete
    // does nothing. The frame has not been autoreleased yet, so it is deleted directly.
    delete frame;
    return nullptr;
}

SpriteFrame::~SpriteFrame() {
    safeRelease(texture_);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize) {
    // Zero sizes pass. Nothing has been changed yet, so a refused call leaves the frame as it was.
    if (texture == nullptr || rect.size.width < 0.0f || rect.size.height < 0.0f) {
        return false;
    }
    safeAssign(texture_, texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    safeAssign(texture_, texture);
}

bool SpriteFrame::hasSameContent(const SpriteFrame& other) const {
    // Textures are compared by pointer, not by their pixels.
    return texture_ == other.texture_ && rect_ == other.rect_ && rotated_ == other.rotated_ &&
           offset_ == other.offset_ && originalSize_ == other.originalSize_;
}

}  // namespace engine
