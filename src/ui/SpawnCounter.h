#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "framework/scene/LayoutLayer.h"

class KelLabel;

namespace engine {
class Sprite;
}  // namespace engine

namespace Morvek {

// The "remaining" picture with the number of heads still to come in the current wave, shown to
// the left of the hearts.
class SpawnCounter : public LayoutLayer {
public:
    static SpawnCounter* create();
    ~SpawnCounter() override;

    // A second call does nothing and succeeds.
    bool init() override;

    int getSpawnCount() const { return spawnCount_; }
    // Refuses a negative count; the label changes only when the count does.
    bool setSpawnCount(int count);
    // Both refuse n <= 0, and a result below 0.
    bool incrementSpawnCount(int n);
    bool decrementSpawnCount(int n);

    using LayoutLayer::setAnchorPoint;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    // Refuses a negative width or height.
    void setParent(engine::Node* parent) override;
    void update(float dt) override;

    void updateState() override;
    virtual void updateSpawnCountLabel();
    // Sized to the picture, the number centred on it.
    void updateLayout() override;

    engine::Sprite* getBackgroundSprite() const { return backgroundSprite_; }
    KelLabel* getSpawnCountLabel() const { return spawnCountLabel_; }

protected:
    SpawnCounter();

private:
    bool initialised_ = false;
    int spawnCount_ = 0;
    engine::Sprite* backgroundSprite_ = nullptr;  // child
    KelLabel* spawnCountLabel_ = nullptr;         // child
};

}  // namespace Morvek
