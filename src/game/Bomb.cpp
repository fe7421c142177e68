/*
 * Shows one vest picture as a child sprite, visible while the icon is full, and sizes the layer to
 * it. CountIcon::init() calls addPictures() before updateLayout(), so the sprite is there to be
 * measured; without a sprite the icon still works, with size zero.
 */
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

void Bomb::addPictures() {
    vestSprite_ = engine::Sprite::create(VEST_IMAGE_FILE_NAME);
    if (vestSprite_ != nullptr) {
        vestSprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        vestSprite_->setScale(VEST_SCALE);
        addChild(vestSprite_);
    }
}

void Bomb::showFull(bool full) {
    if (vestSprite_ != nullptr) {
        vestSprite_->setVisible(full);
    }
}

void Bomb::updateLayout() {
    // setParent() also calls this, possibly before init() has added the picture.
    if (!isInitialised()) {
        return;
    }
    if (vestSprite_ == nullptr) {
        engine::LayerColor::setContentSize(engine::Size(0.0f, 0.0f));
        return;
    }
    const engine::Size& vest = vestSprite_->getContentSize();
    // The content size leaves out the sprite's own scale: a 100 by 80 picture at 0.65 gives a 65
    // by 52 layer with the vest at (32.5, 26).
    const float width = vest.width * vestSprite_->getScaleX();
    const float height = vest.height * vestSprite_->getScaleY();
    engine::LayerColor::setContentSize(engine::Size(width, height));
    vestSprite_->setPosition(width * 0.5f, height * 0.5f);
}

}  // namespace Morvek
