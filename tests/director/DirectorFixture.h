#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "platform/AdHelper.h"
#include "platform/Leaderboards.h"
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

namespace morvek_test {

// Stands in for the host's advertisement service: a test decides whether an interstitial is on
// screen and counts the requests.
class FakeAdHost : public Morvek::AdHelper::Host {
public:
    bool isInterstitialAdVisible() override { return visible; }
    void showInterstitialAd() override { ++shown; }
    void hideInterstitialAd() override { ++hidden; }

    bool visible = false;
    int shown = 0;
    int hidden = 0;
};

// Stands in for the host's leaderboard service and records every submission.
class FakeLeaderboardHost : public Morvek::Leaderboards::Host {
public:
    bool areLeaderboardsAvailable() override { return true; }
    bool submitScore(long score, const char* leaderboardID) override {
        submissions.emplace_back(score, leaderboardID);
        return true;
    }
    bool showLeaderboard(const char* /*leaderboardID*/) override { return true; }
    bool showLeaderboards() override { return true; }

    std::vector<std::pair<long, std::string>> submissions;
};

// The game as the root layer sets it up, on a 1024 x 768 screen (or the one given) with the baked
// assets: fresh settings, audio and item managers (the instances), a writable directory of its
// own, a recording audio engine, fake host services and a director whose target is a layer of the
// running scene.
// Frames call the director's update directly, as the root layer does.
class DirectorFixture : public EngineFixture {
protected:
    explicit DirectorFixture(engine::Size screen = engine::Size(1024.0f, 768.0f));
    ~DirectorFixture() override;

    void SetUp() override;
    void TearDown() override;

    // One frame: the director's update, then the engine's frame (actions, releases, drawing).
    void frame(float dt = 1.0f / 60.0f);
    void frames(int count, float dt = 1.0f / 60.0f);
    // Frames of dt until the condition holds or the time runs out; whether it held.
    template <typename Condition>
    bool runUntil(Condition condition, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += dt) {
            if (condition()) {
                return true;
            }
            frame(dt);
        }
        return condition();
    }

    // Plays a game from wave 0 until the lives are gone and it is over (the director pauses).
    void loseWithScore(int score);

    // How many times the audio engine was asked to play the file.
    int timesPlayed(const std::string& fileName) const;
    // How many effects were started from the files of a sound group of Sounds.cfg.
    int timesPlayedFromGroup(const char* groupName) const;

    TemporaryDirectory dir_;
    engine::RecordingAudioEngine audio_;
    engine::ScopedAudioEngine installedAudio_{&audio_};
    FakeAdHost ads_;
    FakeLeaderboardHost leaderboards_;
    std::unique_ptr<SpriteSheetCollection> sheets_;
    std::unique_ptr<SpriteAnimationCollection> animations_;
    Morvek::SettingsManager* settings_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    Morvek::ItemManager* items_ = nullptr;
    engine::Layer* layer_ = nullptr;
    Morvek::GameDirector* director_ = nullptr;
};

}  // namespace morvek_test
