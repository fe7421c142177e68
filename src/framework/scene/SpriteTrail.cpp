/*
 * Drops elements along the path of a moving node and fades them as they age. update() ages the
 * active elements, returns the dead ones to the pool, then measures how far the node has moved
 * since the last drop and spawns enough elements to cover that stretch. Each spawn goes through
 * the base pool's activateEntity(), where lifespan, scale, rotation and the next image are set.
 * Images come from a pool of sprites or one of animations, as animated_ says; sprite names,
 * textures and lookup flags sit in three vectors that must keep the same length and order.
 */
#include "framework/scene/SpriteTrail.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "framework/assets/NameMatching.h"
#include "framework/assets/SpriteAnimation.h"
#include "framework/core/KelUtilities.h"

SpriteTrail* SpriteTrail::create(float spawnDistance, float elementLifespan,
                                 float relativeFadeOffset,
                                 SpriteTrailOrders::SpriteTrailOrder order, int numberOfElements,
                                 engine::Node* target) {
    auto* trail = new (std::nothrow) SpriteTrail();
    if (trail == nullptr) {
        return nullptr;
    }
    if (!trail->init(spawnDistance, elementLifespan, relativeFadeOffset, order, numberOfElements,
                     target)) {
        trail->release();
        return nullptr;
    }
    // The caller does not own the result: it must retain the trail or add it to a parent to keep
    // it.
    trail->autorelease();
    return trail;
}

SpriteTrail::~SpriteTrail() {
    // Balances the retain in textureOf(). A slot is null for a sprite not looked up yet or one
    // whose texture could not be loaded. The elements themselves are released afterwards by the
    // base pool's destructor.
    for (engine::Texture2D* texture : spriteTextures_) {
        engine::safeRelease(texture);
    }
}

bool SpriteTrail::init(float spawnDistance, float elementLifespan, float relativeFadeOffset,
                       SpriteTrailOrders::SpriteTrailOrder order, int numberOfElements,
                       engine::Node* target) {
    spawnDistance_ = std::max(0.0f, spawnDistance);
    elementLifespan_ = std::max(0.0f, elementLifespan);
    relativeFadeOffset_ = relativeFadeOffset;
    // An invalid order does not fail the initialisation; the member keeps the value it had.
    if (SpriteTrailOrders::isValid(order)) {
        order_ = order;
    }
    return initPool(numberOfElements, target);
}

SpriteTrailElement* SpriteTrail::createEntity() {
    // Made without an image and with no lifespan, since activateElement() sets both on every
    // activation.
    return SpriteTrailElement::create(nullptr, 0.0f);
}

void SpriteTrail::reset() {
    // Keeps the next spawn from filling a gap that starts at the zeroed position below. The sprite
    // and animation cursors are left alone, so an ordered sequence carries on after a reset.
    firstElement_ = true;
    lastSpawnPosition_ = engine::Vec2();
    clearActiveElements();
}

float SpriteTrail::getSpacing() const {
    // Under random scaling the largest scale counts, whatever size the elements really get: a
    // spawn distance of 10 with a maximum of 1.5 gives a spacing of 15.
    return spawnDistance_ * (randomScaling_ ? maxRandomScale_ : elementScale_);
}

void SpriteTrail::fade(SpriteTrailElement* element) const {
    const float f = relativeFadeOffset_;
    const float lifespan = element->getLifespan();
    const float t = element->getTimeAlive();
    // A negative offset turns fading off, and an element stays opaque until its age passes the
    // offset's share of the lifespan. The negated tests also return on NaN.
    if (f < 0.0f || !(lifespan > 0.0f) || !(t > lifespan * f)) {
        return;
    }
    const float fadeTime = lifespan * (1.0f - f);
    if (!(fadeTime > 0.0f)) {
        return;  // an offset of 1 or more leaves no time to fade: opaque until removed
    }
    // With a lifespan of 2, an offset of 0.5 and an age of 1.5, the fade time is 1, faded is 0.5
    // and the opacity becomes 127.
    const float faded = std::clamp((t - lifespan * f) / fadeTime, 0.0f, 1.0f);
    element->setOpacity(static_cast<uint8_t>((1.0f - faded) * 255.0f));
}

