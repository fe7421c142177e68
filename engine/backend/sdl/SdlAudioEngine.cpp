/*
 * Plays sound effects and one streamed music track through SDL_mixer. An effect goes from file
 * name to a cached chunk, then to a resampled copy if its pitch differs, then to an idle channel;
 * the id handed back combines that channel with a generation count, so an id goes stale when its
 * channel is reused. Chunks are owned by the path map, with the name map as a shortcut and pitched
 * copies hanging off their source. If the device could not be opened, open_ stays false and calls
 * do nothing or report failure.
 */
#include "engine/backend/sdl/SdlAudioEngine.h"

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/OggCheck.h"
#include "engine/audio/PeakLimiter.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Id layout: generation above, channel in the low bits. Generations start at 1, so every valid
// id is positive and 0 never names an effect.
constexpr int CHANNEL_BITS = 10;
// A channel index must fit in the low bits, or it would spill into the generation.
static_assert((1 << CHANNEL_BITS) >= SdlAudioEngine::MAX_CHANNELS);
// This is 2097151. Shifted up by 10 bits and joined with channel 1023 it gives exactly INT_MAX, so
// no id overflows into a negative number.
constexpr uint32_t MAX_GENERATION = static_cast<uint32_t>(INT_MAX) >> CHANNEL_BITS;

// SDL_mixer keeps its channels in process-wide state, so only one engine may own it at a time.
bool mixerTaken = false;

}  // namespace

SdlAudioEngine::SdlAudioEngine()
    : SdlAudioEngine([](const std::string& fileName) {
          return FileUtils::getInstance()->fullPathForFilename(fileName);
      }) {}

// Each early return leaves open_ false, which the destructor and the other methods check before
// they touch the mixer. Steps already done are undone before a return, since the destructor will
// not do it.
SdlAudioEngine::SdlAudioEngine(PathResolver resolver) : resolver_(std::move(resolver)) {
    generations_.reserve(MAX_CHANNELS);
    if (mixerTaken) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // Mixing in floating point lets overlapping sounds add up past full scale without clipping;
    // the limiter then brings the sum back under it (SDL converts for a 16-bit device). A device
    // that refuses float still plays, mixed in 16 bits as before.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024) != 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may run at another rate or channel count than requested, and resampling, limiting
    // and durations depend on the real values.
    Uint16 format = 0;
    Mix_QuerySpec(&deviceFrequency_, &format, &deviceChannels_);
    deviceFormat_ = format;
    // The limiter works on float samples only, so a device opened in 16 bits plays without it. The
    // callback keeps a raw pointer to the limiter.
    if (format == AUDIO_F32SYS && deviceChannels_ > 0) {
        limiter_ = std::make_unique<PeakLimiter>(deviceFrequency_, deviceChannels_);
        Mix_SetPostMix(&SdlAudioEngine::limitMix, limiter_.get());
    }
    const int channels = Mix_AllocateChannels(INITIAL_CHANNELS);
    // Generation 0 marks a channel that has not yet played an effect; it matches no id, as ids
    // start at generation 1.
    generations_.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    mixerTaken = true;
    open_ = true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) {
        return;
    }
    Mix_SetPostMix(nullptr, nullptr);  // waits for a running mix: the limiter goes after
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    // Going through the path map frees each chunk once; the name map may hold the same chunk under
    // several names. This must happen after the channels are halted and before the mixer closes.
    for (auto& [path, chunk] : chunksByPath_) {
        freeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerTaken = false;
}

// SDL_mixer calls this from the audio thread with the finished mix. The byte count becomes frames:
// in stereo a frame is 8 bytes, so 8192 bytes are 1024 frames.
void SdlAudioEngine::limitMix(void* limiter, Uint8* stream, int bytes) {
    auto* peak = static_cast<PeakLimiter*>(limiter);
    const int frameBytes = static_cast<int>(sizeof(float)) * peak->getChannels();
    peak->process(reinterpret_cast<float*>(stream), bytes / frameBytes);
}

