// The settings manager on any bytes as "Morvek.txt": loading never crashes and keeps every value
// in its range, the next save succeeds, and a fresh start that loads the saved file ends with
// exactly the state the first load produced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzInput.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeaponTypes.h"

namespace {

using Morvek::ItemManager;
using Morvek::MeleeWeaponTypes;
using Morvek::SettingsManager;

// Managers as at start-up, registered as the instances; released by the caller.
void startUp(ItemManager** items, SettingsManager** settings) {
    *items = ItemManager::create();
    if (*items == nullptr) {
        std::abort();
    }
    (*items)->retain();
    (*items)->updateInstance();
    *settings = SettingsManager::create();
    (*settings)->retain();
    (*settings)->updateInstance();
}

void shutDown(ItemManager** items, SettingsManager** settings) {
    engine::safeRelease(*settings);
    engine::safeRelease(*items);
    engine::AutoreleasePool::getInstance()->clear();
}

std::string stateOf(const ItemManager& items, const SettingsManager& settings) {
    std::string state;
    state += settings.soundEnabled ? 'S' : 's';
    state += settings.musicEnabled ? 'M' : 'm';
    state += std::to_string(settings.equippedWeapon) + "/" + std::to_string(settings.highScore) +
             "/" + std::to_string(items.getHighestWaveUnlocked()) + "/";
    for (int i = 0; i < items.numberOfItems(); i++) {
        state += items.getItem(i)->isObtained() ? '1' : '0';
    }
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::FileUtils::getInstance()->setWritablePath(morvek_fuzz::scratchDirectory() + "/");
    if (morvek_fuzz::writeScratchFile(SettingsManager::defaultSettingsFileName, data, size)
            .empty()) {
        return 0;
    }

    ItemManager* items = nullptr;
    SettingsManager* settings = nullptr;
    startUp(&items, &settings);
    if (!settings->load()) {
        std::abort();  // the file exists, so it must load
    }
    if (!MeleeWeaponTypes::isValid(settings->equippedWeapon) || settings->highScore < 0 ||
        settings->highScore > SettingsManager::MAXIMUM_HIGH_SCORE ||
        items->getHighestWaveUnlocked() < 0 ||
        items->getHighestWaveUnlocked() > ItemManager::MAXIMUM_WAVE ||
        !items->getItem("Scimitar of Life")->isUnlocked()) {
        std::abort();
    }
    const std::string loaded = stateOf(*items, *settings);
    if (!settings->save()) {
        std::abort();
    }
    shutDown(&items, &settings);

    startUp(&items, &settings);
    if (!settings->load() || stateOf(*items, *settings) != loaded) {
        std::abort();  // the saved file lost or changed something
    }
    shutDown(&items, &settings);
    return 0;
}
