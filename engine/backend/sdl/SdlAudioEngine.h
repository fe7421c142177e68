#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class PeakLimiter;

// The audio engine on SDL_mixer. Every effect gets a mixer channel of its own; channels are added
// (up to MAX_CHANNELS) when all are busy. An effect id packs the channel with that channel's
// generation, which grows each time the channel starts a sound, so an old id never reaches a newer
// sound on the same channel. Effect data is cached by file; music streams from its file.
//
// Pitch: SDL_mixer cannot change a channel's rate, so a pitched effect plays a resampled copy of
// its data (cached per effect and pitch, in steps of 1/100, clamped to 0.25 .. 4). Pitch thus
// changes tempo with the tone, as a playback-rate change does.
//
// Headroom: the device mixes in floating point and a PeakLimiter keeps the sum under -1 dBFS, so
// effects that overlap never clip; a mix that stays under it plays at full loudness, untouched.
//
// Opening fails cleanly when there is no audio device (or another SdlAudioEngine holds the mixer):
// isOpen() is then false, plays return INVALID_EFFECT_ID / false and the rest does nothing.
class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int INITIAL_CHANNELS = 16;
    static constexpr int MAX_CHANNELS = 256;

    // Turns a file name into the path to open ("" when there is none); by default FileUtils' full
    // path for it. Each name is resolved once and its data cached, so set the search paths before
    // the first play.
    using PathResolver = std::function<std::string(const std::string&)>;

    SdlAudioEngine();
    explicit SdlAudioEngine(PathResolver resolver);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    bool isOpen() const { return open_; }

    // Every operation of AudioEngine, each defined in the .cpp file.
    ENGINE_AUDIO_ENGINE_OPERATIONS
    void unloadIdleEffects() override;
    int numberOfLoadedEffects() const override { return static_cast<int>(chunksByPath_.size()); }

    // Whether the effect with this id is still on its channel (playing or paused).
    bool isEffectActive(int effectId) const;
    bool isEffectPaused(int effectId) const;
    // Seconds the sound an effect id started lasts once through (at its pitch); 0 for an id that
    // is malformed or whose channel has started another sound since.
    float effectDuration(int effectId) const;
    int numberOfChannels() const { return static_cast<int>(generations_.size()); }

private:
    // SDL_mixer's post-mix hook (the audio thread): the float mix through the limiter.
    static void limitMix(void* limiter, uint8_t* stream, int bytes);
    // Returns the channel an id addresses, or -1 when the id is malformed or stale.
    int channelOf(int effectId) const;
    Mix_Chunk* chunkFor(const std::string& fileName);
    // False, said once, for an Ogg file that is not a whole stream; true for any other name.
    bool isWholeOgg(const std::string& path, const char* what);
    // The chunk resampled for a pitch, or the chunk itself at pitch 1 (or when it cannot be made).
    Mix_Chunk* pitched(Mix_Chunk* chunk, float pitch);
    void freeChunk(Mix_Chunk* chunk);
    int freeChannel();
    std::string resolve(const std::string& fileName) const;

    PathResolver resolver_;
    bool open_ = false;
    std::vector<uint32_t> generations_;  // per channel; reserved for MAX_CHANNELS
    // Decoded effects by full path (owned), and the full path each name given to us resolved to,
    // so repeated plays neither search the disk nor allocate.
    std::unordered_map<std::string, Mix_Chunk*> chunksByPath_;
    // Ogg files found cut short or damaged: refused at once on later plays, not checked again.
    std::unordered_set<std::string> damagedOggPaths_;
    std::unordered_map<std::string, Mix_Chunk*> chunksByName_;
    // Resampled copies (owned) by source chunk and pitch in hundredths.
    std::unordered_map<Mix_Chunk*, std::unordered_map<int, Mix_Chunk*>> pitchedChunks_;
    int deviceFrequency_ = 0;
    int deviceFormat_ = 0;
    int deviceChannels_ = 0;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unique_ptr<PeakLimiter> limiter_;  // null when the device mixes in 16 bits
};

}  // namespace engine
