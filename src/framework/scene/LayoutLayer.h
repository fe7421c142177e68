#pragma once

#include "engine/scene/LayerColor.h"

// A colour layer whose children are placed from its size: the one relayout hook of the widgets,
// popups and icon rows built on it. Setting the size through either setter lays the layer out
// again (even when the size is the same, since a layout may follow the parent's size too); a
// negative or NaN width or height is refused. updateElement() is updateState() then
// updateLayout(), and a subclass overrides those two.
class LayoutLayer : public engine::LayerColor {
public:
    void setContentSize(const engine::Size& size) override;
    // False, and nothing changes, for a negative or NaN width or height.
    virtual bool setContentSize(float width, float height);
    using engine::LayerColor::setAnchorPoint;
    virtual void setAnchorPoint(float x, float y);

    virtual void updateElement();
    // What is shown, from the game's state; nothing by default.
    virtual void updateState() {}
    // Where the children go, from the layer's (and its parent's) size; nothing by default.
    virtual void updateLayout() {}

protected:
    LayoutLayer() = default;
};
