/*
 * Plays sound effects and music by file name or by random choice from a named group, and keeps
 * hold of what is playing. A request passes the sound switch, the lookup in the groups and a
 * remembered check that the file exists; then startSound takes a spare Sound or creates one and
 * adds it to the active list. The update call made each frame moves finished sounds back to the
 * spares, so they can be used again. The groups come from a definition file or are added by hand,
 * and the manager owns them.
 */
#include "framework/assets/AudioManager.h"

#include <cstring>
#include <new>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "framework/assets/NameMatching.h"
#include "framework/core/FileReader.h"
#include "framework/core/KelUtilities.h"

namespace {

// Room reserved up front so that steady play never grows these lists: effects at once, and
// the spares kept of them (the busiest moment so far is kept, up to this many).
constexpr size_t kReservedSounds = 256;
// Spares made before play: more than the game ever plays at once.
constexpr size_t kSparesMadeEarly = 64;
constexpr size_t kReservedFiles = 128;
// The spares hold names this long without growing (the game's are under 40 characters).
constexpr size_t kSpareNameLength = 63;

const char* const kGroupKey = "Sound Group Name";
const char* const kFileKey = "Sound File Name";
const char* const kDurationKey = "Sound Duration";

// Keys in the definition file match whatever their case.
bool isKey(const std::string& key, const char* expected) {
    return KelUtilities::compareStringsIgnoreCase(key, expected) == 0;
}

}  // namespace

const char* const AudioManager::SOUND_GROUP_COLLECTION_HEADER =
    "Sound Group Collection Definition File";

// A plain pointer that holds no reference: the manager lives only as long as someone else retains
// it.
AudioManager* AudioManager::instance = nullptr;

// The result is autoreleased, so a caller that wants to keep it must retain it. Null means memory
// ran out.
AudioManager* AudioManager::create() {
    AudioManager* manager = new (std::nothrow) AudioManager();
    if (manager != nullptr) {
        manager->autorelease();
    }
    return manager;
}

AudioManager* AudioManager::getInstance() {
    return instance;
}

// Takes over as the shared instance even if another manager holds that place; the constructor does
// so only when the place is free.
void AudioManager::updateInstance() {
    instance = this;
}

AudioManager::AudioManager() {
    activeSounds_.reserve(kReservedSounds);
    spareSounds_.reserve(kReservedSounds);
    knownFiles_.reserve(kReservedFiles);
    // Made now rather than on the first busy frame: a burst of effects takes spares, not memory.
    while (spareSounds_.size() < kSparesMadeEarly) {
        Sound* spare = Sound::createSpare(kSpareNameLength);
        if (spare == nullptr) {
            // Fewer spares are no failure: startSound creates a sound when the list is empty.
            break;
        }
        spareSounds_.push_back(spare);
    }
    if (instance == nullptr) {
        instance = this;
    }
}

// Copies the switches and makes its own copy of each group, because groups have a single owner.
// Playing sounds, music and the remembered file checks stay with the original; the delegated
// constructor gives the copy its own spares.
AudioManager::AudioManager(const AudioManager& other) : AudioManager() {
    soundEnabled_ = other.soundEnabled_;
    soundsPaused_ = other.soundsPaused_;
    musicEnabled_ = other.musicEnabled_;
    soundGroups_.reserve(other.soundGroups_.size());
    for (const auto& group : other.soundGroups_) {
        soundGroups_.push_back(std::make_unique<SoundGroup>(*group));
    }
}

AudioManager::~AudioManager() {
    // The manager holds one reference on each active and each spare sound and gives it back here.
    // A sound that a caller has retained lives on.
    for (Sound* sound : activeSounds_) {
        sound->release();
    }
    for (Sound* sound : spareSounds_) {
        sound->release();
    }
    engine::safeRelease(music_);
    // A second manager going away must not clear the pointer to the one in use.
    if (instance == this) {
        instance = nullptr;
    }
}

// --- switches -----------------------------------------------------------------------------------

void AudioManager::setSoundEnabled(bool enabled) {
    // Acts only on a real change, so switching off twice does not pause twice. Sounds already
    // playing are paused rather than stopped, and go on when the switch comes back.
    if (soundEnabled_ && !enabled) {
        pauseAllSounds();
    } else if (!soundEnabled_ && enabled) {
        resumeAllSounds();
    }
    soundEnabled_ = enabled;
}

