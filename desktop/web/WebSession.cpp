#include "WebSession.h"

#include <cstdio>
#include <string_view>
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

namespace {

// The page ships the sound effects as Ogg Vorbis (a tenth of the download of the WAV files):
// a sound asked for as X.wav is X.ogg there.
std::string resolveSound(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fileName);
    constexpr std::string_view WAV = ".wav";
    if (path.empty() && fileName.size() > WAV.size() &&
        fileName.compare(fileName.size() - WAV.size(), WAV.size(), WAV) == 0) {
        path =
            files->fullPathForFilename(fileName.substr(0, fileName.size() - WAV.size()) + ".ogg");
    }
    return path;
}

}  // namespace

WebSession::WebSession(morvek_desktop::MorvekOptions options) : _options(std::move(options)) {}

bool WebSession::start(std::string& error) {
    if (!_options.inputFile.empty()) {
        morvek_desktop::InputScript parsed;
        if (!parsed.load(_options.inputFile, error)) {
            return false;
        }
        _script.emplace(parsed.getEvents());
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(_options.dataDir);
    files->setDefaultResourceRootPath(_options.assetsDir);
    morvek_desktop::RunStart::seed(_options);
    if (_options.autoplay.has_value()) {
        // Its own dice, from the run's seed but apart from the game's (as on the desktop).
        _bot.emplace(*_options.autoplay, *_options.seed ^ 0x9E3779B9u);
    }

    _audio = std::make_unique<engine::SdlAudioEngine>(&resolveSound);
    _installedAudio.emplace(_audio.get());
    if (!_host.open(_options.host, &_app)) {
        error = "cannot open the canvas";
        return false;
    }
    // EXIT asks the director to end; a page cannot, so the next frame shows the splash screen.
    engine::Director::getInstance()->setEndHandler([this] { _splashWanted = true; });
    _host.setFrameCallback([this](int frame, double time) { onFrameStart(frame, time); });
    if (!_options.stateFile.empty()) {
        _host.setFinishCallback([this] {
            const nlohmann::json state = morvek_desktop::StateDump::collect(
                _host.getFrameCount(), _host.getElapsedTime(), _host.isFullscreen());
            std::string writeError;
            if (!morvek_desktop::StateDump::write(_options.stateFile, state, writeError)) {
                std::fprintf(stderr, "morvek: %s\n", writeError.c_str());
                _status = 1;
            }
        });
    }
    if (!_host.begin(_app)) {
        error = "the game could not start";
        return false;
    }
    return true;
}

bool WebSession::frame() {
    if (_host.advance()) {
        return true;
    }
    const int finished = _host.finish();
    if (_status == 0) {
        _status = finished;
    }
    return false;
}

std::string WebSession::pageState() const {
    nlohmann::json state = morvek_desktop::StateDump::collect(
        _host.getFrameCount(), _host.getElapsedTime(), _host.isFullscreen());
    nlohmann::json targets = nlohmann::json::object();
    const engine::SdlView* view = _host.getView();
    if (view != nullptr && state["touchTargets"].is_object()) {
        for (const auto& [name, point] : state["touchTargets"].items()) {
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

void WebSession::onFrameStart(int frame, double time) {
    if (frame == 0) {
        morvek_desktop::RunStart::startPlay(_options.startWave);
    }
    if (_splashWanted) {
        _splashWanted = false;
        returnToSplash();
    }
    if (_script.has_value()) {
        _script->pushDueEvents(time, *_host.getView());
    }
    if (_bot.has_value()) {
        _bot->onFrame(*_host.getView());
    }
}

void WebSession::returnToSplash() {
    Morvek::GameDirector* director = Morvek::GameDirector::getInstance();
    if (director == nullptr || !director->isInitialised()) {
        return;
    }
    if (Morvek::LosePopup* lose = director->getLosePopup(); lose != nullptr && lose->isVisible()) {
        lose->mainMenuButtonPressed();
    } else if (Morvek::PausePopup* pause = director->getPausePopup();
               pause != nullptr && pause->isVisible()) {
        pause->mainMenuButtonPressed();
    }
    if (Morvek::MorvekMenu* menu = director->getMenu()) {
        menu->setState(Morvek::MorvekMenuStates::Main);
        menu->setVisible(true);
    }
}

}  // namespace morvek_web
