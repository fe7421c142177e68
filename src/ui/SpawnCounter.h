#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/LayerColor.h"

class KelLabel;

namespace engine {
class Sprite;
}  // namespace engine

namespace Morvek {

// The "remaining" picture with the number of heads still to come in the current wave, shown to
// the left of the hearts.
class SpawnCounter : public engine::LayerColor {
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

    void setAnchorPoint(const engine::Vec2& anchor) override;
    virtual void setAnchorPoint(float x, float y) { setAnchorPoint(engine::Vec2(x, y)); }
    void setContentSize(const engine::Size& size) override;
    // Refuses a negative width or height.
    virtual bool setContentSize(float width, float height);
    void setParent(engine::Node* parent) override;
    void update(float dt) override;

    virtual void updateElement();
    virtual void updateState();
    virtual void updateSpawnCountLabel();
    // Sized to the picture, the number centred on it.
    virtual void updateLayout();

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
