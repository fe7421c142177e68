#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "framework/scene/LayoutLayer.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// One heart of the lives row: full while the life is still there, empty once it is lost. Sized
// to its pictures and placed by its anchor point.
class Life : public LayoutLayer {
public:
    static const char* const FULL_HEART_IMAGE_FILE_NAME;   // "heartContainerFull.png"
    static const char* const EMPTY_HEART_IMAGE_FILE_NAME;  // "heartContainerEmpty.png"

    // Auto-released; null when the layer cannot be initialised.
    static Life* create();
    ~Life() override;

    // A second call does nothing and succeeds.
    bool init() override;
    void setParent(engine::Node* parent) override;
    void update(float dt) override;

    // Refuses a negative width or height.
    void updateState() override;
    // Fits the content size to the pictures and centres them.
    void updateLayout() override;

    bool isInitialised() const { return initialised_; }
    bool isFull() const { return full_; }
    bool isEmpty() const { return !full_; }
    void setFull(bool full);
    void setEmpty(bool empty) { setFull(!empty); }
    void fill() { setFull(true); }
    void empty() { setEmpty(true); }
    // Each returns the new value of the flag it names.
    bool toggleFull();
    bool toggleEmpty();

    engine::Sprite* getFullSprite() const { return fullSprite_; }
    engine::Sprite* getEmptySprite() const { return emptySprite_; }

protected:
    Life() = default;

private:
    bool initialised_ = false;
    bool full_ = true;
    engine::Sprite* emptySprite_ = nullptr;  // child
    engine::Sprite* fullSprite_ = nullptr;   // child
};

}  // namespace Morvek
