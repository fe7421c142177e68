/*
 * Plays a row of sprite frames on an engine sprite, with the frames added by hand or read from
 * definition entries by readFrom. The first added frame creates the sprite; the first play builds
 * the engine animation and an action, and later plays reuse them, so frames and duration belong
 * before that first play. The object retains its frames, sprite, animation and action, and
 * releaseEngineObjects gives them all up together. The end of a single run is noticed both by a
 * call-back in the action and by update, and both switch off the playing flag that also drives
 * automatic visibility.
 */
#include "framework/assets/SpriteAnimation.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "framework/core/FileReader.h"
#include "framework/core/KelUtilities.h"

// --- SpriteAnimationTypes -----------------------------------------------------------------------

const char* const SpriteAnimationTypes::spriteAnimationTypeNames[NumberOfSpriteAnimationTypes] = {
    "Single", "Loop"};

bool SpriteAnimationTypes::isValid(int type) {
    return type >= 0 && type < NumberOfSpriteAnimationTypes;
}

const char* SpriteAnimationTypes::toString(int type) {
    return isValid(type) ? spriteAnimationTypeNames[type] : "Invalid";
}

int SpriteAnimationTypes::parseFrom(const char* text) {
    if (text == nullptr) {
        return Invalid;
    }
    // The position in the name table is the type value, so " loop " gives 1. Text that matches no
    // name gives Invalid.
    const std::string trimmed = KelUtilities::trimString(text, true, true);
    for (int type = 0; type < NumberOfSpriteAnimationTypes; ++type) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, spriteAnimationTypeNames[type]) == 0) {
            return type;
        }
    }
    return Invalid;
}

int SpriteAnimationTypes::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

// --- SpriteAnimation ----------------------------------------------------------------------------

namespace {

std::string trimmed(const char* text) {
    return text == nullptr ? std::string() : KelUtilities::trimString(text, true, true);
}

bool isKey(const std::string& key, const char* expected) {
    return KelUtilities::compareStringsIgnoreCase(key, expected) == 0;
}

const char* const kNameKey = "Animation Name";
const char* const kTypeKey = "Animation Type";
const char* const kDurationKey = "Animation Duration";
const char* const kFrameCountKey = "Number of Frames";
const char* const kSpriteNameKey = "Sprite Name";
const char* const kSheetNameKey = "Sprite Sheet Name";
const char* const kFrameKey = "Frame";

// The cached frame of that name, or one made from the image file of that name (and cached).
engine::SpriteFrame* frameOrImage(const std::string& name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The cache is asked first, so a frame already registered under this name wins over an image
    // file and no texture is loaded for it.
    if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
        return frame;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (texture == nullptr) {
        return nullptr;
    }
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                              static_cast<float>(texture->getPixelsHigh())));
    if (frame != nullptr) {
        // Caching under the full name also matters later: makeSprite looks up the first frame by
        // this name.
        cache->addSpriteFrame(frame, name);
    }
    return frame;
}

// Frames named prefix + number + ".png", the number counting on from the trailing digits of the
// sprite name (0 without digits; a name of digits only is all prefix and counts from 1).
bool generateFrames(const std::string& spriteName, int count,
                    std::vector<engine::SpriteFrame*>& frames, std::string& firstName) {
    // Walks back over the trailing digits. "explode12" splits into "explode" and 12, so a count of
    // 3 gives explode12.png, explode13.png and explode14.png. "explode" starts at explode0.png,
    // and "12" is all prefix and starts at 121.png.
    size_t digits = spriteName.size();
    while (digits > 0 && spriteName[digits - 1] >= '0' && spriteName[digits - 1] <= '9') {
        --digits;
    }
    std::string prefix = spriteName;
    long long start = 0;
    if (digits == 0) {
        start = 1;
    } else if (digits < spriteName.size()) {
        prefix = spriteName.substr(0, digits);
        const char* first = spriteName.data() + digits;
        const char* last = spriteName.data() + spriteName.size();
        // The conversion fails when the digits don't fit the number type, and the second test
        // keeps start + k from overflowing in the loop below.
        if (std::from_chars(first, last, start).ec != std::errc() || start > (1LL << 62) - count) {
            return false;
        }
    }
    // No reserve: the count comes from the file, and a missing first frame ends the reading.
    for (int k = 0; k < count; ++k) {
        const std::string name = prefix + std::to_string(start + k) + ".png";
        engine::SpriteFrame* frame = frameOrImage(name);
        if (frame == nullptr) {
            // Frames found so far stay in the list; the caller drops the list when it gets false.
            return false;
        }
        if (k == 0) {
            firstName = name;
        }
        frames.push_back(frame);
    }
    return true;
}