// Without a resolver the name is used as the path. Callers treat an empty result as a missing
// file.
std::string SdlAudioEngine::resolve(const std::string& fileName) const {
    return resolver_ ? resolver_(fileName) : fileName;
}

// Turns an id back into its channel, or -1 for a stale or invalid one. Id 3077 splits into channel
// 5 (3077 & 1023) and generation 3 (3077 >> 10); once channel 5 starts another effect its
// generation is 4 and the id no longer matches. An effect that has ended still resolves until
// then, so callers that care must also ask whether the channel is playing.
int SdlAudioEngine::channelOf(int effectId) const {
    if (!open_ || effectId <= 0) {
        return -1;
    }
    const int channel = effectId & ((1 << CHANNEL_BITS) - 1);
    const auto generation = static_cast<uint32_t>(effectId) >> CHANNEL_BITS;
    // The range test has to come first, because it guards the index into generations_.
    if (channel >= numberOfChannels() || generations_[static_cast<size_t>(channel)] != generation) {
        return -1;
    }
    return channel;
}

// Files without an Ogg name pass unchecked. A damaged path is remembered, so later requests for
// it, as sound or music, fail without another check or report.
bool SdlAudioEngine::isWholeOgg(const std::string& path, const char* what) {
    if (!OggCheck::isOggName(path)) {
        return true;
    }
    if (damagedOggPaths_.count(path) != 0) {
        return false;
    }
    const std::string damage = OggCheck::problemWith(path);
    if (damage.empty()) {
        return true;
    }
    AssetWarnings::getInstance()->report(path, what + damage);
    damagedOggPaths_.insert(path);
    return false;
}

// Looks up by name first, which skips the resolver, then by path, so two names that resolve to one
// file share one chunk. The caller gets a borrowed pointer that holds until the chunk is unloaded.
Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& fileName) {
    if (!open_ || fileName.empty()) {
        return nullptr;
    }
    if (auto named = chunksByName_.find(fileName); named != chunksByName_.end()) {
        return named->second;
    }
    const std::string path = resolve(fileName);
    if (path.empty()) {
        AssetWarnings::getInstance()->report(fileName, "missing sound");
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (auto cached = chunksByPath_.find(path); cached != chunksByPath_.end()) {
        chunk = cached->second;
    } else {
        // The decoder takes an Ogg file that was cut short; it is checked whole first.
        if (!isWholeOgg(path, "damaged sound: ")) {
            return nullptr;
        }
        chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) {
            AssetWarnings::getInstance()->report(
                path, FileUtils::getInstance()->isFileExist(path)
                          ? std::string("damaged sound: ") + Mix_GetError()
                          : std::string("missing sound"));
            return nullptr;  // not cached: a file that appears later is tried again
        }
        chunksByPath_.emplace(path, chunk);
    }
    chunksByName_.emplace(fileName, chunk);
    return chunk;
}

// Channels playing the chunk or its copies must be halted before this call. The entry in
// pitchedChunks_ has to go too: a later chunk allocated at the same address would otherwise find
// copies that were already freed.
void SdlAudioEngine::freeChunk(Mix_Chunk* chunk) {
    if (auto variants = pitchedChunks_.find(chunk); variants != pitchedChunks_.end()) {
        for (auto& [cents, copy] : variants->second) {
            Mix_FreeChunk(copy);
        }
        pitchedChunks_.erase(variants);
    }
    Mix_FreeChunk(chunk);
}

namespace {

// Linear-interpolation resampling of interleaved frames; `step` source frames per output frame.
template <typename Sample>
void resample(const Sample* in, size_t inFrames, Sample* out, size_t outFrames, int channels,
              double step) {
    // With a step of 1.5, output frame 1 reads position 1.5 and gets the midpoint of source frames
    // 1 and 2. Near the end the second index is held at the last frame, so nothing is read past
    // the input. inFrames must be at least 1, or inFrames - 1 would wrap around.
    for (size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * step;
        const auto i = std::min(static_cast<size_t>(at), inFrames - 1);
        const size_t j = std::min(i + 1, inFrames - 1);
        const double t = at - static_cast<double>(i);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * channels + c];
            const double b = in[j * channels + c];
            out[frame * channels + c] = static_cast<Sample>(a + (b - a) * t);
        }
    }
}

}  // namespace

