#include "game/SettingsManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/carnage/MeleeWeaponTypes.h"

namespace Morvek {

const char* const SettingsManager::defaultSettingsFileName = "Morvek.txt";
const bool SettingsManager::defaultSoundEnabled = true;
const bool SettingsManager::defaultMusicEnabled = true;
const int SettingsManager::defaultEquippedWeapon = MeleeWeaponTypes::defaultMeleeWeaponType;

const char* const SettingsManager::OPTIONS_CATEGORY = "Options";
const char* const SettingsManager::USER_DATA_CATEGORY = "User Data";
const char* const SettingsManager::SOUND_ENABLED_KEY = "Sound Enabled";
const char* const SettingsManager::MUSIC_ENABLED_KEY = "Music Enabled";
const char* const SettingsManager::EQUIPPED_WEAPON_KEY = "Equipped Weapon";
const char* const SettingsManager::HIGH_SCORE_KEY = "High Score";
const char* const SettingsManager::UNREADABLE_SUFFIX = ".unreadable";
const char* const SettingsManager::BEFORE_RESET_SUFFIX = ".before-reset";

SettingsManager* SettingsManager::instance = nullptr;

namespace {

// Only the two words count here: a switch is never guessed from "yes" or "1". A carriage return
// left by an editor with CR LF line ends is not part of the word.
void readSwitch(const char* value, bool* target) {
    if (value == nullptr) {
        return;
    }
    const std::string word = KelUtilities::trimString(value);
    if (KelUtilities::compareStringsIgnoreCase(word, "true") == 0) {
        *target = true;
    } else if (KelUtilities::compareStringsIgnoreCase(word, "false") == 0) {
        *target = false;
    }
}

}  // namespace

void SettingsManager::dropUncategorisedCopy(VariableCollection& collection, const char* key) {
    // A hand-made file may hold a managed key without a category; it is read from there only
    // while the category is missing. Once the category exists the uncategorised copy is never
    // read again, so it is dropped and the value is written into the category instead.
    collection.removeVariable(key, "");
}

SettingsManager* SettingsManager::create() {
    SettingsManager* manager = new (std::nothrow) SettingsManager();
    if (manager == nullptr) {
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

SettingsManager* SettingsManager::getInstance() {
    return instance;
}

SettingsManager::SettingsManager()
    : soundEnabled(defaultSoundEnabled),
      musicEnabled(defaultMusicEnabled),
      equippedWeapon(defaultEquippedWeapon),
      highScore(0),
      settings_(std::make_unique<VariableCollection>()) {
    if (instance == nullptr) {
        instance = this;
    }
}

SettingsManager::SettingsManager(const SettingsManager& other)
    : engine::Ref(),
      soundEnabled(other.soundEnabled),
      musicEnabled(other.musicEnabled),
      equippedWeapon(other.equippedWeapon),
      highScore(other.highScore),
      settings_(std::make_unique<VariableCollection>(*other.settings_)),
      protectedPath_(other.protectedPath_),
      unreadPath_(other.unreadPath_) {
    if (instance == nullptr) {
        instance = this;
    }
}

SettingsManager& SettingsManager::operator=(const SettingsManager& other) {
    if (this != &other) {
        soundEnabled = other.soundEnabled;
        musicEnabled = other.musicEnabled;
        equippedWeapon = other.equippedWeapon;
        highScore = other.highScore;
        *settings_ = *other.settings_;
        protectedPath_ = other.protectedPath_;
        unreadPath_ = other.unreadPath_;
    }
    if (instance == nullptr) {
        instance = this;
    }
    return *this;
}

SettingsManager::~SettingsManager() {
    // A destroyed manager must not stay reachable through the registry.
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingsManager::updateInstance() {
    instance = this;
}

void SettingsManager::reset() {
    soundEnabled = defaultSoundEnabled;
    musicEnabled = defaultMusicEnabled;
}

std::string SettingsManager::getSettingsFilePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + defaultSettingsFileName;
}

bool SettingsManager::load() {
    return loadFrom(defaultSettingsFileName);
}

bool SettingsManager::loadFrom(const char* fileName) {
    return fileName != nullptr && loadFrom(std::string(fileName));
}

bool SettingsManager::loadFrom(const std::string& fileName) {
    if (fileName.empty()) {
        return false;
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + fileName;
    engine::BoundedFile::Result outcome;
    std::unique_ptr<VariableCollection> collection =
        VariableCollection::readFrom(path, MAXIMUM_FILE_SIZE, outcome);
    if (collection == nullptr) {
        using Status = engine::BoundedFile::Status;
        if (outcome.status == Status::ReadError) {
            unreadPath_ = path;
            engine::AssetWarnings::getInstance()->report(
                path, "cannot be read (" + outcome.describe() +
                          "); playing with the default settings, and the file is left as it is "
                          "and not saved to until the next start");
        } else if (outcome.status != Status::Missing) {
            struct stat status {};
            if (::lstat(path.c_str(), &status) == 0) {
                keepAside(path);
                engine::AssetWarnings::getInstance()->report(
                    keptAsidePath_.empty() ? path : keptAsidePath_,
                    keptAsidePath_.empty()
                        ? "the settings file (" + outcome.describe() +
                              ") cannot be moved aside; playing with the default settings, "
                              "and it is not saved over"
                        : "the settings file " + path + " (" + outcome.describe() +
                              ") was moved here; playing with the default settings");
            }
        }
        return false;
    }
    settings_ = std::move(collection);
    if (unreadPath_ == path) {
        unreadPath_.clear();
    }

    readSwitch(settings_->getValue(SOUND_ENABLED_KEY, OPTIONS_CATEGORY), &soundEnabled);
    readSwitch(settings_->getValue(MUSIC_ENABLED_KEY, OPTIONS_CATEGORY), &musicEnabled);

    const MeleeWeaponTypes::MeleeWeaponType weapon =
        MeleeWeaponTypes::parseFrom(settings_->getValue(EQUIPPED_WEAPON_KEY, USER_DATA_CATEGORY));
    if (MeleeWeaponTypes::isValid(weapon)) {
        equippedWeapon = weapon;
    }

    bool valid = false;
    const long score =
        KelUtilities::parseLong(settings_->getValue(HIGH_SCORE_KEY, USER_DATA_CATEGORY), &valid);
    // The score is a 32-bit quantity; a larger number is not a score this game can have made.
    if (valid && score >= 0 && score <= MAXIMUM_HIGH_SCORE) {
        highScore = score;
    }

    if (ItemManager* items = ItemManager::getInstance()) {
        items->loadItemStates(settings_.get());
    }
    if (fileName == defaultSettingsFileName) {
        // What a save right now would write: the file only counts as changed once that differs.
        VariableCollection composed(*settings_);
        composeInto(composed);
        storedSnapshot_ = snapshotOf(composed);
        hasStoredSnapshot_ = true;
    }
    return true;
}

std::string SettingsManager::snapshotOf(const VariableCollection& collection) {
    std::string text;
    for (int i = 0; i < collection.numberOfVariables(); ++i) {
        const Variable* variable = collection.getVariable(i);
        if (variable == nullptr) {
            continue;
        }
        const char* category = collection.getCategory(variable->getCategory());
        text += category != nullptr ? category : "";
        text += '\x1f';
        text += variable->getID();
        text += '\x1f';
        text += variable->getValue();
        text += '\n';
    }
    return text;
}

bool SettingsManager::keepBeforeReset() {
    return saveTo(std::string(defaultSettingsFileName) + BEFORE_RESET_SUFFIX);
}

bool SettingsManager::saveIfChanged() {
    composeInto(*settings_);
    if (hasStoredSnapshot_ && snapshotOf(*settings_) == storedSnapshot_) {
        return true;
    }
    return save();
}

void SettingsManager::keepAside(const std::string& path) {
    struct stat status {};
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string aside = path + UNREADABLE_SUFFIX +
                                  (attempt == 1 ? std::string() : "." + std::to_string(attempt));
        // Never over an earlier backup: each may hold progress of its own.
        if (::lstat(aside.c_str(), &status) == 0) {
            continue;
        }
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            keptAsidePath_ = aside;
            if (protectedPath_ == path) {
                protectedPath_.clear();
            }
            return;
        }
        break;
    }
    protectedPath_ = path;
}

bool SettingsManager::save() {
    return saveTo(defaultSettingsFileName);
}

bool SettingsManager::saveTo(const char* fileName) {
    return fileName != nullptr && saveTo(std::string(fileName));
}

bool SettingsManager::saveTo(const std::string& fileName) {
    if (fileName.empty()) {
        return false;
    }
    composeInto(*settings_);

    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + fileName;
    struct stat status {};
    if (!protectedPath_.empty() && path == protectedPath_ && ::lstat(path.c_str(), &status) == 0) {
        return false;
    }
    if (!unreadPath_.empty() && path == unreadPath_) {
        return false;
    }
    int error = 0;
    if (!settings_->writeTo(path, error)) {
        // Said once: the next save point tries again with everything still in memory.
        engine::AssetWarnings::getInstance()->report(
            path, std::string("cannot save the settings (") +
                      (error != 0 ? std::strerror(error) : "write failed") +
                      "); the new values are kept and saved at the next chance");
        return false;
    }
    ++writeCount_;
    if (fileName == defaultSettingsFileName) {
        storedSnapshot_ = snapshotOf(*settings_);
        hasStoredSnapshot_ = true;
    }
    return true;
}

void SettingsManager::composeInto(VariableCollection& collection) const {
    // The categories exist before any value is set, so that a key a hand-made file held without
    // a category is written into its category (see dropUncategorisedCopy) and the first save
    // creates them in this order.
    collection.addCategory(OPTIONS_CATEGORY);
    collection.addCategory(USER_DATA_CATEGORY);
    collection.addCategory(ItemManager::OBTAINED_ITEMS_CATEGORY);

    dropUncategorisedCopy(collection, SOUND_ENABLED_KEY);
    collection.setValue(SOUND_ENABLED_KEY, soundEnabled, OPTIONS_CATEGORY);
    dropUncategorisedCopy(collection, MUSIC_ENABLED_KEY);
    collection.setValue(MUSIC_ENABLED_KEY, musicEnabled, OPTIONS_CATEGORY);
    // An out-of-range weapon in memory would be written as "Invalid", which no load accepts; the
    // next launch would start with the default weapon anyway, so that is what is written.
    const int weapon =
        MeleeWeaponTypes::isValid(equippedWeapon) ? equippedWeapon : defaultEquippedWeapon;
    dropUncategorisedCopy(collection, EQUIPPED_WEAPON_KEY);
    collection.setValue(EQUIPPED_WEAPON_KEY, MeleeWeaponTypes::toString(weapon),
                        USER_DATA_CATEGORY);
    dropUncategorisedCopy(collection, HIGH_SCORE_KEY);
    collection.setValue(HIGH_SCORE_KEY, KelUtilities::toString(highScore), USER_DATA_CATEGORY);

    if (const ItemManager* items = ItemManager::getInstance()) {
        items->saveItemStates(&collection);
    }
    collection.sortVariables();
}

}  // namespace Morvek