// Reads `count` entries of "Frame: k", "Sprite Name: x", "Sprite Sheet Name: y" (any order);
// frame k is the cached frame "x.png". Every position 1..count must be filled.
bool readFrameList(FileReader& reader, int count, std::vector<engine::SpriteFrame*>& frames,
                   std::string& firstName) {
    // Ordered by position, so entries may come in any order and are still walked from 1 to count
    // at the end.
    std::map<int, std::pair<engine::SpriteFrame*, std::string>> byPosition;
    int entries = 0;
    int position = 0;
    std::string spriteName;
    std::string sheetName;
    std::string key;
    std::string value;
    // The count is tested before reading, so once the last entry is complete nothing more is taken
    // from the reader and what follows is left for the next reader.
    while (entries < count && reader.readDefinitionEntry(key, value)) {
        if (isKey(key, kFrameKey)) {
            bool valid = false;
            position = KelUtilities::parseInteger(value, &valid);
            if (!valid || position < 1 || position > count) {
                return false;
            }
        } else if (isKey(key, kSpriteNameKey)) {
            spriteName = value;
        } else if (isKey(key, kSheetNameKey)) {
            sheetName = value;
        } else {
            // An unknown key is skipped and leaves the half-read entry as it is.
            continue;
        }
        // An entry is complete as soon as all three parts are there, whichever came last. The
        // sheet name only has to be present; the look-up goes by the sprite name alone.
        if (position > 0 && !spriteName.empty() && !sheetName.empty()) {
            const std::string frameName = spriteName + ".png";
            engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
            if (frame == nullptr) {
                return false;
            }
            // A repeated position replaces the earlier frame but still counts as an entry, which
            // the size test after the loop catches.
            byPosition[position] = {frame, frameName};
            ++entries;
            // Cleared so that the next entry can't complete itself with parts of this one.
            position = 0;
            spriteName.clear();
            sheetName.clear();
        }
    }
    // Positions are limited to 1..count, so a map of exactly count elements has no gaps. With a
    // count of 3 and positions 1, 2, 2 there are three entries but only two elements, and the list
    // is refused.
    if (entries < count || static_cast<int>(byPosition.size()) != count) {
        return false;
    }
    // Reserving is fine here, as that many entries have really been read.
    frames.reserve(static_cast<size_t>(count));
    for (const auto& [k, entry] : byPosition) {
        frames.push_back(entry.first);
    }
    firstName = byPosition.begin()->second.second;
    return true;
}

}  // namespace

const float SpriteAnimation::minimumDuration = 1.0f / 30.0f;

namespace {
// NaN and infinity are refused alike: an endless animation would never report finished, and an
// explosion that never finishes keeps a lost game from ever completing.
bool isAcceptedDuration(float duration) {
    return std::isfinite(duration) && duration >= SpriteAnimation::minimumDuration;
}
}  // namespace

// Unusable values are replaced here, unlike in the setters, which refuse them and keep the old
// value: a duration of 0 becomes minimumDuration and an unknown type the default type.
SpriteAnimation::SpriteAnimation(const char* name, const char* spriteFileName, float duration,
                                 int type)
    : name_(trimmed(name)),
      spriteFileName_(trimmed(spriteFileName)),
      type_(SpriteAnimationTypes::isValid(type) ? type
                                                : SpriteAnimationTypes::defaultSpriteAnimationType),
      duration_(isAcceptedDuration(duration) ? duration : minimumDuration) {}

SpriteAnimation::SpriteAnimation(const std::string& name, const std::string& spriteFileName,
                                 float duration, int type)
    : SpriteAnimation(name.c_str(), spriteFileName.c_str(), duration, type) {}

SpriteAnimation::SpriteAnimation(const char* name, const char* spriteFileName, float duration,
                                 int type, const std::vector<engine::SpriteFrame*>& frames)
    : SpriteAnimation(name, spriteFileName, duration, type) {
    // Must follow the delegated constructor: the first frame creates the sprite, which needs the
    // sprite file name already set.
    addSpriteFrames(frames);
}

