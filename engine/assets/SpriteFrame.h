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

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    // Same texture and geometry.
    bool hasSameContent(const SpriteFrame& other) const;

protected:
    SpriteFrame() = default;

private:
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
