#pragma once

#include <string>
#include <vector>

#include "framework/scene/GameObjectPool.h"
#include "framework/scene/SpriteTrailElement.h"
#include "framework/scene/SpriteTrailOrders.h"

class SpriteAnimation;

namespace engine {
class Texture2D;
}

// A wake of small images behind a moving point. As the trail node moves (its owner sets its
// position and updates it every frame) it drops pooled elements into the target node, one
// spacing apart along its path: each shows an image of the sprite pool (or an animation of the
// animation pool) in the trail's order, is scaled and rotated as configured, fades over the last
// part of its lifespan and goes back to the pool. Elements stay where they were dropped.
//
// Spacing = spawn distance × (maximum random scale when random scaling is on, else the element
// scale). Once a stroke has started, a frame that moved two spacings or more fills the jump with
// evenly spaced elements from the last spawn position on (the first fill element lies on it), so a
// fast stroke leaves no gaps; the start of a stroke
// (setFirstElement(true)) is never joined to the end of the previous one.
//
// The images of the sprite pool are looked up once and kept, and every element keeps its own
// sprite, so a running trail allocates nothing once its pool has grown to the stroke's needs.
class SpriteTrail : public GameObjectPool<SpriteTrailElement> {
public:
    // Arguments as init() takes them. Auto-released; null when initialisation fails.
    static SpriteTrail* create(float spawnDistance, float elementLifespan, float relativeFadeOffset,
                               SpriteTrailOrders::SpriteTrailOrder order, int numberOfElements,
                               engine::Node* target);
    ~SpriteTrail() override;

    using GameSystem::init;
    // Negative distance and lifespan are raised to 0; an invalid order leaves Random; the given
    // number of elements (no image, lifespan 0) is made in advance.
    virtual bool init(float spawnDistance, float elementLifespan, float relativeFadeOffset,
                      SpriteTrailOrders::SpriteTrailOrder order, int numberOfElements,
                      engine::Node* target);

    // A new stroke, the last spawn position (0, 0) and no active element.
    void reset() override;
    void update(float dt) override;

    bool isFirstElement() const { return firstElement_; }
    float getSpawnDistance() const { return spawnDistance_; }
    // Kept for callers of the older interface: always false.
    bool hasSpawnedInitialElement() const { return false; }
    const engine::Vec2& getLastElementSpawnPosition() const { return lastSpawnPosition_; }
    float getElementLifespan() const { return elementLifespan_; }
    float getRelativeFadeOffset() const { return relativeFadeOffset_; }
    bool isAnimated() const { return animated_; }
    SpriteTrailOrders::SpriteTrailOrder getOrder() const { return order_; }
    float getElementScale() const { return elementScale_; }
    bool isRandomElementScalingEnabled() const { return randomScaling_; }
    float getMinRandomElementScale() const { return minRandomScale_; }
    float getMaxRandomElementScale() const { return maxRandomScale_; }
    float getElementRotation() const { return elementRotation_; }
    bool isRandomElementRotationEnabled() const { return randomRotation_; }
    float getMinRandomElementRotation() const { return minRandomRotation_; }
    float getMaxRandomElementRotation() const { return maxRandomRotation_; }
    // The spacing between elements as update() measures it.
    float getSpacing() const;

    // The next element starts a new stroke (the owner sets it when a stroke ends).
    void setFirstElement(bool firstElement) { firstElement_ = firstElement; }
    bool setSpawnDistance(float distance);
    // Also given to every active element; nothing when unchanged or when both old and new are 0
    // or less.
    void setElementLifespan(float lifespan);
    // A negative offset turns fading off.
    void setRelativeFadeOffset(float offset) { relativeFadeOffset_ = offset; }
    void setAnimated(bool animated) { animated_ = animated; }
    bool setOrder(SpriteTrailOrders::SpriteTrailOrder order);
    // Refuses a negative scale; otherwise also rescales every active element.
    bool setElementScale(float scale);
    void setRandomElementScalingEnabled(bool enabled) { randomScaling_ = enabled; }
    bool enableRandomElementScaling(float minimum, float maximum);
    void disableRandomElementScaling() { randomScaling_ = false; }
    bool setMinRandomElementScale(float scale);
    bool setMaxRandomElementScale(float scale);
    void setElementRotation(float degrees) { elementRotation_ = degrees; }
    void setRandomElementRotationEnabled(bool enabled) { randomRotation_ = enabled; }
    void enableRandomElemenRotation(float minimum, float maximum);
    void enableRandomElementRotation(float minimum, float maximum) {
        enableRandomElemenRotation(minimum, maximum);
    }
    void disableRandomElementRotation() { randomRotation_ = false; }
    void setMinRandomElementRotation(float degrees) { minRandomRotation_ = degrees; }
    void setMaxRandomElementRotation(float degrees) { maxRandomRotation_ = degrees; }

    // --- elements -------------------------------------------------------------------------------