SpriteAnimation::SpriteAnimation(const std::string& name, const std::string& spriteFileName,
                                 float duration, int type,
                                 const std::vector<engine::SpriteFrame*>& frames)
    : SpriteAnimation(name.c_str(), spriteFileName.c_str(), duration, type, frames) {}

SpriteAnimation::SpriteAnimation(const SpriteAnimation& other) {
    copyFrom(other);
}

SpriteAnimation& SpriteAnimation::operator=(const SpriteAnimation& other) {
    if (this != &other) {
        // The old objects have to go first, since copyFrom appends to the frame list and a sprite
        // is made only while there is none. Without the self-assignment test this would drop the
        // very frames to be copied.
        releaseEngineObjects();
        copyFrom(other);
    }
    return *this;
}

SpriteAnimation::~SpriteAnimation() {
    releaseEngineObjects();
}

// Shares the frames, each retained once more, but not the sprite, animation or action: the copy
// gets its own sprite here and builds the rest when first played. It starts stopped and not
// paused, even if the other is playing.
void SpriteAnimation::copyFrom(const SpriteAnimation& other) {
    name_ = other.name_;
    spriteFileName_ = other.spriteFileName_;
    type_ = other.type_;
    duration_ = other.duration_;
    automaticVisibility_ = other.automaticVisibility_;
    playing_ = false;
    paused_ = false;
    // Comes last because making the sprite reads the file name, and applying visibility reads the
    // automatic and playing flags.
    addSpriteFrames(other.frames_);
}

void SpriteAnimation::releaseEngineObjects() {
    // The finishing call-back points at this object: it must not outlive it on the sprite.
    if (sprite_ != nullptr && action_ != nullptr) {
        sprite_->stopAction(action_);
    }
    engine::safeRelease(action_);
    engine::safeRelease(animation_);
    engine::safeRelease(sprite_);
    // One release for each retain made in addSpriteFrame; a frame added twice is in the list twice
    // and is released twice.
    for (engine::SpriteFrame* frame : frames_) {
        frame->release();
    }
    frames_.clear();
    playing_ = false;
    paused_ = false;
}

std::unique_ptr<SpriteAnimation> SpriteAnimation::clone() const {
    return std::make_unique<SpriteAnimation>(*this);
}

void SpriteAnimation::setName(const char* name) {
    name_ = trimmed(name);
}
void SpriteAnimation::setName(const std::string& name) {
    setName(name.c_str());
}
void SpriteAnimation::setSpriteFileName(const char* fileName) {
    spriteFileName_ = trimmed(fileName);
}
void SpriteAnimation::setSpriteFileName(const std::string& fileName) {
    setSpriteFileName(fileName.c_str());
}

bool SpriteAnimation::setType(int type) {
    if (!SpriteAnimationTypes::isValid(type)) {
        return false;
    }
    type_ = type;
    return true;
}

bool SpriteAnimation::setType(const char* typeName) {
    // An unknown name parses to Invalid, which the numeric setter refuses, so the current type
    // stays.
    return setType(SpriteAnimationTypes::parseFrom(typeName));
}

bool SpriteAnimation::setType(const std::string& typeName) {
    return setType(typeName.c_str());
}

bool SpriteAnimation::setDuration(float duration) {
    if (!isAcceptedDuration(duration)) {
        return false;
    }
    duration_ = duration;
    return true;
}

void SpriteAnimation::setAutomaticVisibilityEnabled(bool enabled) {
    automaticVisibility_ = enabled;
    // Applied at once, so enabling it hides the sprite of a stopped animation. Disabling it leaves
    // the sprite as it is.
    applyVisibility();
}

engine::SpriteFrame* SpriteAnimation::getSpriteFrame(int index) const {
    if (index < 0 || index >= numberOfSpriteFrames()) {
        return nullptr;
    }
    return frames_[static_cast<size_t>(index)];
}

