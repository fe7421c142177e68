#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "game/CountIcon.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// One bomb charge of the bomb row: the vest shows while the charge is still there and nothing
// once it is used. Sized to its scaled picture and placed by its anchor point.
class Bomb : public CountIcon {
public:
    static const char* const VEST_IMAGE_FILE_NAME;  // "bombVest.png"
    static constexpr float VEST_SCALE = 0.65f;

    // Auto-released; null when the layer cannot be initialised.
    static Bomb* create();
    ~Bomb() override;

    // Fits the content size to the scaled vest and centres it.
    void updateLayout() override;

    engine::Sprite* getVestSprite() const { return vestSprite_; }

protected:
    Bomb() = default;

    void addPictures() override;
    void showFull(bool full) override;

private:
    engine::Sprite* vestSprite_ = nullptr;  // child
};

}  // namespace Morvek
