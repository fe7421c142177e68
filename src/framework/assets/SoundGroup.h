#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/SoundInfo.h"

// A named list of sounds from which one is picked at random ("Zombie Death", a weapon's hits).
// Holds no two sounds of the same file name (ignoring case) and none with a duration <= 0.
class SoundGroup {
public:
    explicit SoundGroup(const char* name = nullptr);
    explicit SoundGroup(const std::string& name);
    SoundGroup(const SoundGroup& other);
    SoundGroup& operator=(const SoundGroup& other);
    virtual ~SoundGroup() = default;

    const std::string& getName() const { return name_; }
    // Trimmed; a null name empties it.
    void setName(const char* name);
    void setName(const std::string& name);

    int numberOfSounds() const { return static_cast<int>(sounds_.size()); }
    SoundInfo* getSound(int index) const;
    bool hasSound(const SoundInfo* sound) const;
    int indexOfSound(const SoundInfo* sound) const;
    bool hasSoundWithFileName(const char* fileName) const;
    bool hasSoundWithFileName(const std::string& fileName) const;
    int indexOfSoundWithFileName(const char* fileName) const;
    int indexOfSoundWithFileName(const std::string& fileName) const;
    SoundInfo* getSoundWithFileName(const char* fileName) const;
    SoundInfo* getSoundWithFileName(const std::string& fileName) const;
    // Null when the index is out of range.
    const char* getSoundFileName(int index) const;
    // 0 when not found.
    float getSoundDuration(int index) const;
    float getSoundDuration(const char* fileName) const;
    float getSoundDuration(const std::string& fileName) const;

    // A member chosen uniformly by the shared generator; null when empty.
    SoundInfo* getRandomSound() const;
    // 0 when empty.
    int getRandomSoundIndex() const;

    // The new sound, or null for a blank name, a duration <= 0 or a file name already present.
    SoundInfo* addSound(const char* fileName, float duration);
    SoundInfo* addSound(const std::string& fileName, float duration);
    // Takes ownership only when it returns true.
    bool addSound(SoundInfo* sound);
    bool removeSound(int index);
    bool removeSound(const SoundInfo* sound);
    bool removeSoundWithFileName(const char* fileName);
    bool removeSoundWithFileName(const std::string& fileName);
    void clearSounds() { sounds_.clear(); }

    // Names equal ignoring case.
    bool operator==(const SoundGroup& other) const;
    bool operator!=(const SoundGroup& other) const { return !(*this == other); }

private:
    std::string name_;
    std::vector<std::unique_ptr<SoundInfo>> sounds_;
};