// Compares addresses, and gives the first position of a frame that was added more than once.
int SpriteAnimation::indexOfSpriteFrame(const engine::SpriteFrame* frame) const {
    for (size_t i = 0; i < frames_.size(); ++i) {
        if (frames_[i] == frame) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SpriteAnimation::makeSprite() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(spriteFileName_);
    if (sprite == nullptr && !frames_.empty()) {
        // The named frame is not cached (a hand-made animation): start from the first frame.
        sprite = engine::Sprite::createWithSpriteFrame(frames_.front());
    }
    if (sprite != nullptr) {
        // Retained because this object keeps the sprite beyond the call. If no sprite could be
        // made, the member stays null and the next added frame tries again.
        sprite->retain();
        sprite_ = sprite;
    }
}

// Null is refused. The result tells whether the frame was added, not whether a sprite exists; play
// checks that itself.
bool SpriteAnimation::addSpriteFrame(engine::SpriteFrame* frame) {
    if (frame == nullptr) {
        return false;
    }
    frame->retain();
    frames_.push_back(frame);
    if (sprite_ == nullptr) {
        makeSprite();
    }
    // A sprite just made would otherwise show before the first play although visibility is
    // automatic.
    applyVisibility();
    return true;
}

bool SpriteAnimation::addSpriteFrames(const std::vector<engine::SpriteFrame*>& frames) {
    bool added = false;
    for (engine::SpriteFrame* frame : frames) {
        // The call stands on the left of the "or" so that it runs for each frame; the other way
        // round, adding would stop after the first success.
        added = addSpriteFrame(frame) || added;
    }
    return added;
}

void SpriteAnimation::setPlaying(bool playing) {
    playing_ = playing;
    applyVisibility();
}

void SpriteAnimation::applyVisibility() {
    if (automaticVisibility_ && sprite_ != nullptr) {
        sprite_->setVisible(playing_);
    }
}

// Makes sure of an engine animation, then either reruns the kept action or builds one for the
// current type. It returns true without restarting when already playing, and false when there is
// no sprite, no frame or an engine object can't be created. The playing flag is set only after the
// action runs, so a failure leaves the animation stopped.
bool SpriteAnimation::play() {
    if (playing_) {
        return true;
    }
    if (sprite_ == nullptr || frames_.empty()) {
        return false;
    }
    if (animation_ == nullptr) {
        engine::Animation* animation = engine::Animation::create();
        if (animation == nullptr) {
            return false;
        }
        for (engine::SpriteFrame* frame : frames_) {
            animation->addSpriteFrame(frame);
        }
        // The duration covers the whole run: 1.2 seconds over 12 frames shows each for 0.1. The
        // frame list was tested above, so this doesn't divide by zero.
        animation->setDelayPerUnit(duration_ / static_cast<float>(frames_.size()));
        animation->setRestoreOriginalFrame(type_ == SpriteAnimationTypes::Loop);
        animation->retain();
        animation_ = animation;
    }
    if (action_ != nullptr) {
        // Taken off the sprite before it is run again or released, since an action that has run
        // may still be attached.
        sprite_->stopAction(action_);
        // A replay runs the same action again from its start, so replaying allocates nothing;
        // only a change of type since it was built needs a new one.
        const bool loops = dynamic_cast<engine::RepeatForever*>(action_) != nullptr;
        // Only the Loop branch below builds a RepeatForever, so the class of the kept action tells
        // which type it was built for.
        if (loops == (type_ == SpriteAnimationTypes::Loop)) {
            sprite_->runAction(action_);
            setPlaying(true);
            return true;
        }
        engine::safeRelease(action_);
    }
    engine::Animate* animate = engine::Animate::create(animation_);
    if (animate == nullptr) {
        return false;
    }
    engine::Action* action = nullptr;
    if (type_ == SpriteAnimationTypes::Loop) {
        action = engine::RepeatForever::create(animate);
    } else {
        // The call-back comes after the last frame, so the playing flag drops when the sequence
        // ends, without waiting for update.
        action = engine::Sequence::create(
            {animate, engine::CallFunc::create([this] { animationFinished(); })});
    }
    if (action == nullptr) {
        return false;
    }
    // Our own reference keeps the action alive after the sprite lets go of it, both for the next
    // replay and for isFinished, which asks it whether it is done.
    action->retain();
    action_ = action;
    sprite_->runAction(action_);
    setPlaying(true);
    return true;
}

// Anything not playing counts as finished, including an animation that was never started. A
// playing loop is never finished; it ends through stop.
bool SpriteAnimation::isFinished() const {
    if (!playing_ || action_ == nullptr) {
        return true;
    }
    if (type_ == SpriteAnimationTypes::Loop) {
        return false;
    }
    return action_->isDone();
}

void SpriteAnimation::stop() {
    if (!playing_) {
        return;
    }
    // The action is stopped but kept, so the next play can run it again.
    if (sprite_ != nullptr && action_ != nullptr) {
        sprite_->stopAction(action_);
    }
    setPlaying(false);
}

// Uses no time step because the engine advances the action; this only checks for the end. It
// covers an action that is done while the playing flag is still set.
void SpriteAnimation::update(float /*dt*/) {
    if (sprite_ == nullptr) {
        setPlaying(false);
        return;
    }
    if (playing_ && isFinished()) {
        if (action_ != nullptr) {
            sprite_->stopAction(action_);
        }
        setPlaying(false);
    }
}

// A paused animation still counts as playing, so it stays visible. The early return passes only
// real changes on to the sprite, which is paused as a whole rather than just this action.
void SpriteAnimation::setPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    if (sprite_ != nullptr) {
        if (paused) {
            sprite_->pause();
        } else {
            sprite_->resume();
        }
    }
}

