#pragma once

#include <array>
#include <memory>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"
#include "framework/scene/GameObject.h"

// An entity that holds one child sprite for every value of its type enumeration (0 to
// TypeCount - 1) and shows only the sprite of its current type. The entity's content size is that
// of the visible sprite, and the visible sprite shares the entity's anchor and covers its content
// rectangle, so positioning, scaling and fading the entity act on the picture.
//
// A concrete entity calls initTypeSprites() from its init, exposes setType()/getType() with its own
// type (forwarding to setTypeValue()/typeValue()), and may extend applyType() (run whenever a type
// becomes current) and placeSprites() (for sprites of its own that follow the current one). A
// picture that cannot be loaded leaves that type without a sprite (and a zero content size).
template <int TypeCount>
class TypedSpriteSet : public GameObject {
    static_assert(TypeCount > 0, "a typed sprite set needs at least one type");

public:
    static constexpr int NUMBER_OF_TYPES = TypeCount;

    ~TypedSpriteSet() override = default;

    // An entity that leaves play is the one its pool hands out next, which then looks its new
    // type's sprite up: the table is asked for now, while its sprites are read anyway.
    void onExit() override {
        if (sprites_ != nullptr) {
            __builtin_prefetch(sprites_->data());
            __builtin_prefetch(sprites_->data() + TypeCount - 1);
        }
        GameObject::onExit();
    }

    // The current sprite gets the same anchor and is placed again.
    void setAnchorPoint(const engine::Vec2& anchor) override {
        GameObject::setAnchorPoint(anchor);
        placeSprites();
    }

    void setContentSize(const engine::Size& size) override {
        setContentSize(size.width, size.height);
    }

    // Refuses a negative (or not-a-number) width or height; otherwise resizes and places the
    // current sprite.
    virtual bool setContentSize(float width, float height) {
        if (!(width >= 0.0f) || !(height >= 0.0f)) {
            return false;
        }
        GameObject::setContentSize(engine::Size(width, height));
        placeSprites();
        return true;
    }

    // Makes exactly the current type's sprite visible and applies the type.
    virtual void updateState() {
        for (int type = 0; sprites_ != nullptr && type < TypeCount; ++type) {
            if (engine::Sprite* sprite = (*sprites_)[static_cast<std::size_t>(type)]) {
                sprite->setVisible(type == type_);
            }
        }
        applyType();
    }

    // The content size becomes the current sprite's and the sprite is placed over it.
    virtual void updateLayout() {
        engine::Sprite* sprite = getTypeSprite(type_);
        GameObject::setContentSize(sprite != nullptr ? sprite->getContentSize() : engine::Size());
        placeSprites();
    }

    void updateGameObject() {
        updateState();
        updateLayout();
    }

    // The sprite of a type; null for an invalid type or a picture that could not be loaded.
    engine::Sprite* getTypeSprite(int type) const {
        return isValidType(type) && sprites_ != nullptr
                   ? (*sprites_)[static_cast<std::size_t>(type)]
                   : nullptr;
    }
    engine::Sprite* getCurrentTypeSprite() const { return getTypeSprite(type_); }

    static bool isValidType(int type) { return type >= 0 && type < TypeCount; }

protected:
    TypedSpriteSet() = default;

    int typeValue() const { return type_; }

    // Builds the sprites from the type table's pictures, all anchored at the centre at (0, 0),
    // only `type`'s visible, and adds them as children; colour and opacity cascade to them. Call
    // once, from init, after the GameObject initialisation. `type` must be valid.
    void initTypeSprites(const char* const (&imageFileNames)[TypeCount], int type) {
        setCascadeColorEnabled(true);
        setCascadeOpacityEnabled(true);
        type_ = isValidType(type) ? type : 0;
        sprites_ = std::make_unique<std::array<engine::Sprite*, TypeCount>>();
        for (int index = 0; index < TypeCount; ++index) {
            const char* name = imageFileNames[index];
            engine::Sprite* sprite = name != nullptr ? createTypeSprite(name) : nullptr;
            (*sprites_)[static_cast<std::size_t>(index)] = sprite;
            if (sprite == nullptr) {
                continue;
            }
            sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            sprite->setPosition(0.0f, 0.0f);
            sprite->setVisible(index == type_);
            addChild(sprite);
        }
        updateLayout();
    }

    // Shows the new type and lays the entity out again; false for an invalid type. Setting the
    // current type again changes nothing.
    bool setTypeValue(int type) {
        if (!isValidType(type)) {
            return false;
        }
        if (type == type_) {
            return true;
        }
        if (engine::Sprite* old = getTypeSprite(type_)) {
            old->setVisible(false);
        }
        type_ = type;
        if (engine::Sprite* current = getTypeSprite(type_)) {
            current->setVisible(true);
        }
        applyType();
        updateLayout();
        return true;
    }

    // Runs whenever a type becomes current (and from updateState): entities apply per-type data
    // such as their collision circle here.
    virtual void applyType() {}

    // Sprites come from the sprite-frame cache when a sheet provides the name, else from the
    // image file of that name.
    virtual engine::Sprite* createTypeSprite(const char* imageFileName) {
        if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(imageFileName) !=
            nullptr) {
            return engine::Sprite::createWithSpriteFrameName(imageFileName);
        }
        return engine::Sprite::create(imageFileName);
    }

    // Places the current sprite after a change of anchor, size or type. Entities with sprites of
    // their own that must follow it extend this.
    virtual void placeSprites() { placeSprite(getTypeSprite(type_)); }

    // Gives a sprite the entity's anchor and puts it at the anchor's point of the content
    // rectangle, so that it covers exactly that rectangle.
    void placeSprite(engine::Sprite* sprite) {
        if (sprite == nullptr) {
            return;
        }
        const engine::Vec2& anchor = getAnchorPoint();
        const engine::Size& size = getContentSize();
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(size.width * anchor.x, size.height * anchor.y);
    }

private:
    int type_ = -1;
    // Children of this node (retained as children); none until initTypeSprites(). Kept out of
    // line: read when the type changes, while the entity's own fields that every frame reads
    // follow right behind this one.
    std::unique_ptr<std::array<engine::Sprite*, TypeCount>> sprites_;
};
