#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "framework/core/VariableCollection.h"

namespace Morvek {

// The player's persistent switches and progress, kept in one collection and stored as a text
// file in the writable directory. The item manager's progress ("Obtained Items") is read and
// written with it. Other parts of the game read and write the four public values directly.
class SettingsManager : public engine::Ref {
public:
    static const char* const defaultSettingsFileName;
    static const bool defaultSoundEnabled;
    static const bool defaultMusicEnabled;
    static const int defaultEquippedWeapon;

    static const char* const OPTIONS_CATEGORY;
    static const char* const USER_DATA_CATEGORY;
    static const char* const SOUND_ENABLED_KEY;
    static const char* const MUSIC_ENABLED_KEY;
    static const char* const EQUIPPED_WEAPON_KEY;
    static const char* const HIGH_SCORE_KEY;
    // Scores are 32-bit; a stored score above this is not read.
    static constexpr long MAXIMUM_HIGH_SCORE = 2147483647L;

    // Auto-released; null when allocation fails.
    static SettingsManager* create();
    static SettingsManager* getInstance();

    SettingsManager();
    SettingsManager(const SettingsManager& other);
    SettingsManager& operator=(const SettingsManager& other);
    ~SettingsManager() override;

    void updateInstance();

    // Sound and music back on; the weapon, the high score and the stored collection stay.
    void reset();

    // The writable directory followed by the default file name.
    static std::string getSettingsFilePath();

    // Reads the file of that name in the writable directory. False, with nothing changed, when
    // it is missing or unreadable; otherwise every value that can be read replaces the current
    // one, the rest stay, and keys not managed here are kept for the next save.
    bool load();
    bool loadFrom(const char* fileName);
    bool loadFrom(const std::string& fileName);
    // Rewrites the whole file. False when it cannot be written; an existing file is then left as
    // it was.
    bool save();
    bool saveTo(const char* fileName);
    bool saveTo(const std::string& fileName);

    const VariableCollection& getSettings() const { return *settings; }

    bool soundEnabled;
    bool musicEnabled;
    // A melee weapon type.
    int equippedWeapon;
    long highScore;

    // Drops an uncategorised copy of a managed key that is about to be written into its
    // category. Shared with the item manager, whose keys live in the same file.
    static void dropUncategorisedCopy(VariableCollection& collection, const char* key);

private:
    static SettingsManager* instance;

    std::unique_ptr<VariableCollection> settings;
};

}  // namespace Morvek
