#pragma once

#include "game/GamePlay.h"

namespace Morvek {

class MorvekMenu;
class MusicManager;

// What the menu and the popups ask of the game: starting and leaving play, the checkpoint, the
// music, the menu itself, the leaderboards. The director, their listener, implements it and
// registers itself, so the interface reaches neither the director nor the platform bridges.
class GameControls : public GamePlay {
public:
    // The registered controls (the registered director), or null outside a game; not owned.
    static GameControls* getInstance();

    virtual void reset() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual bool useCheckpoint() = 0;
    // Play from the menu at the wave: the menu hidden, the game reset and started, the settings
    // saved. Refused before init and outside the waves.
    virtual bool startGame(int wave) = 0;
    // The host's leaderboards, or our own when the host has none.
    virtual void showLeaderboards() = 0;

    virtual MorvekMenu* getMenu() const = 0;
    virtual MusicManager* getMusicManager() const = 0;

protected:
    // Registers the controls for the interface and for play alike.
    static void setInstance(GameControls* controls);

private:
    static GameControls* instance;
};

}  // namespace Morvek
