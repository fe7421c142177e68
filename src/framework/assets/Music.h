#pragma once

#include <string>

#include "framework/assets/Sound.h"

// The background music: one piece on the engine's music channel. The engine loops music itself;
// without looping the piece counts as finished once its declared duration has been fed to update.
class Music : public Sound {
public:
    // Auto-released; null when allocation fails.
    static Music* create(const SoundInfo& info);
    static Music* create(const char* fileName, float duration);
    static Music* create(const std::string& fileName, float duration);

    bool isMusicLooping() const { return musicLooping_; }

    bool play(bool loop) override;
    // These go through the audio manager's music operations.
    bool pause() override;
    bool resume() override;
    bool stop() override;
    void update(float dt) override;

protected:
    explicit Music(const SoundInfo& info) : Sound(info) {}

private:
    bool musicLooping_ = false;
};
