#pragma once

#include "engine/base/Color4B.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour. Created by `create()` it is window-sized and transparent
// (0, 0, 0, 0). Its colour is the node colour, its alpha the node opacity; a fully transparent
// layer issues no draw.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor();
    void updateColor() override;
    void onContentSizeChanged() override;

private:
    Vertex vertices_[4];
    bool verticesDirty_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace engine