// Returns a copy resampled to the pitch, or the source itself when no change is needed or
// possible, so a failure here costs the pitch and not the sound. The copy belongs to
// pitchedChunks_ and is reused for the same rounded pitch.
Mix_Chunk* SdlAudioEngine::pitched(Mix_Chunk* chunk, float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        return chunk;
    }
    // Rounding to hundredths bounds the cache: the clamp gives keys from 25 to 400. A pitch of
    // 1.004 becomes 100 and plays the source unchanged.
    const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    if (cents == 100 || deviceChannels_ <= 0) {
        return chunk;
    }
    auto& variants = pitchedChunks_[chunk];
    if (auto found = variants.find(cents); found != variants.end()) {
        return found->second;
    }
    size_t sampleBytes = 0;
    if (deviceFormat_ == AUDIO_S16SYS) {
        sampleBytes = sizeof(Sint16);
    } else if (deviceFormat_ == AUDIO_F32SYS) {
        sampleBytes = sizeof(float);
    } else {
        return chunk;  // a device format we do not resample: play at the recorded pitch
    }
    const size_t frameBytes = sampleBytes * static_cast<size_t>(deviceChannels_);
    const size_t inFrames = chunk->alen / frameBytes;
    const double step = cents / 100.0;
    // A higher pitch also shortens the sound: 100000 source frames at pitch 2 give 50000.
    const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
    if (inFrames == 0 || outFrames == 0) {
        return chunk;
    }
    // The buffer must come from SDL_malloc, because Mix_FreeChunk will release it with SDL's own
    // allocator.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(outFrames * frameBytes));
    if (buffer == nullptr) {
        return chunk;
    }
    if (sampleBytes == sizeof(Sint16)) {
        resample(reinterpret_cast<const Sint16*>(chunk->abuf), inFrames,
                 reinterpret_cast<Sint16*>(buffer), outFrames, deviceChannels_, step);
    } else {
        resample(reinterpret_cast<const float*>(chunk->abuf), inFrames,
                 reinterpret_cast<float*>(buffer), outFrames, deviceChannels_, step);
    }
    // The mixer wraps the buffer without copying it, so on failure it is still ours to free.
    Mix_Chunk* copy = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(outFrames * frameBytes));
    if (copy == nullptr) {
        SDL_free(buffer);
        return chunk;
    }
    copy->allocated = 1;  // Mix_FreeChunk then frees the buffer with SDL_free
    variants.emplace(cents, copy);
    return copy;
}

// Returns the lowest idle channel, or grows the pool when all are busy; -1 means the limit is
// reached or the mixer gave no more. The channel is not reserved, so the caller should start its
// sound before asking again.
int SdlAudioEngine::freeChannel() {
    for (int channel = 0; channel < numberOfChannels(); ++channel) {
        if (Mix_Playing(channel) == 0) {  // paused channels count as playing: they keep theirs
            return channel;
        }
    }
    const int have = numberOfChannels();
    if (have >= MAX_CHANNELS) {
        return -1;
    }
    // Doubling keeps growth rare, and the cap keeps channel indices within the id's low bits.
    const int want = std::min(MAX_CHANNELS, std::max(have * 2, INITIAL_CHANNELS));
    const int got = Mix_AllocateChannels(want);
    if (got <= have) {
        return -1;
    }
    generations_.resize(static_cast<size_t>(got), 0);
    // The old count is the index of the first new channel: growing from 16 makes channel 16
    // available.
    return have;
}

