/*
 * Shows one heart as two stacked sprites, full and empty, of which one is visible at a time. Both
 * are children of the layer and are made once, so a change of state only switches visibility. A
 * picture that cannot be made stays null and is skipped from then on, leaving the heart usable
 * with the other one.
 */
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

void Life::addPictures() {
    fullSprite_ = engine::Sprite::create(FULL_HEART_IMAGE_FILE_NAME);
    if (fullSprite_ != nullptr) {
        fullSprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // A new heart starts out full; showFull() changes that later.
        fullSprite_->setVisible(true);
        addChild(fullSprite_);
    }
    emptySprite_ = engine::Sprite::create(EMPTY_HEART_IMAGE_FILE_NAME);
    if (emptySprite_ != nullptr) {
        emptySprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        emptySprite_->setVisible(false);
        addChild(emptySprite_);
    }
}

void Life::showFull(bool full) {
    if (fullSprite_ != nullptr) {
        fullSprite_->setVisible(full);
    }
    if (emptySprite_ != nullptr) {
        emptySprite_->setVisible(!full);
    }
}

void Life::updateLayout() {
    // Does nothing before initialisation is complete.
    if (!isInitialised()) {
        return;
    }
    float width = 0.0f;
    float height = 0.0f;
    for (engine::Sprite* sprite : {fullSprite_, emptySprite_}) {
        if (sprite != nullptr) {
            // Takes the larger of both pictures in each direction, so switching between them does
            // not change the heart's size. Pictures of 40 x 36 and 44 x 32 give 44 x 36, with both
            // centred at (22, 18).
            width = std::max(width, sprite->getContentSize().width);
            height = std::max(height, sprite->getContentSize().height);
        }
    }
    // The qualified name calls the base version directly, bypassing any override of
    // setContentSize().
    engine::LayerColor::setContentSize(engine::Size(width, height));
    for (engine::Sprite* sprite : {fullSprite_, emptySprite_}) {
        if (sprite != nullptr) {
            sprite->setPosition(width * 0.5f, height * 0.5f);
        }
    }
}

}  // namespace Morvek
