#include "ui/UiGameLinks.h"

#include "framework/core/KelUtilities.h"
#include "game/GameDirector.h"
#include "game/GameDirectorParts.h"
#include "game/SettingsManager.h"
#include "game/ZombieHeadTypes.h"
#include "game/carnage/MeleeWeaponTypes.h"

namespace Morvek {

namespace {
// The menu head's bucket chance is drawn as for this wave.
constexpr int MENU_HEAD_WAVE = 20;
constexpr float MENU_HEAD_MIN_ROTATION = -10.0f;
constexpr float MENU_HEAD_MAX_ROTATION = 20.0f;
}  // namespace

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

void UiGameLinks::setSwipeWeapon([[maybe_unused]] int type) {
#if MORVEK_HAS_MELEE_WEAPON
    GameDirector* director = GameDirector::getInstance();
    if (director != nullptr && director->getMeleeWeapon() != nullptr &&
        MeleeWeaponTypes::isValid(type)) {
        director->getMeleeWeapon()->setType(static_cast<MeleeWeaponTypes::MeleeWeaponType>(type));
    }
#endif
}

engine::Node* UiGameLinks::activateMenuHead() {
#if MORVEK_HAS_ZOMBIE_HEADS
    GameDirector* director = GameDirector::getInstance();
    ZombieHeadManager* heads = director == nullptr ? nullptr : director->getZombieHeadManager();
    if (heads == nullptr) {
        return nullptr;
    }
    ZombieHead* head = heads->activateZombieHead(
        ZombieHeadTypes::getRandomZombieHeadType(false, false), MENU_HEAD_WAVE);
    if (head == nullptr) {
        return nullptr;
    }
    head->setStatic(true);
    head->setRotation(
        KelUtilities::randomFloat(MENU_HEAD_MIN_ROTATION, MENU_HEAD_MAX_ROTATION, false));
    return head;
#else
    return nullptr;
#endif
}

int UiGameLinks::numberOfActiveZombieHeads() {
#if MORVEK_HAS_ZOMBIE_HEADS
    GameDirector* director = GameDirector::getInstance();
    ZombieHeadManager* heads = director == nullptr ? nullptr : director->getZombieHeadManager();
    return heads == nullptr ? 0 : heads->numberOfActiveZombieHeads();
#else
    return 0;
#endif
}

}  // namespace Morvek
