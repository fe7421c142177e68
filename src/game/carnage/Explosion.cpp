/*
 * Plays one of several sprite animations while moving in a straight line at constant velocity.
 * init() takes an animation of each type from the registry and adds its sprite as a child; after
 * that, changing type only switches which sprite is shown. Size, anchor and type changes all end
 * in placeSprite(), which keeps the current sprite lined up with the node. A spawn sets the type
 * first and then starts the animation, because starting acts on the current type.
 */
#include "game/carnage/Explosion.h"

#include <new>

#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteAnimationCollection.h"

namespace Morvek {

Explosion* Explosion::create(ExplosionTypes::ExplosionType type) {
    Explosion* explosion = new (std::nothrow) Explosion();
    if (explosion != nullptr && explosion->init(type)) {
        explosion->autorelease();
        return explosion;
    }
    delete explosion;
    return nullptr;
}

Explosion::Explosion() = default;

Explosion::~Explosion() = default;

bool Explosion::init(ExplosionTypes::ExplosionType type) {
    if (!GameObject::init()) {
        return false;
    }
    setCascadeColorEnabled(true);
    // Lets an opacity set on the explosion, as in reset(), reach the sprites, which are its
    // children.
    setCascadeOpacityEnabled(true);
    type_ = ExplosionTypes::isValid(type) ? type : ExplosionTypes::getRandomExplosionType();
    const SpriteAnimationCollection* registry = SpriteAnimationCollection::getInstance();
    for (int index = 0; index < ExplosionTypes::numberOfExplosionTypes; ++index) {
        // Without a registry the slots stay null. The explosion is still created, shows nothing
        // and counts as finished.
        if (registry == nullptr) {
            break;
        }
        std::unique_ptr<SpriteAnimation> animation =
            registry->getNewInstanceOfAnimation(ExplosionTypes::explosionAnimationNames[index]);
        if (animation == nullptr || animation->getSprite() == nullptr) {
            continue;
        }
        engine::Sprite* sprite = animation->getSprite();
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setPosition(0.0f, 0.0f);
        sprite->setVisible(index == type_);
        addChild(sprite);
        // Moving the unique_ptr hands over ownership but leaves the animation where it is. The
        // slot must match the type, since animationOf() uses the type as the index.
        animations_[static_cast<std::size_t>(index)] = std::move(animation);
    }
    // Every animation is played once here, the others stopped again at once, so that each has
    // built what it plays with: spawning either kind later allocates nothing.
    for (int index = 0; index < ExplosionTypes::numberOfExplosionTypes; ++index) {
        if (SpriteAnimation* animation = animationOf(index)) {
            animation->play();
            // The current type's animation is still playing when init() returns; reset() or
            // stopAnimation() ends it.
            if (index != type_) {
                animation->stop();
            }
        }
    }
    updateLayout();
    return true;
}

// The pointer is borrowed: animations_ keeps ownership. Null means an invalid type or an animation
// that init() could not get.
SpriteAnimation* Explosion::animationOf(int type) const {
    return ExplosionTypes::isValid(type) ? animations_[static_cast<std::size_t>(type)].get()
                                         : nullptr;
}

engine::Sprite* Explosion::spriteOf(int type) const {
    const SpriteAnimation* animation = animationOf(type);
    return animation != nullptr ? animation->getSprite() : nullptr;
}

void Explosion::update(float dt) {
    GameObject::update(dt);
    if (!isEnabled() || isPaused() || !(dt > 0.0f)) {
        return;
    }
    // A velocity of (100, -40) over a step of 0.5 moves the explosion by (50, -20). No gravity is
    // applied.
    setPosition(getPosition() + velocity_ * dt);
}

void Explosion::setAnchorPoint(const engine::Vec2& anchor) {
    GameObject::setAnchorPoint(anchor);
    placeSprite();
}

void Explosion::setContentSize(const engine::Size& size) {
    // This form has no result to return, so a size refused by the other overload is dropped and
    // the old size stays.
    setContentSize(size.width, size.height);
}

bool Explosion::setContentSize(float width, float height) {
    // Comparisons with not-a-number are false, so the negated tests refuse it along with negative
    // values. Zero is allowed.
    if (!(width >= 0.0f) || !(height >= 0.0f)) {
        return false;
    }
    GameObject::setContentSize(engine::Size(width, height));
    placeSprite();
    return true;
}

void Explosion::setVisible(bool visible) {
    if (visible == isVisible()) {
        return;
    }
    GameObject::setVisible(visible);
    updateState();
}

void Explosion::setPaused(bool paused) {
    if (paused == isPaused()) {
        return;
    }
    GameObject::setPaused(paused);
    // Both, not only the current one: a type switched while paused must not leave the other
    // animation's sprite paused, or it would stand still the next time it plays.
    for (const std::unique_ptr<SpriteAnimation>& animation : animations_) {
        if (animation != nullptr) {
            animation->setPaused(paused);
        }
    }
}

void Explosion::cleanup() {
    GameObject::cleanup();
    for (const std::unique_ptr<SpriteAnimation>& animation : animations_) {
        if (animation != nullptr) {
            animation->stop();
        }
    }
}

// The type is kept as well, so a reused explosion must be given its type after this call.
void Explosion::reset() {
    setOpacity(255);
    setPaused(false);
    for (const std::unique_ptr<SpriteAnimation>& animation : animations_) {
        if (animation != nullptr) {
            animation->stop();
        }
    }
}

bool Explosion::setType(ExplosionTypes::ExplosionType type) {
    if (!ExplosionTypes::isValid(type)) {
        return false;
    }
    // Returning here keeps a content size set by hand; a real change of type replaces it with the
    // new sprite's size. The old type's animation is hidden by the switch but not stopped.
    if (type == type_) {
        return true;
    }
    if (engine::Sprite* old = spriteOf(type_)) {
        old->setVisible(false);
    }
    type_ = type;
    if (engine::Sprite* current = spriteOf(type_)) {
        current->setVisible(true);
    }
    updateGameObject();
    return true;
}

void Explosion::startAnimation() {
    SpriteAnimation* animation = getAnimation();
    if (animation == nullptr || animation->getSprite() == nullptr) {
        return;
    }
    animation->play();
}

void Explosion::stopAnimation() {
    if (SpriteAnimation* animation = getAnimation()) {
        animation->stop();
    }
}

void Explosion::resetAnimation() {
    // The stop is needed because play() does not restart an animation that is already playing.
    stopAnimation();
    startAnimation();
}

bool Explosion::isFinished() const {
    const SpriteAnimation* animation = getAnimation();
    return animation == nullptr || animation->isFinished();
}

void Explosion::updateState() {
    for (int type = 0; type < ExplosionTypes::numberOfExplosionTypes; ++type) {
        if (engine::Sprite* sprite = spriteOf(type)) {
            sprite->setVisible(type == type_);
        }
    }
}

void Explosion::updateLayout() {
    const engine::Sprite* sprite = getSprite();
    // The base version is called directly so that the sprite is placed once, by the call below,
    // after the size is known.
    GameObject::setContentSize(sprite != nullptr ? sprite->getContentSize() : engine::Size());
    placeSprite();
}

void Explosion::placeSprite() {
    engine::Sprite* sprite = getSprite();
    if (sprite == nullptr) {
        return;
    }
    const engine::Vec2& anchor = getAnchorPoint();
    const engine::Size& size = getContentSize();
    sprite->setAnchorPoint(anchor);
    // With a size of 200 by 100 and an anchor of (0.5, 0.5), the sprite's anchor goes to (100,
    // 50); with (0, 0) it goes to (0, 0). Using one anchor for both makes their boxes coincide
    // when the sizes match. The sprite is moved here, not scaled.
    sprite->setPosition(size.width * anchor.x, size.height * anchor.y);
}

}  // namespace Morvek
