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
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

template <typename Init>
Sprite* makeSprite(Sprite* sprite, Init&& init) {
    if (sprite != nullptr && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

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
    safeRelease(_frame);
    safeRelease(_texture);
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
    return texture != nullptr && initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr || !init()) {
        return false;
    }
    setTextureInternal(texture);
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
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void Sprite::setTextureInternal(Texture2D* texture) {
    if (texture != _texture) {
        safeAssign(_texture, texture);
        _geometryDirty = true;
    }
}

void Sprite::setTexture(Texture2D* texture) {
    safeRelease(_frame);
    setTextureInternal(texture);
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

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    safeRelease(_frame);
    _rect = rect;
    _rectRotated = rotated;
    _unflippedOffset = Vec2();
    _geometryDirty = true;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    if (frame == _frame) {
        return;
    }
    // Keep the frame alive across the release below even when it is only held by us.
    frame->retain();
    setTextureInternal(frame->getTexture());
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    _unflippedOffset = frame->getOffset();
    _geometryDirty = true;
    setContentSize(frame->getOriginalSize());
    safeRelease(_frame);
    _frame = frame;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (_frame == nullptr && _texture != nullptr) {
        SpriteFrame* made = SpriteFrame::createWithTexture(_texture, _rect, _rectRotated,
                                                           _unflippedOffset, _contentSize);
        safeAssign(_frame, made);
    }
    return _frame;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (frame == nullptr) {
        return false;
    }
    if (frame == _frame) {
        return true;
    }
    return frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffset;
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped != _flippedX) {
        _flippedX = flipped;
        _geometryDirty = true;
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped != _flippedY) {
        _flippedY = flipped;
        _geometryDirty = true;
    }
}

void Sprite::updateColor() {
    _colorDirty = true;
}

void Sprite::onContentSizeChanged() {
    _geometryDirty = true;
}

void Sprite::rebuildQuad(const AffineTransform& nodeToWorld) {
    const float w = _rect.size.width;
    const float h = _rect.size.height;
    const float offsetX = _flippedX ? -_unflippedOffset.x : _unflippedOffset.x;
    const float offsetY = _flippedY ? -_unflippedOffset.y : _unflippedOffset.y;
    const float left = (_contentSize.width - w) * 0.5f + offsetX;
    const float bottom = (_contentSize.height - h) * 0.5f + offsetY;
    // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    const Vec2 corners[4] = {Vec2(left, bottom), Vec2(left + w, bottom), Vec2(left, bottom + h),
                             Vec2(left + w, bottom + h)};
    float u[4] = {0, 1, 0, 1};
    float v[4] = {1, 1, 0, 0};
    if (_texture != nullptr && _texture->isValid()) {
        const float texW = static_cast<float>(_texture->getPixelsWide());
        const float texH = static_cast<float>(_texture->getPixelsHigh());
        if (!_rectRotated) {
            const float u0 = _rect.origin.x / texW;
            const float u1 = (_rect.origin.x + w) / texW;
            const float v0 = _rect.origin.y / texH;
            const float v1 = (_rect.origin.y + h) / texH;
            const float us[4] = {u0, u1, u0, u1};
            const float vs[4] = {v1, v1, v0, v0};
            std::copy(us, us + 4, u);
            std::copy(vs, vs + 4, v);
        } else {
            // Stored turned clockwise: the picture's top edge runs down the region's right side.
            const float u0 = _rect.origin.x / texW;
            const float u1 = (_rect.origin.x + h) / texW;
            const float v0 = _rect.origin.y / texH;
            const float v1 = (_rect.origin.y + w) / texH;
            const float us[4] = {u0, u0, u1, u1};
            const float vs[4] = {v0, v1, v0, v1};
            std::copy(us, us + 4, u);
            std::copy(vs, vs + 4, v);
        }
    }
    if (_flippedX) {
        std::swap(u[0], u[1]);
        std::swap(v[0], v[1]);
        std::swap(u[2], u[3]);
        std::swap(v[2], v[3]);
    }
    if (_flippedY) {
        std::swap(u[0], u[2]);
        std::swap(v[0], v[2]);
        std::swap(u[1], u[3]);
        std::swap(v[1], v[3]);
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = nodeToWorld.apply(corners[i]);
        _vertices[i].x = p.x;
        _vertices[i].y = p.y;
        _vertices[i].u = u[i];
        _vertices[i].v = v[i];
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Note a moved transform even when nothing is drawn now, so the quad is right once shown.
    if (isWorldTransformDirtyInVisit()) {
        _geometryDirty = true;
    }
    if (_displayedOpacity == 0 || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) {
        return;
    }
    if (_geometryDirty) {
        rebuildQuad(nodeToWorld);
        _geometryDirty = false;
    }
    if (_colorDirty) {
        const Color4B color(_displayedColor, _displayedOpacity);
        for (Vertex& vertex : _vertices) {
            vertex.color = color;
        }
        _colorDirty = false;
    }
    renderer.drawTriangles(_texture, opaqueWhereItMatches(_blendMode, _texture, _displayedOpacity),
                           _vertices, 4, QUAD_INDICES, 6);
}

}  // namespace engine
