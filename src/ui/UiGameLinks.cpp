/*
 * Connects the menus to the weapon and the zombie heads through the GameControls instance. Each
 * step checks that the manager it needs exists, so a call made without a running director changes
 * nothing in play and yields null or 0 where a result is due.
 */
#include "ui/UiGameLinks.h"

#include "framework/core/KelUtilities.h"
#include "game/SettingsManager.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/ZombieHeadTypes.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/GameControls.h"

namespace Morvek {

namespace {
// The menu head's bucket chance is drawn as for this wave.
constexpr int MENU_HEAD_WAVE = 20;
constexpr float MENU_HEAD_MIN_ROTATION = -10.0f;
constexpr float MENU_HEAD_MAX_ROTATION = 20.0f;
}  // namespace

// The type is checked before anything changes, so an invalid one never reaches the settings. A
// valid type is stored and reported as true even when there is no weapon to change yet.
bool UiGameLinks::equipWeapon(int type) {
    if (!MeleeWeaponTypes::isValid(type)) {
        return false;
    }
    setSwipeWeapon(type);
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->equippedWeapon = type;
    }
    return true;
}

void UiGameLinks::setSwipeWeapon(int type) {
    GameControls* director = GameControls::getInstance();
    // The type is checked again because this method can be called directly, and the cast below
    // needs a valid value.
    if (director != nullptr && director->getMeleeWeapon() != nullptr &&
        MeleeWeaponTypes::isValid(type)) {
        director->getMeleeWeapon()->setType(static_cast<MeleeWeaponTypes::MeleeWeaponType>(type));
    }
}

engine::Node* UiGameLinks::activateMenuHead() {
    GameControls* director = GameControls::getInstance();
    ZombieHeadManager* heads = director == nullptr ? nullptr : director->getZombieHeadManager();
    if (heads == nullptr) {
        return nullptr;
    }
    // The manager may have no head to give, so the result is tested before it is set up.
    ZombieHead* head = heads->activateZombieHead(
        ZombieHeadTypes::getRandomZombieHeadType(false, false), MENU_HEAD_WAVE);
    if (head == nullptr) {
        return nullptr;
    }
    // Launched heads are centred on their position; a fresh pool head is not yet, and the
    // blade is tested against a circle around that position.
    head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    head->setStatic(true);
    head->setRotation(
        KelUtilities::randomFloat(MENU_HEAD_MIN_ROTATION, MENU_HEAD_MAX_ROTATION, false));
    return head;
}

int UiGameLinks::numberOfActiveZombieHeads() {
    GameControls* director = GameControls::getInstance();
    ZombieHeadManager* heads = director == nullptr ? nullptr : director->getZombieHeadManager();
    return heads == nullptr ? 0 : heads->numberOfActiveZombieHeads();
}

}  // namespace Morvek
