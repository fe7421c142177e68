#pragma once

#include "framework/scene/GameSystem.h"

class Music;
class SoundGroup;

namespace Morvek {

// Keeps background music going: plays the songs of the sound group "Music" one at a time in
// random order and starts another whenever the current one has run its declared duration. The
// game director creates and updates it; the popups pause it while music is switched off.
class MusicManager : public GameSystem {
public:
    static constexpr const char* SONG_GROUP_NAME = "Music";
    // Further draws made to avoid repeating the current song.
    static constexpr int MAXIMUM_REDRAWS = 11;

    // Auto-released; null when init fails.
    static MusicManager* create();
    ~MusicManager() override;

    Music* getCurrentSong() const { return currentSong_; }
    int getCurrentSongIndex() const { return currentSongIndex_; }
    // The audio manager's "Music" group, looked up on each call: the groups can be removed or
    // cleared while the manager lives, and a kept pointer would then dangle. Null when absent.
    SoundGroup* getSongGroup() const;

    bool init() override;
    void reset() override;
    void setPaused(bool paused) override;
    void update(float dt) override;

    virtual void playPreviousSong();
    virtual void playNextSong();
    virtual void playRandomSong();
    // False without a song group, for an index out of range, or when the song cannot play
    // (music off, file missing).
    virtual bool playSong(int index);
    // Forgets the current song without stopping it.
    virtual void stopSong();

protected:
    MusicManager() = default;

private:
    int currentSongIndex_ = -1;
    Music* currentSong_ = nullptr;  // retained
};

}  // namespace Morvek
