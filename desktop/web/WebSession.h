#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AutoPlayer.h"
#include "CommandLine.h"
#include "ScriptedTouchPlayer.h"
#include "StateDump.h"
#include "app/GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlHost.h"

namespace morvek_web {

// One run of the game in a browser page. The page calls frame() once per display refresh (the
// browser must get control back between frames, so nothing here loops or blocks). The run never
// ends by itself: EXIT, and Back on the first screen, return to the splash screen, since a page
// has nothing to return to. Only a run with a frame count (for tests) ends, writing its state.
class WebSession {
public:
    explicit WebSession(morvek_desktop::MorvekOptions options);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Opens the canvas and launches the game. False with `error` set when it cannot start.
    bool start(std::string& error);
    // One frame; false once a run with a frame count is over (its status is then in status()).
    bool frame();
    int status() const { return status_; }
    // The game's state as the desktop's --state writes it, with "pageTargets": the touch
    // targets in the page's CSS pixels (origin top-left), where a test touches them.
    std::string pageState() const;

private:
    // What EXIT and Back on the splash screen do in a page: play and popups are left as their
    // main-menu buttons leave them, and the menu shows the splash screen.
    static void returnToSplash();
    void onFrameStart(int frame, double time);
    morvek_desktop::StateDump::HostFacts hostFacts() const;

    morvek_desktop::MorvekOptions options_;
    std::optional<morvek_desktop::ScriptedTouchPlayer> script_;
    std::optional<morvek_desktop::AutoPlayer> bot_;
    std::unique_ptr<engine::AudioEngine> audio_;
    std::optional<engine::ScopedAudioEngine> installedAudio_;
    Morvek::GameApplication app_;
    engine::SdlHost host_;
    bool splashWanted_ = false;
    int status_ = 0;
};

}  // namespace morvek_web
