#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Texture2D;

// A region of a texture shown by a sprite.
//
// rect: the region in texture pixels, origin at the image's top-left corner, giving the
// picture's upright size (w × h). When `rotated`, the region is stored in the sheet turned 90°
// clockwise, so it covers h pixels across and w down from rect.origin.
// originalSize: the picture's size before transparent borders were trimmed (the sprite's content
// size). offset: where the trimmed region's centre sits relative to the centre of the original,
// in points, y up. Untrimmed frames have offset (0, 0) and originalSize == rect.size.
class SpriteFrame : public Ref {
public:
    // Frames of an image file found through the texture cache; null when it cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // null for a null texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    // A new autoreleased frame with the same texture and geometry.
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // Same texture and geometry.
    bool hasSameContent(const SpriteFrame& other) const;

protected:
    SpriteFrame() = default;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
