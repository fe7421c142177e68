#include "game/Life.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"

namespace Morvek {

namespace {

engine::Sprite* addCentredSprite(engine::Node* parent, const char* fileName, bool visible) {
    engine::Sprite* sprite = engine::Sprite::create(fileName);
    if (sprite != nullptr) {
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setVisible(visible);
        parent->addChild(sprite);
    }
    return sprite;
}

engine::Size sizeOf(const engine::Sprite* sprite) {
    return sprite != nullptr ? sprite->getContentSize() : engine::Size();
}

}  // namespace

Life* Life::create() {
    Life* life = new (std::nothrow) Life();
    if (life != nullptr && life->init()) {
        life->autorelease();
        return life;
    }
    delete life;
    return nullptr;
}

Life::Life() = default;

Life::~Life() = default;

bool Life::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    fullSprite_ = addCentredSprite(this, "heartContainerFull.png", true);
    emptySprite_ = addCentredSprite(this, "heartContainerEmpty.png", false);
    initialised_ = true;
    updateLayout();
    return true;
}

void Life::setFull(bool full) {
    full_ = full;
    if (fullSprite_ != nullptr) {
        fullSprite_->setVisible(full);
    }
    if (emptySprite_ != nullptr) {
        emptySprite_->setVisible(!full);
    }
}

bool Life::toggleFull() {
    setFull(!full_);
    return full_;
}

bool Life::toggleEmpty() {
    setFull(!full_);
    return !full_;
}

void Life::setAnchorPoint(const engine::Vec2& anchor) {
    engine::LayerColor::setAnchorPoint(anchor);
    updateLayout();
}

void Life::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

bool Life::setContentSize(float width, float height) {
    if (!(width >= 0.0f) || !(height >= 0.0f)) {
        return false;
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    updateLayout();
    return true;
}

void Life::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void Life::update(float dt) {
    engine::LayerColor::update(dt);
}

void Life::updateElement() {
    updateState();
    updateLayout();
}

void Life::updateState() {}

void Life::updateLayout() {
    if (!initialised_) {
        return;
    }
    const engine::Size full = sizeOf(fullSprite_);
    const engine::Size empty = sizeOf(emptySprite_);
    const engine::Size size(std::max(full.width, empty.width), std::max(full.height, empty.height));
    engine::LayerColor::setContentSize(size);
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    if (fullSprite_ != nullptr) {
        fullSprite_->setPosition(centre);
    }
    if (emptySprite_ != nullptr) {
        emptySprite_->setPosition(centre);
    }
}

}  // namespace Morvek
