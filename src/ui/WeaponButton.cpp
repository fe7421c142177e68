#include "ui/WeaponButton.h"

#include <new>

#include "engine/scene/Sprite.h"
#include "game/ItemManager.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelButton.h"

namespace Morvek {

namespace {
const Item* itemOf(int type) {
    const ItemManager* items = ItemManager::getInstance();
    return items == nullptr ? nullptr : items->getItem(MeleeWeaponTypes::toString(type));
}
}  // namespace

WeaponButton* WeaponButton::create(int type) {
    WeaponButton* button = new (std::nothrow) WeaponButton();
    if (button == nullptr || !button->init(type)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool WeaponButton::init(int type) {
    if (initialised) {
        return true;
    }
    if (!engine::LayerColor::init() || !MeleeWeaponTypes::isValid(type)) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    weaponType = type;

    button = KelButton::create([this](engine::Ref*) { notifyWeaponSelected(); },
                               MeleeWeaponTypes::getMeleeWeaponImageFileName(type));
    if (button == nullptr) {
        return false;
    }
    shadow = engine::Sprite::create(MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(type));
    if (shadow != nullptr) {
        shadow->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(shadow);
    }
    button->setAnchorPoint(0.0f, 0.0f);
    button->setPosition(0.0f, 0.0f);
    addChild(button);
    if (shadow != nullptr) {
        shadow->setPosition(button->getPositionX() + button->getContentSize().width * 0.5f,
                            button->getPositionY() + button->getContentSize().height * 0.5f);
    }
    equippedMarker = engine::Sprite::create(EQUIPPED_MARKER_IMAGE_FILE_NAME);
    if (equippedMarker != nullptr) {
        equippedMarker->setVisible(false);
        addChild(equippedMarker);
    }
    initialised = true;
    updateElement();
    return true;
}

bool WeaponButton::isUnlocked() const {
    if (weaponType == MeleeWeaponTypes::defaultMeleeWeaponType) {
        return true;
    }
    const Item* item = itemOf(weaponType);
    return item != nullptr && item->isUnlocked();
}

void WeaponButton::setEquipped(bool isEquipped) {
    if (isEquipped == equipped) {
        return;
    }
    equipped = isEquipped;
    if (equippedMarker != nullptr) {
        equippedMarker->setVisible(equipped);
    }
}

bool WeaponButton::toggleEquipped() {
    setEquipped(!equipped);
    return equipped;
}

void WeaponButton::notifyWeaponSelected() {
    const int type = weaponType;
    listeners.forEach([type](WeaponButtonListener* listener) { listener->weaponSelected(type); });
}

void WeaponButton::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void WeaponButton::updateState() {
    if (!initialised || weaponType == MeleeWeaponTypes::defaultMeleeWeaponType) {
        return;
    }
    // A hidden picture takes no taps: a locked weapon shows only its silhouette.
    if (const Item* item = itemOf(weaponType)) {
        button->setVisible(item->isUnlocked());
    }
}

void WeaponButton::updateLayout() {
    if (!initialised) {
        return;
    }
    engine::LayerColor::setContentSize(button->getContentSize());
    if (equippedMarker == nullptr) {
        return;
    }
    if (weaponType == 0) {
        equippedMarker->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        equippedMarker->setPosition(button->getPositionX(), 0.0f);
    } else {
        equippedMarker->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        equippedMarker->setPosition(button->getPositionX() + button->getContentSize().width * 0.5f,
                                    0.0f);
    }
}

}  // namespace Morvek
