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
    void clearSounds() { audio_.clearCalls(); }

    // A whole tap (began, then ended) at a point of the window, through the event dispatcher.
    void tap(float x, float y) const;
    void tap(const engine::Vec2& point) const { tap(point.x, point.y); }
    // The centre of a node's content in window coordinates.
    static engine::Vec2 centreOf(const engine::Node* node);

    morvek_test::TemporaryDirectory writable_;
    engine::RecordingAudioEngine audio_;
    engine::ScopedAudioEngine installed_{&audio_};
    Morvek::SettingsManager* settings_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    Morvek::ItemManager* items_ = nullptr;
    engine::Layer* layer_ = nullptr;
    Morvek::GameDirector* director_ = nullptr;
    SpriteSheetCollection* sheets_ = nullptr;
    SpriteAnimationCollection* animations_ = nullptr;
};
