/*
 * Builds reference-counted frames that tie a texture to a rectangle, a rotation flag, an offset
 * and an original size. The factories all end in the five-argument createWithTexture, which
 * allocates, lets initWithTexture check and store the values, and hands back an autoreleased
 * frame. A frame holds a reference to its texture until the destructor lets it go.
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
    // Reached when allocation or initWithTexture failed; deleting null does nothing, so both cases
    // share this path.
    delete frame;
    return nullptr;
}

SpriteFrame::~SpriteFrame() {
    safeRelease(_texture);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize) {
    // The check comes before any field is written, so a refused call changes nothing. A zero width
    // or height passes.
    if (texture == nullptr || rect.size.width < 0.0f || rect.size.height < 0.0f) {
        return false;
    }
    safeAssign(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

// A frame whose texture is null gives null, because createWithTexture refuses it.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    safeAssign(_texture, texture);
}

bool SpriteFrame::hasSameContent(const SpriteFrame& other) const {
    return _texture == other._texture && _rect == other._rect && _rotated == other._rotated &&
           _offset == other._offset && _originalSize == other._originalSize;
}

}  // namespace engine
