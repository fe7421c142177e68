#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/assets/Music.h"
#include "framework/assets/Sound.h"
#include "framework/assets/SoundGroup.h"

class FileReader;

// The process-wide front to the audio engine: owns the sound groups read from the sound
// definition file, starts effects by file name or at random from a group, keeps every effect it
// started as a Sound until its declared duration has run out (update), plays one piece of
// background music, and carries the player's two switches (sound effects, music).
//
// Retired sounds that nobody else holds are kept and reused for later effects, and file look-ups
// are remembered, so playing and retiring effects allocates nothing once the game has warmed up.
class AudioManager : public engine::Ref {
public:
    static const char* const SOUND_GROUP_COLLECTION_HEADER;
    static constexpr float SOUND_GROUP_COLLECTION_VERSION = 1.0f;

    // Auto-released; null when allocation fails. The first manager constructed is the instance.
    static AudioManager* create();
    static AudioManager* getInstance();
    void updateInstance();

    AudioManager();
    // Copies the switches and the groups (not the active sounds or the music).
    AudioManager(const AudioManager& other);
    AudioManager& operator=(const AudioManager&) = delete;
    // A destroyed instance unregisters itself, so getInstance() never dangles.
    ~AudioManager() override;

    // --- switches -------------------------------------------------------------------------------

    bool isSoundEnabled() const { return soundEnabled_; }
    // Off pauses every effect, on resumes them.
    void setSoundEnabled(bool enabled);
    void enableSound() { setSoundEnabled(true); }
    void disableSound() { setSoundEnabled(false); }
    bool toggleSoundEnabled();
    bool isMusicEnabled() const { return musicEnabled_; }
    // Off pauses the music channel, on resumes it.
    void setMusicEnabled(bool enabled);
    void enableMusic() { setMusicEnabled(true); }
    void disableMusic() { setMusicEnabled(false); }
    bool toggleMusicEnabled();
    bool areSoundsPaused() const { return soundsPaused_; }

    // --- playing --------------------------------------------------------------------------------

    // The new sound (the manager holds a reference until it is retired), or null when sound is
    // off, the name is blank or the file does not exist. Its duration comes from the first group
    // that lists the file, else 0.
    Sound* playSound(const char* fileName, bool loop = false);
    Sound* playSound(const std::string& fileName, bool loop = false);
    // A random member of the group; null when sound is off, the group is empty or unknown, or the
    // picked file does not exist.
    Sound* playRandomSound(const SoundGroup& group, bool loop);
    Sound* playRandomSound(const char* groupName, bool loop = false);
    Sound* playRandomSound(const std::string& groupName, bool loop = false);
    Sound* playRandomSound(int groupIndex, bool loop = false);
    // Replaces the current music; null (current music untouched) when music is off, the name is
    // blank or the file does not exist.
    Music* playMusic(const char* fileName, bool loop = false);
    Music* playMusic(const std::string& fileName, bool loop = false);

    // --- active sounds --------------------------------------------------------------------------

    int numberOfActiveSounds() const { return static_cast<int>(activeSounds_.size()); }
    Sound* getActiveSound(int index) const;
    bool hasActiveSound(const Sound* sound) const { return indexOfActiveSound(sound) >= 0; }
    int indexOfActiveSound(const Sound* sound) const;
    bool hasActiveSoundWithID(int id) const { return indexOfActiveSoundWithID(id) >= 0; }
    int indexOfActiveSoundWithID(int id) const;
    Sound* getActiveSoundWithID(int id) const;

    // --- pausing and stopping -------------------------------------------------------------------

    void pauseActiveSounds();
    void pauseAllSounds();
    void resumeActiveSounds();
    void resumeAllSounds();
    void stopActiveSounds();
    void stopAllSounds();
    // The engine's music channel only; the Music object's flags are left alone.
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    void pauseAllSoundsAndMusic();
    // Resumes effects and music, each only while its switch is on.
    void resumeAllSoundsAndMusic();
    void stopAllSoundsAndMusic();
    // The active sound with that id, or else the engine's effect of that id directly.
    void pauseSoundWithID(int id);
    void resumeSoundWithID(int id);
    void stopSoundWithID(int id);

    bool hasMusicPlaying() const { return music_ != nullptr && music_->isPlaying(); }
    Music* getMusic() const { return music_; }

    // --- sound groups ---------------------------------------------------------------------------

    int numberOfSoundGroups() const { return static_cast<int>(soundGroups_.size()); }
    bool hasSoundGroup(const char* name) const { return indexOfSoundGroup(name) >= 0; }
    bool hasSoundGroup(const std::string& name) const { return hasSoundGroup(name.c_str()); }
    int indexOfSoundGroup(const char* name) const;
    int indexOfSoundGroup(const std::string& name) const { return indexOfSoundGroup(name.c_str()); }
    int indexOfSoundGroup(const SoundGroup* group) const;
    SoundGroup* getSoundGroup(int index) const;
    SoundGroup* getSoundGroup(const char* name) const;
    SoundGroup* getSoundGroup(const std::string& name) const { return getSoundGroup(name.c_str()); }
    // The first sound of that file name in any group, groups in order.
    const SoundInfo* getSoundInfo(const char* fileName) const;
    const SoundInfo* getSoundInfo(const std::string& fileName) const;
    // A new empty group, or null for a blank or taken name.
    SoundGroup* addSoundGroup(const char* name);
    SoundGroup* addSoundGroup(const std::string& name) { return addSoundGroup(name.c_str()); }
    // Takes ownership only when it returns true (refused for null or a taken name).
    bool addSoundGroup(SoundGroup* group);
    bool removeSoundGroup(int index);
    bool removeSoundGroup(const char* name);
    bool removeSoundGroup(const std::string& name) { return removeSoundGroup(name.c_str()); }
    bool removeSoundGroup(const SoundGroup* group);
    void clearSoundGroups() { soundGroups_.clear(); }

    // Reads the sound definition file into the groups. False for a file that cannot be opened, a
    // wrong header, or a malformed record (what was read before it stays). The flag is unused.
    bool readSoundGroupsFrom(const char* fileName, bool unused = false);
    bool readSoundGroupsFrom(const std::string& fileName, bool unused = false);
    bool readSoundGroupsFrom(FileReader& reader, bool unused = false);

    // --- per frame ------------------------------------------------------------------------------

    // Retires finished sounds, advances the others and the music. Nothing happens while sound is
    // off or paused, or for dt <= 0; music time advances only here.
    void update(float dt);

private:
    static AudioManager* instance;

    bool fileExists(const std::string& fileName);
    Sound* startSound(const SoundInfo& info, bool loop);
    void retire(Sound* sound);

    std::vector<std::unique_ptr<SoundGroup>> soundGroups_;
    bool soundEnabled_ = true;
    bool soundsPaused_ = false;
    bool musicEnabled_ = true;
    std::vector<Sound*> activeSounds_;       // each retained
    Music* music_ = nullptr;                 // retained
    std::vector<Sound*> spareSounds_;        // retired, held only here, ready for reuse
    std::vector<std::string> knownFiles_;    // names found to exist
    std::vector<std::string> refusedFiles_;  // names missing or damaged, said once
};
