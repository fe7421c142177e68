/*
 * Keeps animation prototypes in an ordered list and hands out clones, so that playing one leaves
 * the prototype alone. A look-up by name first becomes an index, with -1 for no match, and the
 * index versions turn an index out of range into null or false. readFrom fills a collection with
 * one animation after another until the reader yields none. A static pointer shared by the
 * collections names the current instance.
 */
#include "framework/assets/SpriteAnimationCollection.h"

#include "framework/assets/NameMatching.h"
#include "framework/core/FileReader.h"

const char* const SpriteAnimationCollection::ANIMATION_COLLECTION_HEADER =
    "Animation Collection Definition File";

SpriteAnimationCollection* SpriteAnimationCollection::instance = nullptr;

SpriteAnimationCollection* SpriteAnimationCollection::getInstance() {
    return instance;
}

// Replaces whatever collection was registered before; that one lives on but does not get its place
// back when this one is destroyed.
void SpriteAnimationCollection::updateInstance() {
    instance = this;
}

SpriteAnimationCollection::SpriteAnimationCollection() {
    if (instance == nullptr) {
        instance = this;
    }
}

SpriteAnimationCollection::~SpriteAnimationCollection() {
    if (instance == this) {
        instance = nullptr;
    }
}

SpriteAnimation* SpriteAnimationCollection::getAnimation(int index) const {
    if (index < 0 || index >= numberOfAnimations()) {
        return nullptr;
    }
    return animations_[static_cast<size_t>(index)].get();
}

SpriteAnimation* SpriteAnimationCollection::getAnimation(const char* name) const {
    return getAnimation(indexOfAnimation(name));
}

SpriteAnimation* SpriteAnimationCollection::getAnimation(const std::string& name) const {
    return getAnimation(name.c_str());
}

int SpriteAnimationCollection::indexOfAnimation(const char* name) const {
    return NameMatching::indexOfName(name, numberOfAnimations(), [this](int i) {
        return animations_[static_cast<size_t>(i)]->getName().c_str();
    });
}

int SpriteAnimationCollection::indexOfAnimation(const std::string& name) const {
    return indexOfAnimation(name.c_str());
}

// Goes by name, not by address: a separate object of the same name is found too, and the index may
// belong to that other animation.
int SpriteAnimationCollection::indexOfAnimation(const SpriteAnimation* animation) const {
    return animation == nullptr ? -1 : indexOfAnimation(animation->getName());
}

std::unique_ptr<SpriteAnimation> SpriteAnimationCollection::getNewInstanceOfAnimation(
    int index) const {
    const SpriteAnimation* animation = getAnimation(index);
    return animation == nullptr ? nullptr : animation->clone();
}

std::unique_ptr<SpriteAnimation> SpriteAnimationCollection::getNewInstanceOfAnimation(
    const char* name) const {
    return getNewInstanceOfAnimation(indexOfAnimation(name));
}

std::unique_ptr<SpriteAnimation> SpriteAnimationCollection::getNewInstanceOfAnimation(
    const std::string& name) const {
    return getNewInstanceOfAnimation(name.c_str());
}

bool SpriteAnimationCollection::addAnimation(SpriteAnimation* animation) {
    if (animation == nullptr || !SpriteAnimationTypes::isValid(animation->getType()) ||
        animation->numberOfSpriteFrames() < 1) {
        return false;
    }
    // From here the unique_ptr owns the animation and deletes it on removal, so the caller must
    // let go of it without deleting it.
    animations_.emplace_back(animation);
    return true;
}

bool SpriteAnimationCollection::removeAnimation(int index) {
    if (index < 0 || index >= numberOfAnimations()) {
        return false;
    }
    // Destroys the animation, so pointers to it from getAnimation dangle, and later animations
    // move down by one index.
    animations_.erase(animations_.begin() + index);
    return true;
}

bool SpriteAnimationCollection::removeAnimation(const char* name) {
    return removeAnimation(indexOfAnimation(name));
}

bool SpriteAnimationCollection::removeAnimation(const std::string& name) {
    return removeAnimation(name.c_str());
}

// Matches the address, unlike indexOfAnimation, so of two animations named alike exactly the given
// one goes. Null matches nothing, because addAnimation stores no null.
bool SpriteAnimationCollection::removeAnimation(const SpriteAnimation* animation) {
    for (size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].get() == animation) {
            return removeAnimation(static_cast<int>(i));
        }
    }
    return false;
}

std::unique_ptr<SpriteAnimationCollection> SpriteAnimationCollection::readFrom(
    const char* fileName) {
    if (NameMatching::trimmed(fileName).empty()) {
        return nullptr;
    }
    FileReader reader(fileName, false);
    if (!reader.open()) {
        return nullptr;
    }
    auto collection = readFrom(reader);
    reader.close();
    return collection;
}

std::unique_ptr<SpriteAnimationCollection> SpriteAnimationCollection::readFrom(
    const std::string& fileName) {
    return readFrom(fileName.c_str());
}

std::unique_ptr<SpriteAnimationCollection> SpriteAnimationCollection::readFrom(FileReader& reader) {
    // A reader that arrives open stays open for its owner.
    const bool openedHere = !reader.isOpen();
    if (openedHere && !reader.open()) {
        return nullptr;
    }
    if (!reader.readDefinitionHeader(ANIMATION_COLLECTION_HEADER, ANIMATION_COLLECTION_VERSION)) {
        return nullptr;
    }
    auto collection = std::make_unique<SpriteAnimationCollection>();
    while (std::unique_ptr<SpriteAnimation> animation = SpriteAnimation::readFrom(reader)) {
        // Ownership passes only when the add succeeds. A refused animation stays with the
        // unique_ptr and is destroyed at the end of the pass, and reading goes on.
        if (collection->addAnimation(animation.get())) {
            animation.release();
        }
    }
    if (openedHere) {
        reader.close();
    }
    return collection;
}
