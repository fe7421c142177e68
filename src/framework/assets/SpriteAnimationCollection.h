#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/SpriteAnimation.h"

class FileReader;

// The animation prototypes read from the animation definition file. Users ask for a fresh copy
// by name and play that. The first collection constructed is the instance.
class SpriteAnimationCollection {
public:
    static const char* const ANIMATION_COLLECTION_HEADER;
    static constexpr float ANIMATION_COLLECTION_VERSION = 2.0f;

    static SpriteAnimationCollection* getInstance();
    void updateInstance();

    SpriteAnimationCollection();
    SpriteAnimationCollection(const SpriteAnimationCollection&) = delete;
    SpriteAnimationCollection& operator=(const SpriteAnimationCollection&) = delete;
    // A destroyed instance unregisters itself.
    virtual ~SpriteAnimationCollection();

    int numberOfAnimations() const { return static_cast<int>(animations_.size()); }
    SpriteAnimation* getAnimation(int index) const;
    // Names trimmed and compared ignoring case; the first match.
    SpriteAnimation* getAnimation(const char* name) const;
    SpriteAnimation* getAnimation(const std::string& name) const;
    bool hasAnimation(const char* name) const { return indexOfAnimation(name) >= 0; }
    bool hasAnimation(const std::string& name) const { return indexOfAnimation(name) >= 0; }
    bool hasAnimation(const SpriteAnimation* animation) const {
        return indexOfAnimation(animation) >= 0;
    }
    int indexOfAnimation(const char* name) const;
    int indexOfAnimation(const std::string& name) const;
    int indexOfAnimation(const SpriteAnimation* animation) const;

    // A copy of the stored animation, owned by the caller; null when there is none.
    std::unique_ptr<SpriteAnimation> getNewInstanceOfAnimation(int index) const;
    std::unique_ptr<SpriteAnimation> getNewInstanceOfAnimation(const char* name) const;
    std::unique_ptr<SpriteAnimation> getNewInstanceOfAnimation(const std::string& name) const;

    // Takes ownership of an animation with a valid type and at least one frame (names may
    // repeat; look-ups find the first). False, the animation still the caller's, otherwise.
    bool addAnimation(SpriteAnimation* animation);
    bool removeAnimation(int index);
    bool removeAnimation(const char* name);
    bool removeAnimation(const std::string& name);
    bool removeAnimation(const SpriteAnimation* animation);
    void clearAnimations() { animations_.clear(); }

    // Null for a file that cannot be opened or a wrong header; otherwise every animation up to
    // the first malformed one.
    static std::unique_ptr<SpriteAnimationCollection> readFrom(const char* fileName);
    static std::unique_ptr<SpriteAnimationCollection> readFrom(const std::string& fileName);
    static std::unique_ptr<SpriteAnimationCollection> readFrom(FileReader& reader);

private:
    static SpriteAnimationCollection* instance;

    std::vector<std::unique_ptr<SpriteAnimation>> animations_;
};
