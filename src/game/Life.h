#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "game/CountIcon.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// One heart of the lives row: full while the life is still there, empty once it is lost. Sized
// to its pictures and placed by its anchor point.
class Life : public CountIcon {
public:
    static const char* const FULL_HEART_IMAGE_FILE_NAME;   // "heartContainerFull.png"
    static const char* const EMPTY_HEART_IMAGE_FILE_NAME;  // "heartContainerEmpty.png"

    // Auto-released; null when the layer cannot be initialised.
    static Life* create();
    ~Life() override;

    // Fits the content size to the pictures and centres them.
    void updateLayout() override;

    engine::Sprite* getFullSprite() const { return fullSprite_; }
    engine::Sprite* getEmptySprite() const { return emptySprite_; }

protected:
    Life() = default;

    void addPictures() override;
    void showFull(bool full) override;

private:
    engine::Sprite* emptySprite_ = nullptr;  // child
    engine::Sprite* fullSprite_ = nullptr;   // child
};

}  // namespace Morvek
