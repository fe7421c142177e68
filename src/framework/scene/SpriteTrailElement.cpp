/*
 * Carries one pooled trail image through its life: a picture is set, update() adds up its age,
 * isAlive() tells when it is spent, and reset() readies it for reuse. It shows either a plain
 * sprite, timed by the lifespan, or the sprite of its own animation clone, which lives as long as
 * it plays. The sprite is held by a reference of its own besides being a child, so replacing it
 * goes through removeSprite(), which gives up both. Each change of picture ends in updateLayout(),
 * which sizes the node to the sprite.
 */
#include "framework/scene/SpriteTrailElement.h"

#include <new>

#include "engine/scene/Sprite.h"

SpriteTrailElement* SpriteTrailElement::create(engine::Sprite* sprite, float lifespan) {
    auto* element = new (std::nothrow) SpriteTrailElement();
    if (element == nullptr) {
        return nullptr;
    }
    if (!element->init(sprite, lifespan)) {
        element->release();
        return nullptr;
    }
    element->autorelease();
    return element;
}

SpriteTrailElement::~SpriteTrailElement() {
    // The children go with the node; only the element's own reference is given up here.
    engine::safeRelease(sprite_);
}

bool SpriteTrailElement::init(engine::Sprite* sprite, float lifespan) {
    if (!GameObject::init()) {
        return false;
    }
    // The base version is called directly because there is no sprite to place yet; updateLayout()
    // does that at the end.
    engine::Node::setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLifespan(lifespan);
    if (sprite != nullptr) {
        sprite->retain();
        sprite_ = sprite;
        addChild(sprite_);
    }
    updateLayout();
    return true;
}

void SpriteTrailElement::update(float dt) {
    engine::Node::update(dt);
    // Written as a negation so that a not-a-number step is turned away too; added once, it would
    // spoil the age until the next reset().
    if (!isEnabled() || isPaused() || !(dt > 0.0f)) {
        return;
    }
    timeAlive_ += dt;
    if (animation_ != nullptr) {
        animation_->update(dt);
    }
}

void SpriteTrailElement::setAnchorPoint(const engine::Vec2& anchor) {
    engine::Node::setAnchorPoint(anchor);
    placeSprite();
}

void SpriteTrailElement::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    placeSprite();
}

bool SpriteTrailElement::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    setContentSize(engine::Size(width, height));
    return true;
}

void SpriteTrailElement::setPaused(bool paused) {
    // Compared before the base call takes over the new state, when a change can still be told.
    const bool changed = paused != isPaused();
    GameObject::setPaused(paused);
    if (changed && animation_ != nullptr) {
        animation_->setPaused(paused);
    }
}

void SpriteTrailElement::reset() {
    timeAlive_ = 0.0f;
    setOpacity(255);
    if (animation_ != nullptr) {
        // A removal with clean-up stops the sprite's actions but leaves the animation believing
        // it still plays; starting it over keeps a reused element from showing a frozen frame.
        animation_->stop();
        animation_->play();
    }
    // Comes last so that, on a paused element, the unpausing reaches the animation after its
    // restart.
    setPaused(false);
}

void SpriteTrailElement::setLifespan(float lifespan) {
    lifespan_ = lifespan < 0.0f ? 0.0f : lifespan;
}

bool SpriteTrailElement::isAlive() const {
    if (animation_ != nullptr) {
        return animation_->isPlaying();
    }
    // With a lifespan of 0.5 the element is alive at 0.4 seconds and dead at exactly 0.5.
    return lifespan_ == 0.0f || lifespan_ > timeAlive_;
}

void SpriteTrailElement::removeSprite() {
    if (sprite_ == nullptr) {
        return;
    }
    // The setters add only a sprite without a parent, so this one may hang under another node and
    // is then left there.
    if (sprite_->getParent() == this) {
        removeChild(sprite_, true);
    }
    engine::safeRelease(sprite_);
}

void SpriteTrailElement::setElementSprite(engine::Sprite* sprite) {
    // An animation's own sprite does not stop here: the animation still has to be dropped to leave
    // it as a plain sprite.
    if (sprite == sprite_ && animation_ == nullptr) {
        return;
    }
    if (sprite != nullptr) {
        sprite->retain();  // may be the animation's sprite, about to be discarded below
    }
    removeSprite();
    animation_.reset();
    sprite_ = sprite;
    if (sprite_ != nullptr && sprite_->getParent() == nullptr) {
        addChild(sprite_);
    }
    updateLayout();
}

void SpriteTrailElement::setElementSprite(const char* fileName) {
    engine::Sprite* sprite = nullptr;
    if (fileName != nullptr && fileName[0] != '\0') {
        sprite = engine::Sprite::create(fileName);
    }
    setElementSprite(sprite);
}

void SpriteTrailElement::setElementSprite(const std::string& fileName) {
    setElementSprite(fileName.c_str());
}

void SpriteTrailElement::setElementTexture(engine::Texture2D* texture) {
    if (texture == nullptr) {
        // The cast picks the sprite overload; a bare nullptr would fit the file name overload
        // equally well.
        setElementSprite(static_cast<engine::Sprite*>(nullptr));
        return;
    }
    // Only a plain sprite is reused. An animation's sprite is replaced by a new one, and
    // setElementSprite() discards the animation with it.
    if (sprite_ != nullptr && animation_ == nullptr) {
        sprite_->setTexture(texture);
        updateLayout();
        return;
    }
    setElementSprite(engine::Sprite::createWithTexture(texture));
}

void SpriteTrailElement::setElementSpriteAnimation(const SpriteAnimation* animation) {
    if (animation_ != nullptr) {
        animation_->stop();
    }
    removeSprite();
    animation_.reset();
    if (animation != nullptr) {
        animation_ = animation->clone();
        if (animation_ != nullptr && animation_->getSprite() != nullptr) {
            animation_->play();
            // setPaused() passes on changes only, so a clone started on an already paused element
            // must be paused here.
            if (isPaused()) {
                animation_->setPaused(true);
            }
            sprite_ = animation_->getSprite();
            sprite_->retain();
            if (sprite_->getParent() == nullptr) {
                addChild(sprite_);
            }
        } else {
            // A clone without a sprite is dropped, so that isAlive() goes by the lifespan again.
            animation_.reset();
        }
    }
    updateLayout();
}

void SpriteTrailElement::updateLayout() {
    const engine::Size size = sprite_ != nullptr ? sprite_->getContentSize() : engine::Size();
    engine::Node::setContentSize(size);
    placeSprite();
}

void SpriteTrailElement::placeSprite() {
    if (sprite_ == nullptr) {
        return;
    }
    const engine::Vec2& anchor = getAnchorPoint();
    const engine::Size& size = getContentSize();
    sprite_->setAnchorPoint(anchor);
    // Puts the sprite's anchor on the node's: a size of 40 by 20 with anchor (0.5, 0.5) gives (20,
    // 10).
    sprite_->setPosition(engine::Vec2(size.width * anchor.x, size.height * anchor.y));
}
