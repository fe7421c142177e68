/*
 * Both size setters meet in the two-float form, which stores the size in the base class before
 * updateLayout() runs, so that a layout reads the new size.
 */
#include "framework/scene/LayoutLayer.h"

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

void LayoutLayer::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

bool LayoutLayer::setContentSize(float width, float height) {
    // The negated comparisons also catch NaN, which fails every ordered comparison.
    if (!(width >= 0.0f) || !(height >= 0.0f)) {
        return false;
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    updateLayout();
    return true;
}

void LayoutLayer::setAnchorPoint(float x, float y) {
    setAnchorPoint(engine::Vec2(x, y));
}

void LayoutLayer::updateElement() {
    updateState();
    updateLayout();
}
