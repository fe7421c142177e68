/*
 * Creates a node that takes the window's size once, when init() runs, and gives it back
 * autoreleased, or null when allocation or init() fails.
 */
#include "engine/scene/Layer.h"

#include <new>

#include "engine/runtime/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new (std::nothrow) Layer();
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Layer::Layer() {
    ignoreAnchorPointForPosition_ = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