void SpriteTrail::update(float dt) {
    // Calls the node's update and not the pool's, which would update each active element a second
    // time besides the loop below.
    engine::Node::update(dt);
    if (!isEnabled() || isPaused()) {
        return;
    }
    const std::vector<SpriteTrailElement*>& active = activeEntities();
    for (std::size_t i = 0; i < active.size(); ++i) {
        SpriteTrailElement* element = active[i];
        element->update(dt);
        fade(element);
    }
    // Done before spawning, so that elements which died in this frame can be reused at once
    // instead of new ones being created.
    clearActiveDeadElements();

    const float spacing = getSpacing();
    const engine::Vec2 position = getPosition();
    const float distance = position.distance(lastSpawnPosition_);
    // With a spacing of 0 the first test cannot hold, so the second one stops a resting node from
    // dropping an element every frame. The very first element is exempt from that second test.
    if (distance < spacing || (!(spacing > 0.0f) && !firstElement_ && !(distance > 0.0f))) {
        return;  // a trail without spacing drops one element per frame while it moves
    }
    if (!firstElement_ && spacing > 0.0f) {
        // For a distance of 60 and a spacing of 10, n is 4 and the step 15: fill elements land at
        // 0, 15, 30 and 45, and the last one at 60. Below two spacings n is 1 and nothing is
        // filled in. When filling, steps are at least one spacing and shorter than two.
        const int n = static_cast<int>(distance / (2.0f * spacing)) + 1;
        // A jump of two spacings or more is filled from the last spawn position itself (the
        // first fill element lies on it) in n even steps towards the new position.
        const engine::Vec2 step = (position - lastSpawnPosition_) * (1.0f / static_cast<float>(n));
        for (int i = 0; n > 1 && i < n; ++i) {
            spawnElement(lastSpawnPosition_ + step * static_cast<float>(i));
        }
    }
    spawnElement(position);
    firstElement_ = false;
    lastSpawnPosition_ = position;
}

bool SpriteTrail::setSpawnDistance(float distance) {
    if (distance < 0.0f) {
        return false;
    }
    spawnDistance_ = distance;
    return true;
}

void SpriteTrail::setElementLifespan(float lifespan) {
    // Any value of 0 or less counts as the same lifespan of 0, so switching between such values
    // leaves the active elements untouched.
    if (lifespan == elementLifespan_ || (lifespan <= 0.0f && elementLifespan_ <= 0.0f)) {
        return;
    }
    elementLifespan_ = std::max(0.0f, lifespan);
    for (SpriteTrailElement* element : activeEntities()) {
        element->setLifespan(elementLifespan_);
    }
}

bool SpriteTrail::setOrder(SpriteTrailOrders::SpriteTrailOrder order) {
    if (!SpriteTrailOrders::isValid(order)) {
        return false;
    }
    order_ = order;
    return true;
}

bool SpriteTrail::setElementScale(float scale) {
    if (scale < 0.0f) {
        return false;
    }
    elementScale_ = scale;
    // Inactive elements need no update here, as activateElement() sets their scale when they are
    // next used.
    for (SpriteTrailElement* element : activeEntities()) {
        element->setScale(scale);
    }
    return true;
}

bool SpriteTrail::enableRandomElementScaling(float minimum, float maximum) {
    // Both bounds are checked before either is stored, so a refused call changes nothing. Elements
    // already active keep their scale.
    if (minimum < 0.0f || maximum < 0.0f) {
        return false;
    }
    minRandomScale_ = minimum;
    maxRandomScale_ = maximum;
    randomScaling_ = true;
    return true;
}

bool SpriteTrail::setMinRandomElementScale(float scale) {
    if (scale < 0.0f) {
        return false;
    }
    minRandomScale_ = scale;
    return true;
}

bool SpriteTrail::setMaxRandomElementScale(float scale) {
    if (scale < 0.0f) {
        return false;
    }
    maxRandomScale_ = scale;
    return true;
}

void SpriteTrail::enableRandomElemenRotation(float minimum, float maximum) {
    // Unlike the scales, these bounds may be negative. Once random rotation is on, spawnElement()
    // ignores the rotation passed to it.
    minRandomRotation_ = minimum;
    maxRandomRotation_ = maximum;
    randomRotation_ = true;
}

