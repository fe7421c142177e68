#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Scene;
}

namespace Morvek {

class GameDirector;

// The root layer of the one scene of a run: a black layer holding the game director, whose
// update it calls every frame (the only per-frame callback of the game). The menu, the play field
// and the popups are all its children. Leaving the running scene saves the settings.
class MorvekScene : public engine::LayerColor {
public:
    // An empty scene with one MorvekScene layer (none when the layer cannot be made).
    static engine::Scene* createScene();
    // Auto-released; null when init fails.
    static MorvekScene* create();
    // The registered layer: the first one constructed, or the last that called
    // updateInstance(). Not owned.
    static MorvekScene* getInstance();
    void updateInstance();

    ~MorvekScene() override;

    bool init() override;
    void update(float dt) override;
    void onExit() override;

    GameDirector* getGameDirector() const { return gameDirector_; }

protected:
    MorvekScene();

private:
    static MorvekScene* instance;

    GameDirector* gameDirector_ = nullptr;  // one reference
};

}  // namespace Morvek
