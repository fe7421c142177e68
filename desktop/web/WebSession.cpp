/*
 * Runs the game one frame at a time for a caller that owns the loop. start() prepares input,
 * paths, seed and audio before opening the host, then installs callbacks that feed each frame and
 * collect the final state. After that, frame() advances the host until it reports the end and
 * settles the exit status. pageState() can be asked for a JSON snapshot, built from the same host
 * facts as the final state.
 */
#include "WebSession.h"

#include <cstdio>
#include <utility>

#include "InputScript.h"
#include "RunStart.h"
#include "StateDump.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/runtime/Director.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekMenuStates.h"
#include "ui/PausePopup.h"

namespace morvek_web {

WebSession::WebSession(morvek_desktop::MorvekOptions options) : options_(std::move(options)) {}

bool WebSession::start(std::string& error) {
    // The script is loaded before anything is opened, so a bad one ends the start with no canvas
    // or audio set up.
    if (!options_.inputFile.empty()) {
        morvek_desktop::InputScript parsed;
        if (!parsed.load(options_.inputFile, error)) {
            return false;
        }
        script_.emplace(parsed.getEvents());
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(options_.dataDir);
    files->setDefaultResourceRootPath(options_.assetsDir);
    morvek_desktop::RunStart::seed(options_);
    // Must follow RunStart::seed above, since options_.seed is dereferenced here and has to hold a
    // value.
    if (options_.autoplay.has_value()) {
        // Its own dice, from the run's seed but apart from the game's (as on the desktop).
        bot_.emplace(*options_.autoplay, *options_.seed ^ 0x9E3779B9u);
    }

    audio_ = std::make_unique<engine::SdlAudioEngine>();
    installedAudio_.emplace(audio_.get());
    if (!host_.open(options_.host, &app_)) {
        error = "cannot open the canvas";
        return false;
    }
    // EXIT asks the director to end; a page cannot, so the next frame shows the splash screen.
    engine::Director::getInstance()->setEndHandler([this] { splashWanted_ = true; });
    host_.setFrameCallback([this](int frame, double time) { onFrameStart(frame, time); });
    if (!options_.stateFile.empty()) {
        host_.setFinishCallback([this] {
            const nlohmann::json state = morvek_desktop::StateDump::collect(hostFacts());
            std::string writeError;
            if (!morvek_desktop::StateDump::write(options_.stateFile, state, writeError)) {
                std::fprintf(stderr, "morvek: %s\n", writeError.c_str());
                status_ = 1;
            }
        });
    }
    if (!host_.begin(app_)) {
        error = "the game could not start";
        return false;
    }
    return true;
}

bool WebSession::frame() {
    if (host_.advance()) {
        return true;
    }
    // finish() comes before the look at status_, because the callback installed in start() can set
    // it: a failed state write leaves 1, which the host's own result must not overwrite.
    const int finished = host_.finish();
    if (status_ == 0) {
        status_ = finished;
    }
    return false;
}

// The values are matched by position, so their order must follow the fields of HostFacts.
morvek_desktop::StateDump::HostFacts WebSession::hostFacts() const {
    return {host_.getFrameCount(),  host_.getElapsedTime(),     host_.isFullscreen(),
            host_.isInBackground(), host_.getBackgroundCount(), host_.getMemoryWarningCount()};
}

std::string WebSession::pageState() const {
    nlohmann::json state = morvek_desktop::StateDump::collect(hostFacts());
    nlohmann::json targets = nlohmann::json::object();
    const engine::SdlView* view = host_.getView();
    // Indexing a missing key of this non-const object inserts null, which is not an object, so
    // pageTargets then comes out empty, as it does without a view.
    if (view != nullptr && state["touchTargets"].is_object()) {
        for (const auto& [name, point] : state["touchTargets"].items()) {
            // Two conversions are needed: from the game's coordinates to view pixels, then from
            // those to window coordinates.
            const engine::Vec2 pixels =
                view->convertToPixels(engine::Vec2(point[0].get<float>(), point[1].get<float>()));
            float x = 0.0f;
            float y = 0.0f;
            view->pixelsToWindow(pixels.x, pixels.y, x, y);
            targets[name] = nlohmann::json::array({x, y});
        }
    }
    state["pageTargets"] = targets;
    return state.dump();
}

// The order matters: play starts on frame 0 only, a pending return to the splash screen is handled
// next, and scripted touches and the bot act last, on the screen that results.
void WebSession::onFrameStart(int frame, double time) {
    if (frame == 0) {
        morvek_desktop::RunStart::startPlay(options_.startWave);
    }
    if (splashWanted_) {
        // Cleared before the call, so a request raised while returning is kept for the next frame.
        splashWanted_ = false;
        returnToSplash();
    }
    if (script_.has_value()) {
        script_->pushDueEvents(time, *host_.getView());
    }
    if (bot_.has_value()) {
        bot_->onFrame(*host_.getView());
    }
}

void WebSession::returnToSplash() {
    Morvek::GameDirector* director = Morvek::GameDirector::getInstance();
    // Before the director exists and is initialised there is nothing to leave, and the request is
    // dropped.
    if (director == nullptr || !director->isInitialised()) {
        return;
    }
    // At most one popup's handler runs, with the lose popup taking precedence if both are visible.
    if (Morvek::LosePopup* lose = director->getLosePopup(); lose != nullptr && lose->isVisible()) {
        lose->mainMenuButtonPressed();
    } else if (Morvek::PausePopup* pause = director->getPausePopup();
               pause != nullptr && pause->isVisible()) {
        pause->mainMenuButtonPressed();
    }
    // Set after the popup's handler, so the Main state stands whatever that handler did to the
    // menu.
    if (Morvek::MorvekMenu* menu = director->getMenu()) {
        menu->setState(Morvek::MorvekMenuStates::Main);
        menu->setVisible(true);
    }
}

}  // namespace morvek_web
