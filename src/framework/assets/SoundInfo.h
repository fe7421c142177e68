#pragma once

#include <cstddef>
#include <string>

// One sound file and how long it plays. The audio engine never reports the end of an effect, so
// this declared duration is what retires a playing sound.
class SoundInfo {
public:
    // The name is trimmed of blanks and line breaks; a negative duration is stored as 0.
    explicit SoundInfo(const char* fileName = nullptr, float duration = 0.0f);
    SoundInfo(const std::string& fileName, float duration);
    SoundInfo(const SoundInfo&) = default;
    SoundInfo& operator=(const SoundInfo&) = default;
    virtual ~SoundInfo() = default;

    virtual const std::string& getFileName() const { return fileName_; }
    // Seconds.
    virtual float getDuration() const { return duration_; }

    // File names equal ignoring case; durations are not compared.
    bool operator==(const SoundInfo& other) const;
    bool operator!=(const SoundInfo& other) const { return !(*this == other); }

    // Room for a file name of this many characters, so that a later assignment does not allocate.
    void reserveFileName(std::size_t length) { fileName_.reserve(length); }

private:
    std::string fileName_;
    float duration_ = 0.0f;
};