int SdlAudioEngine::playEffect(const std::string& fileName, bool loop, float pitch, float pan,
                               float gain) {
    Mix_Chunk* source = chunkFor(fileName);
    if (source == nullptr) {
        return INVALID_EFFECT_ID;
    }
    Mix_Chunk* chunk = pitched(source, pitch);
    const int channel = freeChannel();
    if (channel < 0) {
        return INVALID_EFFECT_ID;
    }
    // Volume and panning belong to the channel, so set them before the sound starts.
    const float safeGain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    // A gain of 0.5 becomes 64 on the mixer's scale of 0 to 128.
    Mix_Volume(channel, static_cast<int>(std::lround(safeGain * MIX_MAX_VOLUME)));
    const float safePan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side: at 0.5 the left is 128 and the right stays 255, at -1 the
    // left is 255 and the right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - safePan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + safePan)));
    Mix_SetPanning(channel, left, right);  // (255, 255) removes the panning effect
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
        return INVALID_EFFECT_ID;
    }
    uint32_t& generation = generations_[static_cast<size_t>(channel)];
    // Counted up only after the sound has started, which makes the id of the channel's previous
    // effect stale. After the largest generation it returns to 1, not 0, so ids stay positive. A
    // first play on channel 3 yields 1 * 1024 + 3 = 1027.
    generation = generation >= MAX_GENERATION ? 1 : generation + 1;
    return static_cast<int>((generation << CHANNEL_BITS) | static_cast<uint32_t>(channel));
}

