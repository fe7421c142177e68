/*
 * Keeps an owned list of sounds in which a file name, trimmed and compared ignoring case, serves
 * as the key. Look-ups by name, by sound and by index all come down to an index, with -1 for "not
 * found", which getSound turns into null and removeSound into false. Both addSound paths check
 * name, duration and duplicates before storing, and the random picks draw an index from the same
 * list.
 */
#include "framework/assets/SoundGroup.h"

#include <cmath>

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"

namespace {

std::string trimmed(const char* text) {
    return text == nullptr ? std::string() : KelUtilities::trimString(text, true, true);
}

// Written as a positive finite test so that NaN and infinity are refused: a sound that never
// ends would never be retired, and a song of endless length would never give way to the next.
bool isAcceptedDuration(float duration) {
    return duration > 0.0f && std::isfinite(duration);
}

}  // namespace

SoundGroup::SoundGroup(const char* name) : name_(trimmed(name)) {}

SoundGroup::SoundGroup(const std::string& name) : SoundGroup(name.c_str()) {}

// The list owns its sounds, so a copy needs new ones. Each is made as a plain SoundInfo, whatever
// class the original had.
SoundGroup::SoundGroup(const SoundGroup& other) : name_(other.name_) {
    sounds_.reserve(other.sounds_.size());
    for (const auto& sound : other.sounds_) {
        sounds_.push_back(std::make_unique<SoundInfo>(*sound));
    }
}

SoundGroup& SoundGroup::operator=(const SoundGroup& other) {
    if (this != &other) {
        // The copy is finished before anything here changes, so a failed allocation leaves this
        // group as it was. Pointers handed out earlier by this group end with the old list.
        SoundGroup copy(other);
        name_ = std::move(copy.name_);
        sounds_ = std::move(copy.sounds_);
    }
    return *this;
}

void SoundGroup::setName(const char* name) {
    name_ = trimmed(name);
}

void SoundGroup::setName(const std::string& name) {
    setName(name.c_str());
}

// The group stays the owner. The pointer survives further additions, since a growing vector moves
// only the owning pointers, but not removal, clearing or assignment.
SoundInfo* SoundGroup::getSound(int index) const {
    if (index < 0 || index >= numberOfSounds()) {
        return nullptr;
    }
    return sounds_[static_cast<size_t>(index)].get();
}

bool SoundGroup::hasSound(const SoundInfo* sound) const {
    return indexOfSound(sound) >= 0;
}

// Sounds are matched by file name, not by address, so a separate SoundInfo with the same name
// counts as present.
int SoundGroup::indexOfSound(const SoundInfo* sound) const {
    return sound == nullptr ? -1 : indexOfSoundWithFileName(sound->getFileName());
}

bool SoundGroup::hasSoundWithFileName(const char* fileName) const {
    return indexOfSoundWithFileName(fileName) >= 0;
}

bool SoundGroup::hasSoundWithFileName(const std::string& fileName) const {
    return hasSoundWithFileName(fileName.c_str());
}

// With "Hit.wav" stored, " hit.WAV " finds it; a null or blank name gives -1.
int SoundGroup::indexOfSoundWithFileName(const char* fileName) const {
    return NameMatching::indexOfName(fileName, numberOfSounds(), [this](int i) {
        return sounds_[static_cast<size_t>(i)]->getFileName().c_str();
    });
}

int SoundGroup::indexOfSoundWithFileName(const std::string& fileName) const {
    return indexOfSoundWithFileName(fileName.c_str());
}

SoundInfo* SoundGroup::getSoundWithFileName(const char* fileName) const {
    return getSound(indexOfSoundWithFileName(fileName));
}

SoundInfo* SoundGroup::getSoundWithFileName(const std::string& fileName) const {
    return getSoundWithFileName(fileName.c_str());
}

const char* SoundGroup::getSoundFileName(int index) const {
    const SoundInfo* sound = getSound(index);
    return sound == nullptr ? nullptr : sound->getFileName().c_str();
}

float SoundGroup::getSoundDuration(int index) const {
    const SoundInfo* sound = getSound(index);
    return sound == nullptr ? 0.0f : sound->getDuration();
}

float SoundGroup::getSoundDuration(const char* fileName) const {
    // A name that isn't found passes -1 on, and the index version answers 0 for it.
    return getSoundDuration(indexOfSoundWithFileName(fileName));
}

float SoundGroup::getSoundDuration(const std::string& fileName) const {
    return getSoundDuration(fileName.c_str());
}

SoundInfo* SoundGroup::getRandomSound() const {
    if (sounds_.empty()) {
        return nullptr;
    }
    // The bounds are the first and last index, 0 and 2 for three sounds, which is why the empty
    // list, with a last index of -1, is handled before.
    return getSound(KelUtilities::randomInteger(0, numberOfSounds() - 1, false));
}

int SoundGroup::getRandomSoundIndex() const {
    if (sounds_.empty()) {
        // An empty group gives the same 0 as a pick of the first sound; getSound(0) is then null,
        // so check its result.
        return 0;
    }
    return KelUtilities::randomInteger(0, numberOfSounds() - 1, false);
}

SoundInfo* SoundGroup::addSound(const char* fileName, float duration) {
    const std::string name = trimmed(fileName);
    // The name is trimmed first so that the blank test, the duplicate test and the stored name
    // agree.
    if (name.empty() || !isAcceptedDuration(duration) || hasSoundWithFileName(name.c_str())) {
        return nullptr;
    }
    sounds_.push_back(std::make_unique<SoundInfo>(name.c_str(), duration));
    return sounds_.back().get();
}

SoundInfo* SoundGroup::addSound(const std::string& fileName, float duration) {
    return addSound(fileName.c_str(), duration);
}

bool SoundGroup::addSound(SoundInfo* sound) {
    // The duplicate test goes by name, so a sound this group already holds is refused as well and
    // doesn't get a second owner.
    if (sound == nullptr || sound->getFileName().empty() ||
        !isAcceptedDuration(sound->getDuration()) || hasSound(sound)) {
        return false;
    }
    sounds_.emplace_back(sound);
    return true;
}

bool SoundGroup::removeSound(int index) {
    if (index < 0 || index >= numberOfSounds()) {
        return false;
    }
    // Destroys the sound and moves later ones down by one, so indexes kept by a caller go stale.
    sounds_.erase(sounds_.begin() + index);
    return true;
}

bool SoundGroup::removeSound(const SoundInfo* sound) {
    // The argument may be the held sound itself; it is destroyed then and must not be used
    // afterwards.
    return removeSound(indexOfSound(sound));
}

bool SoundGroup::removeSoundWithFileName(const char* fileName) {
    return removeSound(indexOfSoundWithFileName(fileName));
}

bool SoundGroup::removeSoundWithFileName(const std::string& fileName) {
    return removeSoundWithFileName(fileName.c_str());
}

bool SoundGroup::operator==(const SoundGroup& other) const {
    return KelUtilities::compareStringsIgnoreCase(name_, other.name_) == 0;
}