// --- elements ------------------------------------------------------------------------------------

int SpriteTrail::nextPoolIndex(int poolSize, int& index) {
    // The caller's cursor is passed by reference, so sprites and animations each advance their
    // own. Only the two ordered modes move it; an empty pool gives -1.
    if (poolSize <= 0) {
        return -1;
    }
    switch (order_) {
        case SpriteTrailOrders::Single:
            return 0;
        case SpriteTrailOrders::OrderedAscending:
            index = index + 1 >= poolSize ? 0 : index + 1;
            return index;
        case SpriteTrailOrders::OrderedDescending:
            // The second test covers a pool that has shrunk since the last call: with 3 entries
            // left and a cursor of 5, 4 is out of range and the result is 2. From 0 it wraps to 2
            // as well.
            index = index - 1 < 0 || index - 1 >= poolSize ? poolSize - 1 : index - 1;
            return index;
        case SpriteTrailOrders::Random:
        default:
            return KelUtilities::randomInteger(0, poolSize - 1);
    }
}

engine::Texture2D* SpriteTrail::textureOf(int spriteIndex) {
    const auto slot = static_cast<std::size_t>(spriteIndex);
    // The flag is set before the load, so a failed load is remembered as null and not tried again
    // each time the sprite comes up. The index must be valid; it is not checked here.
    if (!spriteLookedUp_[slot]) {
        spriteLookedUp_[slot] = true;
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(sprites_[slot]);
        if (texture != nullptr) {
            texture->retain();
        }
        spriteTextures_[slot] = texture;
    }
    return spriteTextures_[slot];
}

void SpriteTrail::showPoolImage(SpriteTrailElement* element) {
    if (animated_) {
        const int index = nextPoolIndex(numberOfSpritesAnimationsInPool(), animationIndex_);
        // An empty pool hands the element null, which replaces whatever is stored from its
        // previous use.
        element->setElementSpriteAnimation(index < 0 ? nullptr
                                                     : animations_[static_cast<size_t>(index)]);
        return;
    }
    const int index = nextPoolIndex(numberOfSpritesInPool(), spriteIndex_);
    element->setElementTexture(index < 0 ? nullptr : textureOf(index));
}

SpriteTrailElement* SpriteTrail::activateElement() {
    // The lambda runs after the element's reset() and before it is attached to the target, so
    // these values are not wiped by the reset and are in place when the element joins the scene.
    return activateEntity([this](SpriteTrailElement* element) {
        element->setLifespan(elementLifespan_);
        element->setScale(randomScaling_
                              ? KelUtilities::randomFloat(minRandomScale_, maxRandomScale_)
                              : elementScale_);
        element->setRotation(randomRotation_
                                 ? KelUtilities::randomFloat(minRandomRotation_, maxRandomRotation_)
                                 : elementRotation_);
        showPoolImage(element);
    });
}

SpriteTrailElement* SpriteTrail::spawnElement(const engine::Vec2& position, float rotation) {
    SpriteTrailElement* element = activateElement();
    if (element == nullptr) {
        return nullptr;
    }
    element->setPosition(position);
    // A negative rotation means keeping the one set during activation.
    if (!randomRotation_ && rotation >= 0.0f) {
        element->setRotation(rotation);
    }
    return element;
}

int SpriteTrail::clearActiveDeadElements() {
    return deactivateEntitiesWhere(
        [](const SpriteTrailElement* element) { return !element->isAlive(); });
}

// --- sprite pool ---------------------------------------------------------------------------------

int SpriteTrail::indexOfSpriteInPool(const char* name) const {
    return NameMatching::indexOfName(name, numberOfSpritesInPool(), [this](int i) {
        return sprites_[static_cast<size_t>(i)].c_str();
    });
}

const char* SpriteTrail::getSpriteFromPool(int index) const {
    if (index < 0 || index >= numberOfSpritesInPool()) {
        return nullptr;
    }
    return sprites_[static_cast<size_t>(index)].c_str();
}

const char* SpriteTrail::getRandomSpriteFromPool() const {
    if (sprites_.empty()) {
        return nullptr;
    }
    return getSpriteFromPool(KelUtilities::randomInteger(0, numberOfSpritesInPool() - 1));
}

