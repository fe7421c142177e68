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
    // The game writes well under 4 KB (the switches, the weapon, the score and one line per
    // item); a file a thousand times larger is not one it wrote, and reading it would stall the
    // start. Such a file is treated as unreadable (see load).
    static constexpr long long MAXIMUM_FILE_SIZE = 4LL * 1024 * 1024;
    // Added to the file name of a settings file moved aside because it could not be read.
    static const char* const UNREADABLE_SUFFIX;
    // Added to the file name of the copy kept by keepBeforeReset().
    static const char* const BEFORE_RESET_SUFFIX;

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
    //
    // A file that cannot be opened or read (an I/O error, no permission) says nothing of what it
    // holds: it is left where it is, untouched, and every save to that name is refused for the
    // life of this manager, so that the defaults played with are never written over it.
    //
    // A file that was opened but is no file the game writes (something other than a regular
    // file, or more than MAXIMUM_FILE_SIZE bytes) may still hold the player's progress: it is
    // moved aside to "<name>.unreadable" beside it (".unreadable.2" and on when that is taken),
    // so that the next save, which writes the defaults, cannot overwrite it. When it cannot be
    // moved, saves to that name are refused instead (false) while it is there.
    //
    // Each of these, and a save that fails, is said once on stderr (engine::AssetWarnings).
    bool load();
    bool loadFrom(const char* fileName);
    bool loadFrom(const std::string& fileName);
    // Rewrites the whole file. False when it cannot be written (a full disk: the values stay in
    // memory for the next save), when it could not be read at the load, or when it is an
    // unreadable file that could not be moved aside; an existing file is then left as it was.
    bool save();
    bool saveTo(const char* fileName);
    bool saveTo(const std::string& fileName);
    // save(), unless the file would be written exactly as it was last read or written by this
    // manager (then true at once). What a phone's background calls for: nothing is lost, and
    // nothing is written for nothing.
    bool saveIfChanged();
    // Writes the settings as they are now to "<name>.before-reset" beside the file (replacing an
    // earlier copy), so that a progress reset can be undone by hand: the player renames it back.
    // Does not count as writing the settings file itself.
    bool keepBeforeReset();
    // How many times this manager wrote the settings file (for tests and the state dump).
    int getWriteCount() const { return writeCount_; }

    const VariableCollection& getSettings() const { return *settings_; }

    bool soundEnabled;
    bool musicEnabled;
    // A melee weapon type.
    int equippedWeapon;
    long highScore;

    // Drops an uncategorised copy of a managed key that is about to be written into its
    // category. Shared with the item manager, whose keys live in the same file.
    static void dropUncategorisedCopy(VariableCollection& collection, const char* key);

    // Where the last load moved an unreadable file ("" when none was moved).
    const std::string& getKeptAsidePath() const { return keptAsidePath_; }
    // The file a load could not read, which is not written this run ("" when none).
    const std::string& getUnreadPath() const { return unreadPath_; }

private:
    static SettingsManager* instance;

    void keepAside(const std::string& path);
    // Puts the managed values (and the item states) into the collection, as a save writes them.
    void composeInto(VariableCollection& collection) const;
    // The collection as the file would hold it, to tell whether anything changed.
    static std::string snapshotOf(const VariableCollection& collection);

    std::unique_ptr<VariableCollection> settings_;
    std::string keptAsidePath_;
    // An unreadable file that could not be moved: never written over.
    std::string protectedPath_;
    // A file that could not be read: never written over while this manager lives.
    std::string unreadPath_;
    // The default file as this manager last read or wrote it; empty before either.
    std::string storedSnapshot_;
    bool hasStoredSnapshot_ = false;
    int writeCount_ = 0;
};

}  // namespace Morvek
