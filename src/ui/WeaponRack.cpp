/*
 * Shows the weapons as a row of buttons and keeps one weapon type equipped. init() creates the
 * buttons, listens to them and restores the stored choice; after that weaponSelected() switches on
 * request, and updateState() drops a weapon that has become locked. A switch touches three things
 * that have to agree: equippedType_, the equipped state of the buttons, and the game itself, which
 * is told through UiGameLinks. Layout places the buttons from left to right and shrinks the whole
 * row if it is wider than the parent.
 */
#include "ui/WeaponRack.h"

#include <algorithm>
#include <new>

#include "framework/core/KelUtilities.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/UiGameLinks.h"
#include "ui/WeaponButton.h"

namespace Morvek {

WeaponRack* WeaponRack::create() {
    WeaponRack* rack = new (std::nothrow) WeaponRack();
    if (rack == nullptr || !rack->init()) {
        delete rack;
        return nullptr;
    }
    rack->autorelease();
    return rack;
}

bool WeaponRack::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    const SettingsManager* settings = SettingsManager::getInstance();
    // Without a settings object, or with a stored type that is out of range, the default takes
    // over before it is used to pick a button.
    const int wanted = settings != nullptr && MeleeWeaponTypes::isValid(settings->equippedWeapon)
                           ? settings->equippedWeapon
                           : SettingsManager::defaultEquippedWeapon;
    for (int type = 0; type < MeleeWeaponTypes::numberOfMeleeWeaponTypes; type++) {
        WeaponButton* button = WeaponButton::create(type);
        if (button == nullptr) {
            continue;
        }
        button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        button->addWeaponButtonListener(this);
        addChild(button);
        buttons_.push_back(button);
        if (type != wanted) {
            continue;
        }
        // The default type is equipped without asking for its lock state, so there is a weapon to
        // fall back on whatever the progress.
        if (type == MeleeWeaponTypes::defaultMeleeWeaponType || button->isUnlocked()) {
            equippedType_ = type;
            button->equip();
        } else {
            // The stored weapon is locked: the default one takes its place.
            fallBackToDefault(button);
        }
    }
    initialised_ = true;
    updateLayout();
    return true;
}

WeaponButton* WeaponRack::getButton(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

WeaponButton* WeaponRack::getButtonForType(int type) const {
    for (WeaponButton* button : buttons_) {
        if (button->getWeaponType() == type) {
            return button;
        }
    }
    return nullptr;
}

// Also called from init() while the row is still being built. The game is told even if the default
// type has no button, so equippedType_ and the game stay in step. Pass the button that loses its
// mark, or null if there is none.
void WeaponRack::fallBackToDefault(WeaponButton* lockedButton) {
    const int fallback = MeleeWeaponTypes::defaultMeleeWeaponType;
    equippedType_ = fallback;
    if (lockedButton != nullptr) {
        lockedButton->unequip();
    }
    if (WeaponButton* defaultButton = getButtonForType(fallback)) {
        defaultButton->equip();
    }
    UiGameLinks::equipWeapon(fallback);
}

bool WeaponRack::weaponSelected(int type) {
    if (!MeleeWeaponTypes::isValid(type)) {
        return false;
    }
    // Choosing the equipped weapon again succeeds without telling the game a second time. An empty
    // row accepts a valid type too, but equips nothing.
    if (buttons_.empty() || type == equippedType_) {
        return true;
    }
    WeaponButton* selected = getButtonForType(type);
    if (selected == nullptr || !selected->isUnlocked()) {
        return false;
    }
    // This must come before equippedType_ changes, since the old button is looked up by it.
    if (WeaponButton* current = getButtonForType(equippedType_)) {
        current->unequip();
    }
    equippedType_ = type;
    selected->equip();
    // No sound and no save here: the menu saves when a game starts.
    UiGameLinks::equipWeapon(type);
    return true;
}

void WeaponRack::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void WeaponRack::updateState() {
    for (WeaponButton* button : buttons_) {
        // Each button is refreshed first, so that the lock check below sees its present state.
        // Falling back inside the loop is possible because it leaves buttons_ itself unchanged.
        button->updateState();
        if (button->getWeaponType() != MeleeWeaponTypes::defaultMeleeWeaponType &&
            !button->isUnlocked() && button->isEquipped()) {
            // Locked again while equipped (a progress reset).
            fallBackToDefault(button);
        }
    }
}

void WeaponRack::updateLayout() {
    if (!initialised_) {
        return;
    }
    const engine::Size parent =
        getParent() == nullptr ? engine::Size(0.0f, 0.0f) : getParent()->getContentSize();
    const float m = KelUtilities::scaleValue(1.0f);
    // Starts with the two outer margins; each button adds its width, and a gap unless it is the
    // last. Three buttons of 50 with m = 1 give 2 + 51 + 51 + 50 = 154, at x = 1, 52 and 103.
    float width = 2.0f * m;
    float tallest = 0.0f;
    float x = m;
    for (std::size_t i = 0; i < buttons_.size(); i++) {
        WeaponButton* button = buttons_[i];
        const engine::Size& size = button->getContentSize();
        button->setPosition(x, m);
        x += size.width + m;
        width += size.width + (i + 1 < buttons_.size() ? m : 0.0f);
        tallest = std::max(tallest, size.height);
    }
    engine::LayerColor::setContentSize(engine::Size(width, tallest + 2.0f * m));
    // Only ever shrinks: a row of 154 in a parent of 77 gets 0.5, a wider parent gives 1. Without
    // a parent the width counts as 0 and so does the scale, until setParent() lays the row out
    // again.
    setScale(width > parent.width && width > 0.0f ? parent.width / width : 1.0f);
}

}  // namespace Morvek