bool SpriteAnimation::togglePaused() {
    setPaused(!paused_);
    return paused_;
}

void SpriteAnimation::animationFinished() {
    setPlaying(false);
}

bool SpriteAnimation::operator==(const SpriteAnimation& other) const {
    // Only names are compared; frames, type and duration may differ.
    return KelUtilities::compareStringsIgnoreCase(name_, other.name_) == 0;
}

// Reads entries until name, type, duration and frame count are all known, then collects the frames
// and returns. Those four may come in any order, but a sprite name and sheet name meant for
// numbered frames must come before the last of them. Null means a bad value, a frame that can't be
// found, or entries that ran out too soon.
std::unique_ptr<SpriteAnimation> SpriteAnimation::readFrom(FileReader& reader) {
    std::string name;
    int type = SpriteAnimationTypes::Invalid;
    float duration = 0.0f;
    bool durationSet = false;
    int count = 0;
    std::string spriteName;
    std::string sheetName;
    std::string key;
    std::string value;
    while (reader.readDefinitionEntry(key, value)) {
        bool valid = false;
        if (isKey(key, kNameKey)) {
            name = value;
        } else if (isKey(key, kTypeKey)) {
            type = SpriteAnimationTypes::parseFrom(value);
            if (type < 0) {
                return nullptr;
            }
        } else if (isKey(key, kDurationKey)) {
            duration = KelUtilities::parseFloat(value, &valid);
            if (!valid || !isAcceptedDuration(duration)) {
                return nullptr;
            }
            durationSet = true;
        } else if (isKey(key, kFrameCountKey)) {
            count = KelUtilities::parseInteger(value, &valid);
            if (!valid || count < 1) {
                return nullptr;
            }
        } else if (isKey(key, kSpriteNameKey)) {
            spriteName = value;
        } else if (isKey(key, kSheetNameKey)) {
            sheetName = value;
        } else {
            continue;
        }
        // Checked after each known key. With the frame count as the last of the four, the pass
        // that reads it goes on to the frames below; earlier passes return to the reader.
        if (name.empty() || type < 0 || !durationSet || count < 1) {
            continue;
        }

        std::vector<engine::SpriteFrame*> frames;
        std::string firstName;
        // Both names given: the frames are numbered on from the sprite name. "walk1" with a count
        // of 4 needs walk1.png to walk4.png.
        if (!spriteName.empty() && !sheetName.empty()) {
            if (!generateFrames(spriteName, count, frames, firstName)) {
                return nullptr;
            }
        } else if (spriteName.empty() && sheetName.empty()) {
            // Neither name given: the entries that follow in the reader are taken as the frame
            // list.
            if (!readFrameList(reader, count, frames, firstName)) {
                return nullptr;
            }
        } else {
            // One name without the other fits neither form.
            return nullptr;
        }
        // The first frame's name becomes the sprite file name, so the constructor can make the
        // sprite from the cached frame. The constructor also retains the frames, which this list
        // holds only as plain pointers.
        return std::make_unique<SpriteAnimation>(name, firstName, duration, type, frames);
    }
    return nullptr;
}