void SdlAudioEngine::pauseEffect(int effectId) {
    // The test matters beyond skipping work: SDL_mixer takes -1 as all channels, so passing on a
    // failed lookup would pause every effect. Resuming and stopping by id depend on it in the same
    // way.
    if (const int channel = channelOf(effectId); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioEngine::resumeEffect(int effectId) {
    if (const int channel = channelOf(effectId); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioEngine::stopEffect(int effectId) {
    if (const int channel = channelOf(effectId); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioEngine::pauseAllEffects() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlAudioEngine::resumeAllEffects() {
    if (open_) {
        // Channel -1 means all of them, so effects paused individually resume as well.
        Mix_Resume(-1);
    }
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

bool SdlAudioEngine::preloadEffect(const std::string& fileName) {
    // Loads the source chunk only; a pitched copy is made on the first play that needs it.
    return chunkFor(fileName) != nullptr;
}

void SdlAudioEngine::unloadEffect(const std::string& fileName) {
    if (!open_) {
        return;
    }
    // The name map is tried first. A file loaded under another name is still found through its
    // resolved path.
    auto named = chunksByName_.find(fileName);
    Mix_Chunk* chunk = nullptr;
    if (named != chunksByName_.end()) {
        chunk = named->second;
    } else if (auto cached = chunksByPath_.find(resolve(fileName)); cached != chunksByPath_.end()) {
        chunk = cached->second;
    }
    if (chunk == nullptr) {
        return;
    }
    // The mixer reads the chunk while it plays: halt every channel using it (or a resampled copy)
    // before freeing.
    const auto variants = pitchedChunks_.find(chunk);
    for (int channel = 0; channel < numberOfChannels(); ++channel) {
        // A paused channel counts as playing, so it is halted too and cannot resume on freed
        // memory.
        if (Mix_Playing(channel) == 0) {
            continue;
        }
        Mix_Chunk* playing = Mix_GetChunk(channel);
        bool uses = playing == chunk;
        if (!uses && variants != pitchedChunks_.end()) {
            for (const auto& [cents, copy] : variants->second) {
                uses = uses || playing == copy;
            }
        }
        if (uses) {
            Mix_HaltChannel(channel);
        }
    }
    // Every name for this chunk has to go, or chunkFor would later return a freed pointer.
    std::erase_if(chunksByName_, [chunk](const auto& entry) { return entry.second == chunk; });
    std::erase_if(chunksByPath_, [chunk](const auto& entry) { return entry.second == chunk; });
    freeChunk(chunk);
}

void SdlAudioEngine::unloadIdleEffects() {
    if (!open_) {
        return;
    }
    // Idle chunks are collected first and freed afterwards, because erasing from chunksByPath_
    // inside the loop over it would invalidate the iteration.
    std::vector<Mix_Chunk*> idle;
    for (const auto& [path, chunk] : chunksByPath_) {
        bool used = false;
        const auto variants = pitchedChunks_.find(chunk);
        for (int channel = 0; channel < numberOfChannels() && !used; ++channel) {
            if (Mix_Playing(channel) == 0) {
                continue;
            }
            const Mix_Chunk* playing = Mix_GetChunk(channel);
            // A chunk is in use if a playing or paused channel holds it or one of its copies. It
            // is then kept with all its copies, even those not playing.
            used = playing == chunk;
            if (!used && variants != pitchedChunks_.end()) {
                for (const auto& [cents, copy] : variants->second) {
                    used = used || playing == copy;
                }
            }
        }
        if (!used) {
            idle.push_back(chunk);
        }
    }
    for (Mix_Chunk* chunk : idle) {
        std::erase_if(chunksByName_, [chunk](const auto& entry) { return entry.second == chunk; });
        std::erase_if(chunksByPath_, [chunk](const auto& entry) { return entry.second == chunk; });
        freeChunk(chunk);
    }
}

bool SdlAudioEngine::playBackgroundMusic(const std::string& fileName, bool loop) {
    if (!open_ || fileName.empty()) {
        return false;
    }
    const std::string path = resolve(fileName);
    if (path.empty()) {
        AssetWarnings::getInstance()->report(fileName, "missing music");
        return false;
    }
    // The same path reuses the open music and just starts it again, with no new check or load.
    if (music_ == nullptr || path != musicPath_) {
        // Music is streamed: a file cut short would open and then fall silent part-way, so an
        // Ogg file is checked whole first. Load first, so a file that cannot be read leaves the
        // current music alone.
        if (!isWholeOgg(path, "damaged music: ")) {
            return false;
        }
        Mix_Music* loaded = Mix_LoadMUS(path.c_str());
        if (loaded == nullptr) {
            AssetWarnings::getInstance()->report(
                path, FileUtils::getInstance()->isFileExist(path)
                          ? std::string("damaged music: ") + Mix_GetError()
                          : std::string("missing music"));
            return false;
        }
        // The old music is stopped and freed only now that its replacement has loaded.
        Mix_HaltMusic();
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
        }
        music_ = loaded;
        musicPath_ = path;
    }
    return Mix_PlayMusic(music_, loop ? -1 : 0) == 0;
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    // Without releaseData the file stays open, so playing the same path again needs no reload.
    if (releaseData && music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic stays nonzero while music is paused, hence the second test.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

bool SdlAudioEngine::isEffectActive(int effectId) const {
    const int channel = channelOf(effectId);
    // True for a paused effect as well, and false once it has ended, even if its id still
    // resolves.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlAudioEngine::isEffectPaused(int effectId) const {
    const int channel = channelOf(effectId);
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

// Measures the chunk given to the channel, so a pitched effect reports its resampled length. In
// stereo float at 44100 Hz, 705600 bytes are 88200 frames, or 2 seconds. The result is 0 for an
// unknown id.
float SdlAudioEngine::effectDuration(int effectId) const {
    const int channel = channelOf(effectId);
    const Mix_Chunk* chunk = channel >= 0 ? Mix_GetChunk(channel) : nullptr;
    const int sampleBytes = SDL_AUDIO_BITSIZE(deviceFormat_) / 8;
    const int frameBytes = sampleBytes * deviceChannels_;
    if (chunk == nullptr || frameBytes <= 0 || deviceFrequency_ <= 0) {
        return 0.0f;
    }
    return static_cast<float>(chunk->alen / static_cast<Uint32>(frameBytes)) /
           static_cast<float>(deviceFrequency_);
}

}  // namespace engine