bool SpriteTrail::addSpriteToPool(const char* name) {
    const std::string_view trimmed = NameMatching::trimmed(name);
    // The trimmed name is what gets stored, and a name the pool already matches is refused.
    if (trimmed.empty() || indexOfSpriteInPool(name) >= 0) {
        return false;
    }
    sprites_.emplace_back(trimmed);
    spriteTextures_.push_back(nullptr);
    spriteLookedUp_.push_back(false);
    // The kind of image added first wins: a sprite switches the trail to sprites only while there
    // are no animations, and addSpriteAnimationToPool() does the reverse.
    if (animations_.empty()) {
        animated_ = false;
    }
    return true;
}

bool SpriteTrail::removeSpriteFromPool(const char* name) {
    const int index = indexOfSpriteInPool(name);
    if (index < 0) {
        return false;
    }
    // The reference must be given up before the erase drops the pointer. All three vectors then
    // lose the same index, or later sprites would get their neighbours' textures.
    engine::safeRelease(spriteTextures_[static_cast<size_t>(index)]);
    sprites_.erase(sprites_.begin() + index);
    spriteTextures_.erase(spriteTextures_.begin() + index);
    spriteLookedUp_.erase(spriteLookedUp_.begin() + index);
    return true;
}

void SpriteTrail::clearSpritePool() {
    for (engine::Texture2D* texture : spriteTextures_) {
        engine::safeRelease(texture);
    }
    sprites_.clear();
    spriteTextures_.clear();
    spriteLookedUp_.clear();
}

void SpriteTrail::prepareSpritePool() {
    if (sprites_.empty()) {
        return;
    }
    // Loads every texture ahead of time, so that no spawn has to wait for one.
    for (int i = 0; i < numberOfSpritesInPool(); ++i) {
        textureOf(i);
    }
    // Inactive elements without a sprite get the first texture now; activation later replaces it
    // with the image that is due.
    for (int i = 0; i < numberOfInactiveElements(); ++i) {
        SpriteTrailElement* element = getInactiveElement(i);
        if (element->getSprite() == nullptr) {
            element->setElementTexture(textureOf(0));
        }
    }
}

// --- animation pool ------------------------------------------------------------------------------

int SpriteTrail::indexOfSpriteAnimationInPool(const char* name) const {
    return NameMatching::indexOfName(name, numberOfSpritesAnimationsInPool(), [this](int i) {
        return animations_[static_cast<size_t>(i)]->getName().c_str();
    });
}

int SpriteTrail::indexOfSpriteAnimationInPool(const SpriteAnimation* animation) const {
    // Animations are compared by name, not by address, so a different object with a matching name
    // counts as being in the pool.
    return animation == nullptr ? -1 : indexOfSpriteAnimationInPool(animation->getName());
}

const SpriteAnimation* SpriteTrail::getSpriteAnimationFromPool(int index) const {
    if (index < 0 || index >= numberOfSpritesAnimationsInPool()) {
        return nullptr;
    }
    return animations_[static_cast<size_t>(index)];
}

const SpriteAnimation* SpriteTrail::getRandomSpriteAnimationFromPool() const {
    if (animations_.empty()) {
        return nullptr;
    }
    return getSpriteAnimationFromPool(
        KelUtilities::randomInteger(0, numberOfSpritesAnimationsInPool() - 1));
}

bool SpriteTrail::addSpriteAnimationToPool(const SpriteAnimation* animation) {
    if (animation == nullptr || animation->numberOfSpriteFrames() == 0 ||
        hasSpriteAnimationInPool(animation)) {
        return false;
    }
    // Nothing is retained here and removal releases nothing, so the owner must keep the animation
    // alive while it is pooled.
    animations_.push_back(animation);
    if (sprites_.empty()) {
        animated_ = true;
    }
    return true;
}

bool SpriteTrail::removeSpriteAnimationFromPool(const char* name) {
    const int index = indexOfSpriteAnimationInPool(name);
    if (index < 0) {
        return false;
    }
    animations_.erase(animations_.begin() + index);
    return true;
}

bool SpriteTrail::removeSpriteAnimationFromPool(const SpriteAnimation* animation) {
    // Removes the entry whose name matches, which need not be the same object.
    return animation != nullptr && removeSpriteAnimationFromPool(animation->getName());
}
