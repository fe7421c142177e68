#include "game/Life.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"

namespace Morvek {

const char* const Life::FULL_HEART_IMAGE_FILE_NAME = "heartContainerFull.png";
const char* const Life::EMPTY_HEART_IMAGE_FILE_NAME = "heartContainerEmpty.png";

Life* Life::create() {
    Life* life = new (std::nothrow) Life();
    if (life == nullptr) {
        return nullptr;
    }
    if (!life->init()) {
        delete life;
        return nullptr;
    }
    life->autorelease();
    return life;
}

Life::~Life() = default;

bool Life::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    fullSprite_ = engine::Sprite::create(FULL_HEART_IMAGE_FILE_NAME);
    if (fullSprite_ != nullptr) {
        fullSprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        fullSprite_->setVisible(true);
        addChild(fullSprite_);
    }
    emptySprite_ = engine::Sprite::create(EMPTY_HEART_IMAGE_FILE_NAME);
    if (emptySprite_ != nullptr) {
        emptySprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        emptySprite_->setVisible(false);
        addChild(emptySprite_);
    }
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

void Life::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void Life::update(float dt) {
    engine::LayerColor::update(dt);
}

void Life::updateState() {}

void Life::updateLayout() {
    if (!initialised_) {
        return;
    }
    float width = 0.0f;
    float height = 0.0f;
    for (engine::Sprite* sprite : {fullSprite_, emptySprite_}) {
        if (sprite != nullptr) {
            width = std::max(width, sprite->getContentSize().width);
            height = std::max(height, sprite->getContentSize().height);
        }
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    for (engine::Sprite* sprite : {fullSprite_, emptySprite_}) {
        if (sprite != nullptr) {
            sprite->setPosition(width * 0.5f, height * 0.5f);
        }
    }
}

}  // namespace Morvek