bool AudioManager::toggleSoundEnabled() {
    setSoundEnabled(!soundEnabled_);
    return soundEnabled_;
}

// Works on the engine's background music directly, whether or not this manager started it.
void AudioManager::setMusicEnabled(bool enabled) {
    if (musicEnabled_ && !enabled) {
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    } else if (!musicEnabled_ && enabled) {
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
    musicEnabled_ = enabled;
}

bool AudioManager::toggleMusicEnabled() {
    setMusicEnabled(!musicEnabled_);
    return musicEnabled_;
}

// --- playing ------------------------------------------------------------------------------------

bool AudioManager::fileExists(const std::string& fileName) {
    // Names are compared exactly, so two spellings of one file are checked and remembered
    // separately.
    for (const std::string& known : knownFiles_) {
        if (known == fileName) {
            return true;
        }
    }
    for (const std::string& refused : refusedFiles_) {
        if (refused == fileName) {
            return false;
        }
    }
    // Looked for once a file: one line for a file that is missing (or a folder in its place),
    // however often it is asked for. Whether its contents can be played is the audio engine's to
    // say, when it loads the file.
    if (!engine::FileUtils::getInstance()->isFileExist(fileName)) {
        engine::AssetWarnings::getInstance()->report(
            fileName, "cannot be played: no regular file of that name in the asset folders");
        // The refusal lasts as long as the manager: a file that turns up later is still reported
        // as missing.
        refusedFiles_.push_back(fileName);
        return false;
    }
    knownFiles_.push_back(fileName);
    return true;
}

// The caller gets a pointer it does not own and must retain it to keep it beyond the sound's end.
// Null is possible only when no spare is left and creation fails.
Sound* AudioManager::startSound(const SoundInfo& info, bool loop) {
    Sound* sound = nullptr;
    if (!spareSounds_.empty()) {
        // A spare holds the manager's one reference; queue a release like a fresh create.
        sound = spareSounds_.back();
        spareSounds_.pop_back();
        sound->reuseFor(info);
        sound->autorelease();
    } else {
        sound = Sound::create(info);
        if (sound == nullptr) {
            return nullptr;
        }
    }
    // The manager's own reference. For a spare the count goes from 1 to 2 here and falls back to 1
    // when the queued release runs, which is the state retire looks for.
    sound->retain();
    sound->play(loop);
    activeSounds_.push_back(sound);
    return sound;
}

void AudioManager::retire(Sound* sound) {
    // Only a sound that nothing else holds can be reused; one that a caller still holds keeps
    // its finished state for that caller.
    if (sound->getReferenceCount() == 1 && spareSounds_.size() < spareSounds_.capacity()) {
        // The manager's reference moves along with the pointer, so the count is not touched. The
        // capacity test means this push never makes the list grow.
        spareSounds_.push_back(sound);
    } else {
        sound->release();
    }
}

Sound* AudioManager::playSound(const char* fileName, bool loop) {
    // While sound is off nothing is queued for later; the request is simply dropped.
    if (!soundEnabled_ || fileName == nullptr || fileName[0] == '\0') {
        return nullptr;
    }
    // A listed file brings the duration from its group; an unlisted one is played with a duration
    // of 0.
    if (const SoundInfo* info = getSoundInfo(fileName)) {
        return fileExists(info->getFileName()) ? startSound(*info, loop) : nullptr;
    }
    const SoundInfo unlisted(fileName, 0.0f);
    // The name is tested again in the form SoundInfo stores, which is also the form that gets
    // looked up.
    if (unlisted.getFileName().empty() || !fileExists(unlisted.getFileName())) {
        return nullptr;
    }
    return startSound(unlisted, loop);
}

Sound* AudioManager::playSound(const std::string& fileName, bool loop) {
    return playSound(fileName.c_str(), loop);
}

Sound* AudioManager::playRandomSound(const SoundGroup& group, bool loop) {
    if (!soundEnabled_) {
        return nullptr;
    }
    // A null choice plays nothing, just like a missing file.
    const SoundInfo* info = group.getRandomSound();
    if (info == nullptr || !fileExists(info->getFileName())) {
        return nullptr;
    }
    return startSound(*info, loop);
}

Sound* AudioManager::playRandomSound(const char* groupName, bool loop) {
    // An unknown group name gives null rather than falling back to a file of that name.
    const SoundGroup* group = getSoundGroup(groupName);
    return group == nullptr ? nullptr : playRandomSound(*group, loop);
}

Sound* AudioManager::playRandomSound(const std::string& groupName, bool loop) {
    return playRandomSound(groupName.c_str(), loop);
}

Sound* AudioManager::playRandomSound(int groupIndex, bool loop) {
    const SoundGroup* group = getSoundGroup(groupIndex);
    return group == nullptr ? nullptr : playRandomSound(*group, loop);
}

Music* AudioManager::playMusic(const char* fileName, bool loop) {
    if (!musicEnabled_ || fileName == nullptr || fileName[0] == '\0') {
        return nullptr;
    }
    const SoundInfo* listed = getSoundInfo(fileName);
    // A copy is made either way, so the rest of the method need not care whether the track was
    // listed.
    const SoundInfo info = listed != nullptr ? *listed : SoundInfo(fileName, 0.0f);
    if (info.getFileName().empty() || !fileExists(info.getFileName())) {
        return nullptr;
    }
    // The old track is stopped only after the new name has passed its checks, so asking for a
    // missing file leaves the current music playing.
    if (music_ != nullptr) {
        music_->stop();
        engine::safeRelease(music_);
    }
    Music* music = Music::create(info);
    if (music == nullptr) {
        return nullptr;
    }
    // Keeps the music alive beyond this call; the reference is given back when another track
    // replaces it or the manager is destroyed.
    music->retain();
    music_ = music;
    music->play(loop);
    return music;
}

Music* AudioManager::playMusic(const std::string& fileName, bool loop) {
    return playMusic(fileName.c_str(), loop);
}

// --- active sounds ------------------------------------------------------------------------------

Sound* AudioManager::getActiveSound(int index) const {
    // Also catches the -1 of a failed search, which lets getActiveSoundWithID pass its result
    // straight in.
    if (index < 0 || index >= numberOfActiveSounds()) {
        return nullptr;
    }
    return activeSounds_[static_cast<size_t>(index)];
}

// Compares addresses, so another Sound playing the same file does not match.
int AudioManager::indexOfActiveSound(const Sound* sound) const {
    for (size_t i = 0; i < activeSounds_.size(); ++i) {
        if (activeSounds_[i] == sound) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AudioManager::indexOfActiveSoundWithID(int id) const {
    for (size_t i = 0; i < activeSounds_.size(); ++i) {
        if (activeSounds_[i]->getSoundID() == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Sound* AudioManager::getActiveSoundWithID(int id) const {
    return getActiveSound(indexOfActiveSoundWithID(id));
}

// --- pausing and stopping -----------------------------------------------------------------------

void AudioManager::pauseActiveSounds() {
    for (Sound* sound : activeSounds_) {
        sound->pause();
    }
}

// Pauses the Sound objects as well as the engine's effects, so effects outside the active list
// fall silent too. The flag makes update leave the list alone until resumeAllSounds.
void AudioManager::pauseAllSounds() {
    pauseActiveSounds();
    engine::AudioEngine::getInstance()->pauseAllEffects();
    soundsPaused_ = true;
}

void AudioManager::resumeActiveSounds() {
    for (Sound* sound : activeSounds_) {
        sound->resume();
    }
}

void AudioManager::resumeAllSounds() {
    resumeActiveSounds();
    engine::AudioEngine::getInstance()->resumeAllEffects();
    soundsPaused_ = false;
}

// The list itself is not emptied: update takes out the sounds that report they are finished.
void AudioManager::stopActiveSounds() {
    for (Sound* sound : activeSounds_) {
        sound->stop();
    }
}

void AudioManager::stopAllSounds() {
    stopActiveSounds();
    engine::AudioEngine::getInstance()->stopAllEffects();
}

// Leaves musicEnabled_ as it is, so resumeAllSoundsAndMusic can still tell a pause from the
// player's own choice.
void AudioManager::pauseMusic() {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AudioManager::resumeMusic() {
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void AudioManager::stopMusic() {
    engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
}

void AudioManager::pauseAllSoundsAndMusic() {
    pauseAllSounds();
    pauseMusic();
}

void AudioManager::resumeAllSoundsAndMusic() {
    // Coming back to the foreground must not bring back what the player switched off: those
    // stay paused until their switch goes on again.
    if (soundEnabled_) {
        resumeAllSounds();
    }
    if (musicEnabled_) {
        resumeMusic();
    }
}

void AudioManager::stopAllSoundsAndMusic() {
    stopAllSounds();
    stopMusic();
}

// The active list is tried first so that the Sound object knows about its pause. An ID that is not
// in the list goes straight to the engine; resuming and stopping follow the same pattern.
void AudioManager::pauseSoundWithID(int id) {
    if (Sound* sound = getActiveSoundWithID(id)) {
        sound->pause();
    } else {
        engine::AudioEngine::getInstance()->pauseEffect(id);
    }
}

void AudioManager::resumeSoundWithID(int id) {
    if (Sound* sound = getActiveSoundWithID(id)) {
        sound->resume();
    } else {
        engine::AudioEngine::getInstance()->resumeEffect(id);
    }
}

void AudioManager::stopSoundWithID(int id) {
    if (Sound* sound = getActiveSoundWithID(id)) {
        sound->stop();
    } else {
        engine::AudioEngine::getInstance()->stopEffect(id);
    }
}

// --- sound groups -------------------------------------------------------------------------------

int AudioManager::indexOfSoundGroup(const char* name) const {
    // The lambda hands over one group name at a time, so the matching rules stay in NameMatching
    // and apply alike to looking up, adding and removing.
    return NameMatching::indexOfName(name, numberOfSoundGroups(), [this](int i) {
        return soundGroups_[static_cast<size_t>(i)]->getName().c_str();
    });
}

int AudioManager::indexOfSoundGroup(const SoundGroup* group) const {
    // Matches by name, not by address: a different group object with the same name gives the index
    // of the stored one. Removing by pointer works through this as well.
    return group == nullptr ? -1 : indexOfSoundGroup(group->getName().c_str());
}

SoundGroup* AudioManager::getSoundGroup(int index) const {
    if (index < 0 || index >= numberOfSoundGroups()) {
        return nullptr;
    }
    // The manager keeps ownership, so the pointer must not be deleted or used after the group is
    // removed.
    return soundGroups_[static_cast<size_t>(index)].get();
}

SoundGroup* AudioManager::getSoundGroup(const char* name) const {
    return getSoundGroup(indexOfSoundGroup(name));
}

const SoundInfo* AudioManager::getSoundInfo(const char* fileName) const {
    // Groups are searched in the order they were added. If a file is listed in two of them, the
    // first one supplies the duration.
    for (const auto& group : soundGroups_) {
        if (const SoundInfo* info = group->getSoundWithFileName(fileName)) {
            return info;
        }
    }
    return nullptr;
}

const SoundInfo* AudioManager::getSoundInfo(const std::string& fileName) const {
    return getSoundInfo(fileName.c_str());
}

SoundGroup* AudioManager::addSoundGroup(const char* name) {
    // Blank names and names already taken are refused, so a null result does not mean that the
    // group is absent.
    if (NameMatching::trimmed(name).empty() || hasSoundGroup(name)) {
        return nullptr;
    }
    soundGroups_.push_back(std::make_unique<SoundGroup>(name));
    return soundGroups_.back().get();
}

bool AudioManager::addSoundGroup(SoundGroup* group) {
    if (group == nullptr || group->getName().empty() || indexOfSoundGroup(group) >= 0) {
        return false;
    }
    // From here the manager owns the group, which must therefore come from new. After a false
    // return it still belongs to the caller.
    soundGroups_.emplace_back(group);
    return true;
}

bool AudioManager::removeSoundGroup(int index) {
    if (index < 0 || index >= numberOfSoundGroups()) {
        return false;
    }
    // Destroys the group and moves later ones down by one, so indices and SoundInfo pointers kept
    // from before no longer hold.
    soundGroups_.erase(soundGroups_.begin() + index);
    return true;
}

bool AudioManager::removeSoundGroup(const char* name) {
    return removeSoundGroup(indexOfSoundGroup(name));
}

bool AudioManager::removeSoundGroup(const SoundGroup* group) {
    return removeSoundGroup(indexOfSoundGroup(group));
}

bool AudioManager::readSoundGroupsFrom(const char* fileName, bool unused) {
    if (NameMatching::trimmed(fileName).empty()) {
        return false;
    }
    FileReader reader(fileName, false);
    if (!reader.open()) {
        return false;
    }
    // The reader is already open, so the other overload leaves it open, and it is closed here.
    const bool result = readSoundGroupsFrom(reader, unused);
    reader.close();
    return result;
}

bool AudioManager::readSoundGroupsFrom(const std::string& fileName, bool unused) {
    return readSoundGroupsFrom(fileName.c_str(), unused);
}

bool AudioManager::readSoundGroupsFrom(FileReader& reader, bool /*unused*/) {
    // A reader that arrives open is read from where it stands and left open for the caller.
    const bool openedHere = !reader.isOpen();
    if (openedHere && !reader.open()) {
        return false;
    }
    if (!reader.readDefinitionHeader(SOUND_GROUP_COLLECTION_HEADER,
                                     SOUND_GROUP_COLLECTION_VERSION)) {
        return false;
    }

    bool result = true;
    std::string groupName;
    std::string fileName;
    float duration = 0.0f;
    bool durationSet = false;
    std::string key;
    std::string value;
    while (reader.readDefinitionEntry(key, value)) {
        // An empty value under any key, or a key given twice in one record, ends the reading as
        // malformed.
        if (value.empty()) {
            // Groups and sounds from earlier records stay added: false means the reading stopped
            // early, not that nothing was loaded.
            result = false;
            break;
        }
        const bool groupKey = isKey(key, kGroupKey);
        const bool fileKey = isKey(key, kFileKey);
        const bool durationKey = isKey(key, kDurationKey);
        if (!groupKey && !fileKey && !durationKey) {
            // Other keys are skipped without ending the record, provided their value is not empty.
            continue;
        }
        // Text that is still set belongs to the unfinished record. The duration needs its own
        // flag, as 0 is a valid value.
        if ((groupKey && !groupName.empty()) || (fileKey && !fileName.empty()) ||
            (durationKey && durationSet)) {
            result = false;
            break;
        }
        if (groupKey) {
            groupName = value;
        } else if (fileKey) {
            fileName = value;
        } else {
            // Text that is no number counts as 0; any duration, even a refused one, completes
            // the record.
            duration = KelUtilities::parseFloat(value);
            durationSet = true;
        }
        // The three keys may come in any order; the last of them completes the record.
        if (!groupName.empty() && !fileName.empty() && durationSet) {
            SoundGroup* group = getSoundGroup(groupName);
            // Records naming the same group add to it, including a group that existed before the
            // file was read.
            if (group == nullptr) {
                group = addSoundGroup(groupName);
            }
            if (group != nullptr) {
                group->addSound(fileName, duration);
            }
            // Nothing carries over to the next record, so two sounds of one group must each give
            // the group name.
            groupName.clear();
            fileName.clear();
            durationSet = false;
        }
    }
    if (openedHere) {
        reader.close();
    }
    return result;
}

// --- per frame ----------------------------------------------------------------------------------

void AudioManager::update(float dt) {
    // The negated comparison turns away NaN as well as zero and negative steps.
    if (!soundEnabled_ || soundsPaused_ || !(dt > 0.0f)) {
        return;
    }
    for (size_t i = 0; i < activeSounds_.size();) {
        Sound* sound = activeSounds_[i];
        if (sound->isFinished()) {
            // The next sound slides into this slot, so the index stays put; moving on would skip
            // it. Playing order is kept for the rest.
            activeSounds_.erase(activeSounds_.begin() + static_cast<std::ptrdiff_t>(i));
            retire(sound);
        } else {
            // The finished test comes before the advance, so a sound that ends during this step is
            // retired on the next call.
            sound->update(dt);
            ++i;
        }
    }
    if (music_ != nullptr) {
        music_->update(dt);
    }
}
