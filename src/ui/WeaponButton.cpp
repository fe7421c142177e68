/*
 * Stacks a silhouette, a clickable picture and an equipped marker into one node and passes taps on
 * to its listeners. init() sets initialised_ only once the picture exists. Until then
 * updateState() and updateLayout() do nothing, and afterwards they use button_ without a null
 * check. A tap leaves equipped_ alone, so a listener that wants the marker to change must call
 * setEquipped() itself.
 */
#include "ui/WeaponButton.h"

#include <new>

#include "engine/scene/Sprite.h"
#include "game/ItemManager.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelButton.h"

namespace Morvek {

namespace {
// Items are looked up by the weapon's name, not its number. Callers must handle null, which also
// stands for an absent ItemManager.
const Item* itemOf(int type) {
    const ItemManager* items = ItemManager::getInstance();
    return items == nullptr ? nullptr : items->getItem(MeleeWeaponTypes::toString(type));
}
}  // namespace

WeaponButton* WeaponButton::create(int type) {
    WeaponButton* button = new (std::nothrow) WeaponButton();
    // Deleting null is harmless, so one branch serves both a failed allocation and a failed
    // init().
    if (button == nullptr || !button->init(type)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool WeaponButton::init(int type) {
    // A second call succeeds without doing anything, even for another type: a button keeps its
    // first weapon.
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init() || !MeleeWeaponTypes::isValid(type)) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    weaponType_ = type;

    button_ = KelButton::create([this](engine::Ref*) { notifyWeaponSelected(); },
                                MeleeWeaponTypes::getMeleeWeaponImageFileName(type));
    // The picture is the one required part; the silhouette and the marker may be null.
    if (button_ == nullptr) {
        return false;
    }
    shadow_ = engine::Sprite::create(MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(type));
    // Added before the picture, so that the picture is drawn over it.
    if (shadow_ != nullptr) {
        shadow_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(shadow_);
    }
    button_->setAnchorPoint(0.0f, 0.0f);
    button_->setPosition(0.0f, 0.0f);
    addChild(button_);
    // Waits until the picture is placed, because the silhouette is centred on it: a 120 by 80
    // picture at the origin puts it at (60, 40).
    if (shadow_ != nullptr) {
        shadow_->setPosition(button_->getPositionX() + button_->getContentSize().width * 0.5f,
                             button_->getPositionY() + button_->getContentSize().height * 0.5f);
    }
    equippedMarker_ = engine::Sprite::create(EQUIPPED_MARKER_IMAGE_FILE_NAME);
    if (equippedMarker_ != nullptr) {
        equippedMarker_->setVisible(false);
        addChild(equippedMarker_);
    }
    // Must come before updateElement(), as the state and layout updates return early while the
    // flag is false.
    initialised_ = true;
    updateElement();
    return true;
}

bool WeaponButton::isUnlocked() const {
    if (weaponType_ == MeleeWeaponTypes::defaultMeleeWeaponType) {
        return true;
    }
    const Item* item = itemOf(weaponType_);
    return item != nullptr && item->isUnlocked();
}

void WeaponButton::setEquipped(bool isEquipped) {
    if (isEquipped == equipped_) {
        return;
    }
    equipped_ = isEquipped;
    if (equippedMarker_ != nullptr) {
        equippedMarker_->setVisible(equipped_);
    }
}

bool WeaponButton::toggleEquipped() {
    setEquipped(!equipped_);
    return equipped_;
}

void WeaponButton::notifyWeaponSelected() {
    const int type = weaponType_;
    // The bool from weaponSelected() is dropped, so a listener's answer has no effect here.
    listeners_.forEach([type](WeaponButtonListener* listener) { listener->weaponSelected(type); });
}

void WeaponButton::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void WeaponButton::updateState() {
    // The default weapon counts as unlocked without an item, so its picture is never hidden here.
    if (!initialised_ || weaponType_ == MeleeWeaponTypes::defaultMeleeWeaponType) {
        return;
    }
    // A hidden picture takes no taps: a locked weapon shows only its silhouette.
    if (const Item* item = itemOf(weaponType_)) {
        button_->setVisible(item->isUnlocked());
    }
}

void WeaponButton::updateLayout() {
    if (!initialised_) {
        return;
    }
    engine::LayerColor::setContentSize(button_->getContentSize());
    if (equippedMarker_ == nullptr) {
        return;
    }
    // Type 0 has the marker start at the picture's left edge; other types centre it, at x = 60 for
    // a picture 120 wide. With y at 0 and a middle anchor, half of it hangs below the bottom edge.
    if (weaponType_ == 0) {
        equippedMarker_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        equippedMarker_->setPosition(button_->getPositionX(), 0.0f);
    } else {
        equippedMarker_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        equippedMarker_->setPosition(
            button_->getPositionX() + button_->getContentSize().width * 0.5f, 0.0f);
    }
}

}  // namespace Morvek
