#include "game/Bomb.h"

#include <new>

#include "engine/scene/Sprite.h"

namespace Morvek {

const char* const Bomb::VEST_IMAGE_FILE_NAME = "bombVest.png";

Bomb* Bomb::create() {
    Bomb* bomb = new (std::nothrow) Bomb();
    if (bomb == nullptr) {
        return nullptr;
    }
    if (!bomb->init()) {
        delete bomb;
        return nullptr;
    }
    bomb->autorelease();
    return bomb;
}

Bomb::~Bomb() = default;

bool Bomb::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    vestSprite_ = engine::Sprite::create(VEST_IMAGE_FILE_NAME);
    if (vestSprite_ != nullptr) {
        vestSprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        vestSprite_->setScale(VEST_SCALE);
        addChild(vestSprite_);
    }
    initialised_ = true;
    updateLayout();
    return true;
}

void Bomb::setFull(bool full) {
    full_ = full;
    if (vestSprite_ != nullptr) {
        vestSprite_->setVisible(full);
    }
}

bool Bomb::toggleFull() {
    setFull(!full_);
    return full_;
}

bool Bomb::toggleEmpty() {
    setFull(!full_);
    return !full_;
}

void Bomb::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void Bomb::update(float dt) {
    engine::LayerColor::update(dt);
}

void Bomb::updateState() {}

void Bomb::updateLayout() {
    if (!initialised_) {
        return;
    }
    if (vestSprite_ == nullptr) {
        engine::LayerColor::setContentSize(engine::Size(0.0f, 0.0f));
        return;
    }
    const engine::Size& vest = vestSprite_->getContentSize();
    const float width = vest.width * vestSprite_->getScaleX();
    const float height = vest.height * vestSprite_->getScaleY();
    engine::LayerColor::setContentSize(engine::Size(width, height));
    vestSprite_->setPosition(width * 0.5f, height * 0.5f);
}

}  // namespace Morvek
