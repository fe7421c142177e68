#pragma once

#include <memory>
#include <string>

#include "RenderFixture.h"
#include "support/TemporaryDirectory.h"

namespace engine {
class Layer;
}  // namespace engine
namespace Morvek {
class GameDirector;
class ItemManager;
class SettingsManager;
}  // namespace Morvek
class AudioManager;
class SpriteSheetCollection;

// The game's director drawn through the software renderer with the baked pictures, as the game
// sets itself up for its Large pictures: 768 points high, as wide as the frame's shape makes it.
// Skips when the pictures have not been baked yet.
class GameRenderFixture : public RenderFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a frame of width × height pixels and starts the director on it (seeded, so frames
    // repeat). Call from SetUp unless the test was skipped.
    void startGame(int width, int height);
    // A frame of play as the root layer runs it.
    void frame();
    // Draws the scene (the first time) or its next frame, saved as <name>.png.
    void draw(const std::string& name);

    morvek_test::TemporaryDirectory writable_;
    std::unique_ptr<SpriteSheetCollection> sheets_;
    Morvek::SettingsManager* settings_ = nullptr;
    AudioManager* audio_ = nullptr;
    Morvek::ItemManager* items_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Layer* layer_ = nullptr;
    Morvek::GameDirector* director_ = nullptr;
    bool started_ = false;
};
