/*
 * Shows a rectangle of a texture as one quad. The setters record the region, flips and colour and
 * mark what is stale; draw() then rebuilds positions and texture coordinates, or the colour, just
 * when needed. The region comes either from a plain rectangle or from a SpriteFrame, and both end
 * up in rect_, rectRotated_ and unflippedOffset_, which rebuildQuad() reads. frame_ is the frame
 * object matching that region, so changing the region by rectangle gives it up.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"

namespace engine {

namespace {
// The two triangles share the diagonal between corners 1 and 2, and both wind counter-clockwise.
// This relies on the corner order in rebuildQuad().
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

// Shared ending of the create functions: takes over the new sprite and returns it autoreleased, or
// deletes it and returns null when allocation or the given initialiser fails.
template <typename Init>
Sprite* makeSprite(Sprite* sprite, Init&& init) {
    if (sprite != nullptr && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// Needs a non-null texture. Measured in pixels, because rebuildQuad() divides the rectangle by the
// texture's pixel size.
Rect wholeTexture(const Texture2D* texture) {
    return Rect(0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                static_cast<float>(texture->getPixelsHigh()));
}
}  // namespace

Sprite* Sprite::create() {
    return makeSprite(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::Sprite() = default;

Sprite::~Sprite() {
    safeRelease(frame_);
    safeRelease(texture_);
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture != nullptr && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // The null test has to come first, since wholeTexture() reads the texture.
    return texture != nullptr && initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr || !init()) {
        return false;
    }
    setTextureInternal(texture);
    // Passing the rectangle's own size as the untrimmed size means no trimmed border: the quad
    // fills the content area exactly.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || frame->getTexture() == nullptr || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    // A null lookup result is turned down by initWithSpriteFrame(), so creation by name then
    // yields null.
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Swaps the texture alone and leaves the region as it was; callers set the region themselves. The
// quad goes stale because its texture coordinates are fractions of the texture's size.
void Sprite::setTextureInternal(Texture2D* texture) {
    if (texture != texture_) {
        safeAssign(texture_, texture);
        geometryDirty_ = true;
    }
}

void Sprite::setTexture(Texture2D* texture) {
    safeRelease(frame_);
    setTextureInternal(texture);
    // With null the old rectangle and content size stay, so the sprite keeps its layout.
    if (texture != nullptr) {
        setTextureRect(wholeTexture(texture));
    }
}

bool Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) {
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// The rectangle's size is that of the upright picture even when rotated is true; in the texture
// the region then spans height across and width down. untrimmedSize becomes the content size, in
// which rebuildQuad() centres the picture.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    safeRelease(frame_);
    rect_ = rect;
    rectRotated_ = rotated;
    unflippedOffset_ = Vec2();
    geometryDirty_ = true;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    if (frame == frame_) {
        return;
    }
    // Keep the frame alive across the release below even when it is only held by us.
    frame->retain();
    setTextureInternal(frame->getTexture());
    rect_ = frame->getRect();
    rectRotated_ = frame->isRotated();
    unflippedOffset_ = frame->getOffset();
    geometryDirty_ = true;
    setContentSize(frame->getOriginalSize());
    safeRelease(frame_);
    // The retain() above becomes the sprite's own reference, so no second one is taken here.
    frame_ = frame;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// Makes a frame from the current region when there is none, and keeps it so that repeated calls
// return the same object until the region changes. Null when there is neither a frame nor a
// texture.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (frame_ == nullptr && texture_ != nullptr) {
        SpriteFrame* made = SpriteFrame::createWithTexture(texture_, rect_, rectRotated_,
                                                           unflippedOffset_, contentSize_);
        safeAssign(frame_, made);
    }
    return frame_;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (frame == nullptr) {
        return false;
    }
    if (frame == frame_) {
        return true;
    }
    // Frames are compared by what they show, so a different object for the same region counts as
    // displayed. The original size takes no part in the comparison.
    return frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == unflippedOffset_;
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped != flippedX_) {
        flippedX_ = flipped;
        geometryDirty_ = true;
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped != flippedY_) {
        flippedY_ = flipped;
        geometryDirty_ = true;
    }
}

void Sprite::updateColor() {
    // draw() copies the colour into the vertices later, so a fade does not force the quad to be
    // rebuilt.
    colorDirty_ = true;
}

void Sprite::onContentSizeChanged() {
    geometryDirty_ = true;
}

// Computes the corners in node space, picks a texture coordinate for each, applies the flips and
// stores the corners already transformed. The stored quad is therefore tied to this transform,
// which is why draw() marks it stale when the node moves.
void Sprite::rebuildQuad(const AffineTransform& nodeToWorld) {
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    const float offsetX = flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x;
    const float offsetY = flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y;
    // Content 100 wide, picture 60 wide and offset 5 give a left edge at 25 and margins of 25 and
    // 15. Flipped, the offset is -5 and the left edge 15, so the margins swap sides as in a
    // mirror.
    const float left = (contentSize_.width - w) * 0.5f + offsetX;
    const float bottom = (contentSize_.height - h) * 0.5f + offsetY;
    // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    const Vec2 corners[4] = {Vec2(left, bottom), Vec2(left + w, bottom), Vec2(left, bottom + h),
                             Vec2(left + w, bottom + h)};
    // Whole-image coordinates, kept when there is no valid texture to measure. v grows downwards,
    // so the bottom corners have 1.
    float u[4] = {0, 1, 0, 1};
    float v[4] = {1, 1, 0, 0};
    if (texture_ != nullptr && texture_->isValid()) {
        const float texW = static_cast<float>(texture_->getPixelsWide());
        const float texH = static_cast<float>(texture_->getPixelsHigh());
        if (!rectRotated_) {
            const float u0 = rect_.origin.x / texW;
            const float u1 = (rect_.origin.x + w) / texW;
            const float v0 = rect_.origin.y / texH;
            const float v1 = (rect_.origin.y + h) / texH;
            const float us[4] = {u0, u1, u0, u1};
            const float vs[4] = {v1, v1, v0, v0};
            std::copy(us, us + 4, u);
            std::copy(vs, vs + 4, v);
        } else {
            // Stored turned clockwise: the picture's top edge runs down the region's right side.
            const float u0 = rect_.origin.x / texW;
            // Width and height trade places: a picture 60 wide and 20 high at the origin of a 100
            // by 100 texture spans u from 0 to 0.2 and v from 0 to 0.6.
            const float u1 = (rect_.origin.x + h) / texW;
            const float v0 = rect_.origin.y / texH;
            const float v1 = (rect_.origin.y + w) / texH;
            const float us[4] = {u0, u0, u1, u1};
            const float vs[4] = {v0, v1, v0, v1};
            std::copy(us, us + 4, u);
            std::copy(vs, vs + 4, v);
        }
    }
    // Whole u, v pairs are swapped between corners, since in a rotated region left and right
    // differ in v and not in u. The same swaps then serve both layouts, and the corner positions
    // stay put.
    if (flippedX_) {
        std::swap(u[0], u[1]);
        std::swap(v[0], v[1]);
        std::swap(u[2], u[3]);
        std::swap(v[2], v[3]);
    }
    if (flippedY_) {
        std::swap(u[0], u[2]);
        std::swap(v[0], v[2]);
        std::swap(u[1], u[3]);
        std::swap(v[1], v[3]);
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = nodeToWorld.apply(corners[i]);
        vertices_[i].x = p.x;
        vertices_[i].y = p.y;
        vertices_[i].u = u[i];
        vertices_[i].v = v[i];
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Note a moved transform even when nothing is drawn now, so the quad is right once shown.
    if (isWorldTransformDirtyInVisit()) {
        geometryDirty_ = true;
    }
    if (displayedOpacity_ == 0 || rect_.size.width <= 0.0f || rect_.size.height <= 0.0f) {
        // Returning here leaves the stale marks set, so changes made while hidden are applied at
        // the next visible draw.
        return;
    }
    if (geometryDirty_) {
        rebuildQuad(nodeToWorld);
        geometryDirty_ = false;
    }
    if (colorDirty_) {
        const Color4B color(displayedColor_, displayedOpacity_);
        for (Vertex& vertex : vertices_) {
            vertex.color = color;
        }
        colorDirty_ = false;
    }
    renderer.drawTriangles(texture_, opaqueWhereItMatches(blendMode_, texture_, displayedOpacity_),
                           vertices_, 4, QUAD_INDICES, 6);
}

}  // namespace engine
