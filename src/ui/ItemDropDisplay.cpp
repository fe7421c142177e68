#include "ui/ItemDropDisplay.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/Item.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekStyle.h"
#include "ui/UiGameLinks.h"

namespace Morvek {

// Returns null if allocation or init fails. A finished display is autoreleased, so the caller has
// to attach or retain it.
ItemDropDisplay* ItemDropDisplay::create() {
    ItemDropDisplay* display = new (std::nothrow) ItemDropDisplay();
    if (display == nullptr || !display->init()) {
        delete display;
        return nullptr;
    }
    display->autorelease();
    return display;
}

bool ItemDropDisplay::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    unlockedLabel_ = MorvekStyle::createLabel(
        "YOU UNLOCKED THE...", KelUtilities::scaleValue(56.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(3.0f), KelUtilities::scaleValue(-5.0f));
    if (unlockedLabel_ != nullptr) {
        unlockedLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        unlockedLabel_->setAlignment(engine::TextHAlignment::CENTER,
                                     engine::TextVAlignment::CENTER);
        addChild(unlockedLabel_);
    }
    equipButton_ =
        KelButton::create([this](engine::Ref*) { equipWeaponButtonPressed(); }, "buttonMedium.png");
    if (equipButton_ != nullptr) {
        MorvekStyle::styleButton(equipButton_, "EQUIP IT");
        equipButton_->setAnchorPoint(0.5f, 0.0f);
        addChild(equipButton_);
    }
    initialised_ = true;
    updateLayout();
    return true;
}

void ItemDropDisplay::setUnlockedWeaponType(int type) {
    const int stored = MeleeWeaponTypes::isValid(type) ? type : -1;
    if (stored == unlockedWeaponType_) {
        return;
    }
    unlockedWeaponType_ = stored;
    updateElement();
}

void ItemDropDisplay::equipWeaponButtonPressed() {
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType_)) {
        return;
    }
    UiGameLinks::equipWeapon(unlockedWeaponType_);
    MorvekStyle::playClickSound();
    if (equipButton_ != nullptr) {
        equipButton_->setVisible(false);
    }
    updateLayout();
}

void ItemDropDisplay::setVisible(bool visible) {
    const bool appearing = visible && !isVisible();
    engine::LayerColor::setVisible(visible);
    if (appearing) {
        if (equipButton_ != nullptr) {
            equipButton_->setVisible(true);
        }
        updateLayout();
    }
}

void ItemDropDisplay::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void ItemDropDisplay::updateState() {
    if (card_ != nullptr) {
        removeChild(card_, true);
        card_ = nullptr;
    }
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType_)) {
        return;
    }
    const char* image = Item::getCardImageFileName(MeleeWeaponTypes::toString(unlockedWeaponType_));
    card_ = image == nullptr ? nullptr : engine::Sprite::create(image);
    if (card_ != nullptr) {
        card_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        card_->setScale(CARD_SCALE);
        addChild(card_);
    }
}

void ItemDropDisplay::updateLayout() {
    if (!initialised_) {
        return;
    }
    const float m = KelUtilities::scaleValue(20.0f);
    const engine::Size label =
        unlockedLabel_ == nullptr ? engine::Size(0.0f, 0.0f) : unlockedLabel_->getContentSize();
    const engine::Size button =
        equipButton_ == nullptr ? engine::Size(0.0f, 0.0f) : equipButton_->getContentSize();
    engine::Size cardSize(0.0f, 0.0f);
    if (card_ != nullptr) {
        cardSize = engine::Size(card_->getContentSize().width * card_->getScaleX(),
                                card_->getContentSize().height * card_->getScaleY());
    }
    const float width = std::max(std::max(label.width, button.width) + 2.0f * m, cardSize.width);
    const float height = label.height + button.height + cardSize.height + 2.0f * m;
    engine::LayerColor::setContentSize(engine::Size(width, height));
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType_) || card_ == nullptr) {
        return;
    }
    if (equipButton_ != nullptr) {
        equipButton_->setPosition(width * 0.5f, 0.0f);
    }
    const float buttonTop = equipButton_ == nullptr ? 0.0f : button.height;
    card_->setPosition(width * 0.5f, buttonTop + m);
    if (unlockedLabel_ != nullptr) {
        unlockedLabel_->setPosition(width * 0.5f, card_->getPositionY() + cardSize.height);
    }
}

}  // namespace Morvek
