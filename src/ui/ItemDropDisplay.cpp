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
    if (initialised) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    unlockedLabel = MorvekStyle::createLabel(
        "YOU UNLOCKED THE...", KelUtilities::scaleValue(56.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(3.0f), KelUtilities::scaleValue(-5.0f));
    if (unlockedLabel != nullptr) {
        unlockedLabel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        unlockedLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        addChild(unlockedLabel);
    }
    equipButton =
        KelButton::create([this](engine::Ref*) { equipWeaponButtonPressed(); }, "buttonMedium.png");
    if (equipButton != nullptr) {
        MorvekStyle::styleButton(equipButton, "EQUIP IT");
        equipButton->setAnchorPoint(0.5f, 0.0f);
        addChild(equipButton);
    }
    initialised = true;
    updateLayout();
    return true;
}

void ItemDropDisplay::setUnlockedWeaponType(int type) {
    const int stored = MeleeWeaponTypes::isValid(type) ? type : -1;
    if (stored == unlockedWeaponType) {
        return;
    }
    unlockedWeaponType = stored;
    updateElement();
}

void ItemDropDisplay::equipWeaponButtonPressed() {
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType)) {
        return;
    }
    UiGameLinks::equipWeapon(unlockedWeaponType);
    MorvekStyle::playClickSound();
    if (equipButton != nullptr) {
        equipButton->setVisible(false);
    }
    updateLayout();
}

void ItemDropDisplay::setVisible(bool visible) {
    const bool appearing = visible && !isVisible();
    engine::LayerColor::setVisible(visible);
    if (appearing) {
        if (equipButton != nullptr) {
            equipButton->setVisible(true);
        }
        updateLayout();
    }
}

void ItemDropDisplay::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void ItemDropDisplay::updateState() {
    if (card != nullptr) {
        removeChild(card, true);
        card = nullptr;
    }
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType)) {
        return;
    }
    const char* image = Item::getCardImageFileName(MeleeWeaponTypes::toString(unlockedWeaponType));
    card = image == nullptr ? nullptr : engine::Sprite::create(image);
    if (card != nullptr) {
        card->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        card->setScale(CARD_SCALE);
        addChild(card);
    }
}

void ItemDropDisplay::updateLayout() {
    if (!initialised) {
        return;
    }
    const float m = KelUtilities::scaleValue(20.0f);
    const engine::Size label =
        unlockedLabel == nullptr ? engine::Size(0.0f, 0.0f) : unlockedLabel->getContentSize();
    const engine::Size button =
        equipButton == nullptr ? engine::Size(0.0f, 0.0f) : equipButton->getContentSize();
    engine::Size cardSize(0.0f, 0.0f);
    if (card != nullptr) {
        cardSize = engine::Size(card->getContentSize().width * card->getScaleX(),
                                card->getContentSize().height * card->getScaleY());
    }
    const float width = std::max(std::max(label.width, button.width) + 2.0f * m, cardSize.width);
    const float height = label.height + button.height + cardSize.height + 2.0f * m;
    engine::LayerColor::setContentSize(engine::Size(width, height));
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType) || card == nullptr) {
        return;
    }
    if (equipButton != nullptr) {
        equipButton->setPosition(width * 0.5f, 0.0f);
    }
    const float buttonTop = equipButton == nullptr ? 0.0f : button.height;
    card->setPosition(width * 0.5f, buttonTop + m);
    if (unlockedLabel != nullptr) {
        unlockedLabel->setPosition(width * 0.5f, card->getPositionY() + cardSize.height);
    }
}

}  // namespace Morvek
