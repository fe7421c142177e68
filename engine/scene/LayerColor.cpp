/*
 * Draws one coloured rectangle as two triangles. The create() overloads and init() all end in the
 * three-argument initWithColor(), which stores colour and size. Later changes to either only raise
 * verticesDirty_; draw() rebuilds the four world-space vertices when that flag is set or the
 * node's world transform changed in this visit, and otherwise sends the cached ones again.
 */
#include "engine/scene/LayerColor.h"

#include <new>

#include "engine/runtime/Director.h"

namespace engine {

namespace {
// Corners are numbered bottom-left, bottom-right, top-left, top-right, so the triangles 0-1-2 and
// 2-1-3 share the diagonal 1-2 and wind the same way.
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

LayerColor* makeLayer(LayerColor* layer, bool ok) {
    if (layer != nullptr && ok) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}
}  // namespace

LayerColor* LayerColor::create() {
    LayerColor* layer = new (std::nothrow) LayerColor();
    return makeLayer(layer, layer != nullptr && layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    return makeLayer(layer, layer != nullptr && layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    return makeLayer(layer, layer != nullptr && layer->initWithColor(color, width, height));
}

LayerColor::LayerColor() = default;

bool LayerColor::init() {
    return initWithColor(Color4B::TRANSPARENT_BLACK);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size winSize = Director::getInstance()->getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // The real values are written directly, then multiplied by white and 255, which leaves them
    // unchanged; a parent's tint comes in when the layer is added to it.
    realColor_ = color.rgb();
    realOpacity_ = color.a;
    updateDisplayedColor(Color3B::WHITE);
    updateDisplayedOpacity(255);
    setContentSize(Size(width, height));
    // Set by hand because the three calls above skip their hooks when the value they are given
    // changes nothing.
    verticesDirty_ = true;
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, contentSize_.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(contentSize_.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::updateColor() {
    verticesDirty_ = true;
}

void LayerColor::onContentSizeChanged() {
    verticesDirty_ = true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Moves missed while invisible are caught up later: when the opacity leaves 0, updateColor()
    // marks the vertices dirty.
    if (displayedOpacity_ == 0) {
        return;
    }
    if (verticesDirty_ || isWorldTransformDirtyInVisit()) {
        const float w = contentSize_.width;
        const float h = contentSize_.height;
        const Vec2 corners[4] = {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)};
        const Color4B color(displayedColor_, displayedOpacity_);
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = nodeToWorld.apply(corners[i]);
            vertices_[i].x = p.x;
            vertices_[i].y = p.y;
            vertices_[i].u = (i & 1) != 0 ? 1.0f : 0.0f;
            vertices_[i].v = (i & 2) != 0 ? 0.0f : 1.0f;
            vertices_[i].color = color;
        }
        verticesDirty_ = false;
    }
    renderer.drawTriangles(nullptr, opaqueWhereItMatches(blendMode_, nullptr, displayedOpacity_),
                           vertices_, 4, QUAD_INDICES, 6);
}

}  // namespace engine
