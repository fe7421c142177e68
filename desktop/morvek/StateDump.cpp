/*
 * Gathers a snapshot of the running game into a JSON document and writes such a document to disk.
 * The collecting half asks the director first, then the settings and the item manager, which are
 * looked up on their own and so can be filled in without a director. Small helpers read the
 * process's memory and work out where a visible button can be pressed. Collecting only reads the
 * game; writing takes any document and does not touch the game at all.
 */
#include "StateDump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "director/GameDirector.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/GameModes.h"
#include "game/Item.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/InfoPopup.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelButton.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"

namespace morvek_desktop {

using nlohmann::json;

namespace {
// The process's resident memory now and at its peak, in KiB (Linux; null elsewhere).
json memoryOfProcess() {
    // Where this file cannot be opened the loop never runs, and the value stays null instead of
    // becoming an object.
    std::ifstream status("/proc/self/status");
    json memory;
    std::string line;
    while (std::getline(status, line)) {
        for (const auto& [key, name] :
             {std::pair{"VmRSS:", "residentKiB"}, std::pair{"VmHWM:", "peakResidentKiB"}}) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            if (line.rfind(key, 0) == 0) {
                // strtol skips the blanks after the key and stops at the unit: "VmRSS:   5120 kB"
                // gives 5120.
                memory[name] = std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
            }
        }
    }
    return memory;
}
// Shown only when it and every node above it are.
bool shownOnScreen(const engine::Node* node) {
    // Walks up to the root, since a node can be flagged visible while a parent hides it. A null
    // node would pass as shown, so callers check for null first.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The middle of a shown node's box in design points, where a touch presses it.
void addTarget(json& targets, const char* name, const engine::Node* node) {
    // A missing or hidden node adds no key at all, so a name found among the targets can be
    // pressed at that moment.
    if (node == nullptr || !shownOnScreen(node)) {
        return;
    }
    const engine::Rect box = node->getBoundingBox();
    // A box at (100, 40) of size 60 by 20 has its middle at (130, 50).
    engine::Vec2 middle(box.origin.x + box.size.width * 0.5f,
                        box.origin.y + box.size.height * 0.5f);
    // The box is measured in the parent's space, so the parent does the conversion to world space.
    // A node without a parent keeps its point as it is.
    if (node->getParent() != nullptr) {
        middle = node->getParent()->convertToWorldSpace(middle);
    }
    targets[name] = json::array({middle.x, middle.y});
}

}  // namespace

json StateDump::collect(const HostFacts& host) {
    json state;
    state["frame"] = host.frame;
    state["time"] = host.time;
    state["fullscreen"] = host.fullscreen;
    state["inBackground"] = host.inBackground;
    state["backgroundCalls"] = host.backgroundCalls;
    state["memoryWarnings"] = host.memoryWarnings;
    state["cachedTextures"] = engine::TextureCache::getInstance()->getTextureCount();

    const Morvek::GameDirector* director = Morvek::GameDirector::getInstance();
    // Most of what follows hangs on this flag: a director that exists but is not initialised
    // counts as none.
    const bool hasDirector = director != nullptr && director->isInitialised();
    // Calls the reader only when there is a director to read, so the lambdas passed in may use the
    // pointer without a check of their own. Otherwise the key is still written, as null.
    auto fromDirector = [&](auto read) -> json { return hasDirector ? json(read()) : json(); };
    state["menuVisible"] = fromDirector([&] { return director->isMenuVisible(); });
    // Set to null first, so the key is in the document even when the condition below fails. The
    // other keys filled in under a condition follow the same pattern.
    state["menuState"] = nullptr;
    const Morvek::MorvekMenu* menu = hasDirector ? director->getMenu() : nullptr;
    if (menu != nullptr) {
        state["menuState"] = Morvek::MorvekMenuStates::toString(menu->getState());
    }
    state["paused"] = fromDirector([&] { return director->isPaused(); });
    state["gameMode"] = nullptr;
    // The mode is checked before it is turned into a name; one that is not valid stays null.
    if (hasDirector && Morvek::GameModes::isValid(director->getGameMode())) {
        state["gameMode"] = Morvek::GameModes::toString(director->getGameMode());
    }
    state["currentWave"] = fromDirector([&] { return director->getCurrentWave(); });
    state["startingWave"] = fromDirector([&] { return director->getStartingWave(); });
    state["checkpointWave"] = fromDirector([&] { return director->getCheckpointWave(); });
    state["score"] = fromDirector([&] { return director->getScore(); });
    state["checkpointScore"] = fromDirector([&] { return director->getCheckpointScore(); });
    state["lives"] = fromDirector([&] { return director->numberOfLives(); });
    state["maxLives"] = fromDirector([&] { return director->maxNumberOfLives(); });
    state["bombs"] = fromDirector([&] { return director->bombCount(); });
    state["maxBombs"] = fromDirector([&] { return director->maxBombCount(); });
    state["deaths"] = fromDirector([&] { return director->numberOfDeaths(); });
    state["threat"] = fromDirector([&] { return director->getThreat(); });
    state["remainingSpawns"] = fromDirector([&] { return director->getRemainingSpawns(); });
    state["activeHeads"] = nullptr;
    if (hasDirector && director->getZombieHeadManager() != nullptr) {
        state["activeHeads"] = director->getZombieHeadManager()->numberOfActiveZombieHeads();
    }
    // The wave phases: the completion notice, then the countdown to the next wave.
    state["waveCompletedDisplayed"] =
        fromDirector([&] { return director->isWaveCompletedDisplayed(); });
    state["countingDown"] = fromDirector([&] { return director->isCountingDownUntilNextWave(); });
    state["notification"] =
        fromDirector([&] { return std::string(director->getNotificationText()); });
    state["equippedWeapon"] = nullptr;
    if (hasDirector && director->getMeleeWeapon() != nullptr) {
        state["equippedWeapon"] = Morvek::MeleeWeaponTypes::toString(
            static_cast<int>(director->getMeleeWeapon()->getType()));
    }
    // The pools' sizes, active and idle entities together: bounded in steady play.
    json pools = json::object();
    // Without a director this stays an empty object, not null; a single missing pool is null
    // inside it.
    if (hasDirector) {
        // Generic because the managers are of different types; each needs only the two counting
        // methods. 12 active and 20 inactive entities give 32.
        auto size = [](const auto* pool) -> json {
            return pool == nullptr
                       ? json()
                       : json(pool->numberOfActiveEntities() + pool->numberOfInactiveEntities());
        };
        pools["heads"] = size(director->getZombieHeadManager());
        pools["gibs"] = size(director->getGibManager());
        pools["bloodSplats"] = size(director->getBloodSplatterManager());
        pools["explosions"] = size(director->getExplosionManager());
    }
    state["pools"] = pools;
    state["memory"] = memoryOfProcess();

    // Which play-field background shows: the regular one or Wave Z's.
    state["background"] = nullptr;
    if (hasDirector) {
        const engine::Sprite* waveZ = director->getWaveZBackground();
        const engine::Sprite* regular = director->getRegularBackground();
        // Wave Z is tested first, so it is the one reported if both are visible. With neither
        // visible the key stays null.
        if (waveZ != nullptr && waveZ->isVisible()) {
            state["background"] = "Wave Z";
        } else if (regular != nullptr && regular->isVisible()) {
            state["background"] = "Regular";
        }
    }
    state["popups"] = json::array();
    if (hasDirector) {
        // What covers play, from the bottom up; the options and information popups live in the
        // menu and show only with it.
        const bool menuShown = menu != nullptr && menu->isVisible();
        struct Shown {
            const engine::Node* node;
            bool inMenu;
            const char* name;
        };
        // The order of this table is the order of the names in the array, so a new popup belongs
        // at its place in the stack.
        const Shown shown[] = {
            {director->getItemDropDisplay(), false, "itemDrop"},
            {menu != nullptr ? menu->getOptionsPopup() : nullptr, true, "options"},
            {menu != nullptr ? menu->getInfoPopup() : nullptr, true, "information"},
            {director->getPausePopup(), false, "pause"},
            {director->getLosePopup(), false, "lose"},
        };
        for (const Shown& entry : shown) {
            // This looks at the node's own flag only, not at its parents as shownOnScreen does.
            // That is why popups in the menu need the menu's visibility as well.
            if (entry.node != nullptr && entry.node->isVisible() && (!entry.inMenu || menuShown)) {
                state["popups"].push_back(entry.name);
            }
        }
    }

    // Where a scripted touch finds the buttons on screen now (and the splash head to slash).
    json targets = json::object();
    if (hasDirector) {
        // The head is a target in the menu's Main state only; in other states it is left out even
        // if it is visible.
        if (menu != nullptr && menu->getState() == Morvek::MorvekMenuStates::Main) {
            addTarget(targets, "splashHead", menu->getMenuHead());
        }
        // A null menu is passed on as a null button, which addTarget leaves out.
        addTarget(targets, "play", menu != nullptr ? menu->getPlayButton() : nullptr);
        if (menu != nullptr) {
            addTarget(targets, "options", menu->getOptionsButton());
            addTarget(targets, "info", menu->getInfoButton());
            if (const Morvek::InfoPopup* info = menu->getInfoPopup()) {
                addTarget(targets, "infoClose", info->getCloseButton());
            }
            // While the menu is hidden the popup is taken as null, so its buttons are not looked
            // up.
            if (const Morvek::OptionsPopup* options =
                    menu->isVisible() ? menu->getOptionsPopup() : nullptr) {
                addTarget(targets, "optionsClose",
                          options->getButton(Morvek::OptionsPopup::CLOSE_BUTTON));
                addTarget(targets, "optionsReset",
                          options->getButton(Morvek::OptionsPopup::RESET_PROGRESS_BUTTON));
            }
        }
        addTarget(targets, "pause", director->getPauseButton());
        if (const Morvek::PausePopup* pause = director->getPausePopup()) {
            addTarget(targets, "pauseResume", pause->getButton(Morvek::PausePopup::RESUME_BUTTON));
            addTarget(targets, "pauseMainMenu",
                      pause->getButton(Morvek::PausePopup::MAIN_MENU_BUTTON));
            addTarget(targets, "pauseExit", pause->getButton(Morvek::PausePopup::EXIT_BUTTON));
        }
        if (const Morvek::LosePopup* lose = director->getLosePopup()) {
            addTarget(targets, "loseLastCheckpoint",
                      lose->getButton(Morvek::LosePopup::LAST_CHECKPOINT_BUTTON));
            addTarget(targets, "loseMainMenu",
                      lose->getButton(Morvek::LosePopup::MAIN_MENU_BUTTON));
        }
    }
    state["touchTargets"] = targets;

    const Morvek::SettingsManager* settings = Morvek::SettingsManager::getInstance();
    state["highScore"] = settings != nullptr ? json(settings->highScore) : json();
    state["settingsFile"] = Morvek::SettingsManager::getSettingsFilePath();
    // Writes of the settings by this run so far (the one on leaving comes after the dump).
    state["settingsWrites"] = settings != nullptr ? json(settings->getWriteCount()) : json();

    const Morvek::ItemManager* items = Morvek::ItemManager::getInstance();
    state["highestWaveUnlocked"] =
        items != nullptr ? json(items->getHighestWaveUnlocked()) : json();
    // Names go in by item index. Without an item manager the array is empty, while the highest
    // wave above is null.
    json obtained = json::array();
    if (items != nullptr) {
        for (int i = 0; i < items->numberOfItems(); ++i) {
            const Morvek::Item* item = items->getItem(i);
            if (item != nullptr && item->isObtained()) {
                obtained.push_back(item->getName());
            }
        }
    }
    state["obtainedItems"] = obtained;
    return state;
}

bool StateDump::write(const std::string& path, const json& state, std::string& error) {
    // Being in the same folder as the target, the temporary file can be renamed onto it without
    // crossing file systems.
    const std::string temporary = path + ".part";
    {
        // The stream lives in a block of its own so that the file is closed before it is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << state.dump(2) << '\n';
        // One check covers opening, writing and flushing, because a failed stream stays failed.
        // The partial file is then removed and whatever stood at the path is left as it was.
        if (!file.flush()) {
            error = "cannot write " + path;
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    // Replaces an existing file at the path. With the error code passed in, a failure is reported
    // through it instead of as a filesystem exception.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace morvek_desktop
