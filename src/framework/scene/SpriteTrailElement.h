#pragma once

#include <memory>
#include <string>

#include "framework/assets/SpriteAnimation.h"
#include "framework/scene/GameObject.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// One image dropped by a sprite trail: it shows a plain sprite or a sprite animation, ages while
// it is updated and dies when its lifespan has run out (or, when animated, when its animation has
// stopped playing). A lifespan of 0 means it never dies of age.
class SpriteTrailElement : public GameObject {
public:
    // Auto-released; null when initialisation fails. The sprite may be null.
    static SpriteTrailElement* create(engine::Sprite* sprite = nullptr, float lifespan = 0.0f);
    ~SpriteTrailElement() override;

    using GameObject::init;
    // Centre anchor, colour and opacity cascading to the sprite; a negative lifespan is 0.
    virtual bool init(engine::Sprite* sprite, float lifespan);

    // Seconds alive, added while enabled, unpaused and dt > 0.
    void update(float dt) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setContentSize(const engine::Size& size) override;
    // Passes a change on to the animation.
    void setPaused(bool paused) override;
    // Time alive 0, fully opaque, the animation (if any) playing from its first frame, unpaused.
    void reset() override;
    // Refuses a negative width or height.
    virtual bool setContentSize(float width, float height);

    float getTimeAlive() const { return timeAlive_; }
    float getLifespan() const { return lifespan_; }
    // Negative is stored as 0.
    void setLifespan(float lifespan);
    engine::Sprite* getSprite() const { return sprite_; }
    SpriteAnimation* getSpriteAnimation() const { return animation_.get(); }
    bool isAlive() const;

    // Replaces the shown sprite (the old one is removed with clean-up); null shows nothing.
    void setElementSprite(engine::Sprite* sprite);
    void setSprite(engine::Sprite* sprite) { setElementSprite(sprite); }
    // A new sprite of the image file; no sprite when the file cannot be had.
    void setElementSprite(const char* fileName);
    void setElementSprite(const std::string& fileName);
    // Shows the whole texture on the element's own plain sprite, making that sprite only the
    // first time: a pooled element changes its picture without allocating. Null shows nothing.
    void setElementTexture(engine::Texture2D* texture);
    // Discards the current animation and plays a copy of this one (paused at once while the
    // element is paused); null leaves no animation and no sprite.
    void setElementSpriteAnimation(const SpriteAnimation* animation);

    // Content size from the sprite (zero without one) and the sprite placed on the anchor.
    void updateLayout();

protected:
    SpriteTrailElement() = default;

private:
    void removeSprite();
    void placeSprite();

    float timeAlive_ = 0.0f;
    float lifespan_ = 0.0f;
    engine::Sprite* sprite_ = nullptr;  // retained; also a child while set
    std::unique_ptr<SpriteAnimation> animation_;
};
