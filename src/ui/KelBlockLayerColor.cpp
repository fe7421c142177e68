#include "ui/KelBlockLayerColor.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"

KelBlockLayerColor* KelBlockLayerColor::create(const engine::Color4B& colour, float width,
                                               float height, bool blockTouches) {
    KelBlockLayerColor* layer = new (std::nothrow) KelBlockLayerColor();
    if (layer == nullptr || !layer->initWithColor(colour, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->blockTouches_ = blockTouches;
    layer->autorelease();
    return layer;
}

KelBlockLayerColor* KelBlockLayerColor::create(const engine::Color4B& colour, float width,
                                               float height) {
    return create(colour, width, height, true);
}

void KelBlockLayerColor::onEnter() {
    engine::LayerColor::onEnter();
    removeTouchListener();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_, this);
}

void KelBlockLayerColor::onExit() {
    removeTouchListener();
    engine::LayerColor::onExit();
}

void KelBlockLayerColor::removeTouchListener() {
    if (touchListener_ != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
}

bool KelBlockLayerColor::isShown() const {
    for (const engine::Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool KelBlockLayerColor::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isShown() || touch == nullptr) {
        return false;
    }
    if (blockTouches_) {
        return true;
    }
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    return local.x >= 0.0f && local.y >= 0.0f && local.x < size.width && local.y < size.height;
}