    int numberOfActiveElements() const { return numberOfActiveEntities(); }
    bool hasActiveElement(const SpriteTrailElement* element) const {
        return hasActiveEntity(element);
    }
    int indexOfActiveElement(const SpriteTrailElement* element) const {
        return indexOfActiveEntity(element);
    }
    SpriteTrailElement* getActiveElement(int index) const { return getActiveEntity(index); }
    // Reuses the last inactive element (or makes one), configured as the trail says and added to
    // the target.
    SpriteTrailElement* activateElement();
    // An activated element at the position; a rotation of 0 or more is applied when random
    // rotation is off.
    SpriteTrailElement* spawnElement(const engine::Vec2& position, float rotation = -1.0f);
    bool deactivateElement(int index) { return deactivateEntity(index); }
    bool deactivateElement(const SpriteTrailElement* element) { return deactivateEntity(element); }
    void clearActiveElements() { clearActiveEntities(); }
    // Deactivates every element that is no longer alive; returns how many.
    int clearActiveDeadElements();
    int numberOfInactiveElements() const { return numberOfInactiveEntities(); }
    SpriteTrailElement* getInactiveElement(int index) const { return getInactiveEntity(index); }
    bool addInactiveElement(SpriteTrailElement* element) { return addInactiveEntity(element); }
    bool removeInactiveElement(int index) { return removeInactiveEntity(index); }
    void clearInactiveElements() { clearInactiveEntities(); }

    // --- sprite pool (image file names, distinct ignoring case) ---------------------------------

    int numberOfSpritesInPool() const { return static_cast<int>(sprites_.size()); }
    bool hasSpriteInPool(const char* name) const { return indexOfSpriteInPool(name) >= 0; }
    bool hasSpriteInPool(const std::string& name) const { return hasSpriteInPool(name.c_str()); }
    int indexOfSpriteInPool(const char* name) const;
    int indexOfSpriteInPool(const std::string& name) const {
        return indexOfSpriteInPool(name.c_str());
    }
    // Null out of range.
    const char* getSpriteFromPool(int index) const;
    const char* getRandomSpriteFromPool() const;
    // Trimmed; refuses null, blank and names already present. With no animation in the pool the
    // trail stops being animated.
    bool addSpriteToPool(const char* name);
    bool addSpriteToPool(const std::string& name) { return addSpriteToPool(name.c_str()); }
    bool removeSpriteFromPool(const char* name);
    bool removeSpriteFromPool(const std::string& name) {
        return removeSpriteFromPool(name.c_str());
    }
    void clearSpritePool();
    // Looks up every image of the sprite pool now and gives each inactive element a sprite of
    // its own, so that the first strokes only swap pictures too instead of making sprites.
    void prepareSpritePool();

    // --- animation pool (registry animations, not owned, distinct by name) ----------------------

    int numberOfSpritesAnimationsInPool() const { return static_cast<int>(animations_.size()); }
    bool hasSpriteAnimationInPool(const char* name) const {
        return indexOfSpriteAnimationInPool(name) >= 0;
    }
    bool hasSpriteAnimationInPool(const std::string& name) const {
        return hasSpriteAnimationInPool(name.c_str());
    }
    bool hasSpriteAnimationInPool(const SpriteAnimation* animation) const {
        return indexOfSpriteAnimationInPool(animation) >= 0;
    }
    int indexOfSpriteAnimationInPool(const char* name) const;
    int indexOfSpriteAnimationInPool(const std::string& name) const {
        return indexOfSpriteAnimationInPool(name.c_str());
    }
    int indexOfSpriteAnimationInPool(const SpriteAnimation* animation) const;
    const SpriteAnimation* getSpriteAnimationFromPool(int index) const;
    const SpriteAnimation* getRandomSpriteAnimationFromPool() const;
    // Refuses null, an animation without frames and a name already present. With no sprite in
    // the pool the trail becomes animated.
    bool addSpriteAnimationToPool(const SpriteAnimation* animation);
    bool removeSpriteAnimationFromPool(const char* name);
    bool removeSpriteAnimationFromPool(const std::string& name) {
        return removeSpriteAnimationFromPool(name.c_str());
    }
    bool removeSpriteAnimationFromPool(const SpriteAnimation* animation);
    void clearSpriteAnimationPool() { animations_.clear(); }

protected:
    SpriteTrail() = default;
    SpriteTrailElement* createEntity() override;

private:
    // The index of the pool entry the next element shows (-1 for an empty pool), by order.
    int nextPoolIndex(int poolSize, int& index);
    void showPoolImage(SpriteTrailElement* element);
    engine::Texture2D* textureOf(int spriteIndex);
    void fade(SpriteTrailElement* element) const;

    float spawnDistance_ = 0.0f;
    float elementLifespan_ = 0.0f;
    float relativeFadeOffset_ = 0.0f;
    SpriteTrailOrders::SpriteTrailOrder order_ = SpriteTrailOrders::Random;
    bool firstElement_ = true;
    engine::Vec2 lastSpawnPosition_;
    int spriteIndex_ = 0;
    int animationIndex_ = 0;
    float elementScale_ = 1.0f;
    bool randomScaling_ = false;
    float minRandomScale_ = 1.0f;
    float maxRandomScale_ = 1.0f;
    float elementRotation_ = 0.0f;
    bool randomRotation_ = false;
    float minRandomRotation_ = 0.0f;
    float maxRandomRotation_ = 360.0f;
    bool animated_ = false;

    std::vector<std::string> sprites_;
    // The texture of each sprite-pool entry, looked up at its first use (retained; null until
    // then or when the picture cannot be had).
    std::vector<engine::Texture2D*> spriteTextures_;
    std::vector<bool> spriteLookedUp_;
    std::vector<const SpriteAnimation*> animations_;
};
