#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

class AudioManager;
class SpriteAnimationCollection;
class SpriteSheetCollection;
namespace engine {
class Layer;
}
namespace Morvek {
class GameDirector;
class ItemManager;
class SettingsManager;
}  // namespace Morvek

// A running scene of the given design size with the baked assets found as the game finds them
// (Large pictures), fresh settings, audio and item managers, and a recording audio engine.
class UiFixture : public morvek_test::EngineFixture {
protected:
    explicit UiFixture(engine::Size size = engine::Size(1024.0f, 768.0f))
        : morvek_test::EngineFixture(size) {}
    void SetUp() override;
    void TearDown() override;

    // The game as the root layer builds it: a director on a window-sized layer of the scene, the
    // registered one, with the random generator seeded so the test repeats.
    Morvek::GameDirector* startDirector();
    // One frame as the root layer runs it: the director's update, then the engine's frame.
    void frame(float dt = 1.0f / 60.0f);

    // How many times the click sound was started since the last clearSounds().
    int clickCount() const;
    void clearSounds() { audio.clearCalls(); }

    // A whole tap (began, then ended) at a point of the window, through the event dispatcher.
    void tap(float x, float y) const;
    void tap(const engine::Vec2& point) const { tap(point.x, point.y); }
    // The centre of a node's content in window coordinates.
    static engine::Vec2 centreOf(const engine::Node* node);

    morvek_test::TemporaryDirectory writable;
    engine::RecordingAudioEngine audio;
    engine::ScopedAudioEngine installed{&audio};
    Morvek::SettingsManager* settings = nullptr;
    AudioManager* audioManager = nullptr;
    Morvek::ItemManager* items = nullptr;
    engine::Layer* layer = nullptr;
    Morvek::GameDirector* director = nullptr;
    SpriteSheetCollection* sheets = nullptr;
    SpriteAnimationCollection* animations = nullptr;
};
