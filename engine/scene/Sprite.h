#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node that shows a texture region as one quad. Its content size is the frame's original
// (untrimmed) size; the anchor defaults to the centre. The node's displayed colour and opacity
// tint the quad (white, fully opaque vertices when untinted, which back ends draw fastest).
//
// Creation from a file, a frame or a frame name returns null when the picture or frame cannot
// be had: there is no half-made sprite. A sprite without a texture draws an untextured white
// quad of its texture rect's size (nothing when that is empty).
class Sprite : public Node {
public:
    // An empty sprite (no texture, size 0 × 0).
    static Sprite* create();
    // The whole picture of an image file found through the search paths (via the texture cache).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // --- picture -------------------------------------------------------------------------------

    // Shows the whole of a new texture (its rect and content size follow the texture). null
    // clears the texture and keeps the rect.
    virtual void setTexture(Texture2D* texture);
    // The same for an image file; false (sprite unchanged) when it cannot be loaded.
    bool setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }

    // The region of the texture shown, in texture pixels from its top-left; the content size
    // becomes the rect's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // The trimmed region's centre relative to the original picture's centre, in points.
    const Vec2& getOffsetPosition() const { return unflippedOffset_; }

    // Shows a frame: its texture, region and original size. Ignored for null.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of the cache; false (unchanged) when there is none.
    bool setSpriteFrame(const std::string& frameName);
    // The frame shown: the one set last or, for a sprite made from a texture, one describing
    // its texture and rect. null without a texture.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // --- look ----------------------------------------------------------------------------------

    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    // Mirrors the picture inside the content box.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The quad as last built by draw() (tests and tools).
    const Vertex* getQuadVertices() const { return vertices_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    void updateColor() override;
    void onContentSizeChanged() override;

private:
    void setTextureInternal(Texture2D* texture);
    void rebuildQuad(const AffineTransform& nodeToWorld);

    Texture2D* texture_ = nullptr;          // retained
    mutable SpriteFrame* frame_ = nullptr;  // retained; the frame shown, made on demand
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blendMode_ = BlendMode::Normal;

    Vertex vertices_[4];
    bool geometryDirty_ = true;
    bool colorDirty_ = true;
};

}  // namespace engine
