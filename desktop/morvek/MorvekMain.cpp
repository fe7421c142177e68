// The game's entry point in libmorvek.so: the game in a window with sound, or headless for tests
// and screenshots. `morvek --help` lists the options.
#include "MorvekMain.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "AutoPlayer.h"
#include "CommandLine.h"
#include "DataFolderLock.h"
#include "InputScript.h"
#include "RunStart.h"
#include "ScriptedTouchPlayer.h"
#include "StateDump.h"
#include "TouchRecorder.h"
#include "WindowFile.h"
#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/BoundedFile.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/NullAudioEngine.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/render/FrameRenderer.h"

namespace {

using morvek_desktop::CommandLine;
using morvek_desktop::InputScript;
using morvek_desktop::MorvekOptions;
using morvek_desktop::ScriptedTouchPlayer;
using morvek_desktop::StateDump;
using morvek_desktop::WindowFile;

// Start-up errors: one line on stderr, status 2, before any window opens.
int refuse(const std::string& message) {
    std::fprintf(stderr, "morvek: %s\n", message.c_str());
    return 2;
}

std::string defaultAssetsDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = std::string(base) + "../assets";
        SDL_free(base);
    }
    return dir;
}

// The data directory, created when missing. Empty with `error` set when it cannot be used.
std::string prepareDataDir(const std::string& requested, std::string& error) {
    std::string dir = requested;
    if (dir.empty()) {
        dir = engine::FileUtils::getInstance()->getWritablePath();  // creates it
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec) || access(dir.c_str(), W_OK) != 0) {
        error = "cannot create or write the data directory " + dir;
        return std::string();
    }
    return dir;
}

// A file written at exit must be writable before the run: finding out at exit would lose the
// run. Its folder must take a new file (tried for real: as root, access() says yes to
// anything), and the name must not be a folder or anything else that is no regular file.
bool canWriteAtExit(const std::string& file, std::string& reason) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        reason = "no folder " + folder.string();
        return false;
    }
    std::string probe = (folder / ".morvek-write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        reason =
            "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

extern "C" int morvek_main(int argc, char** argv) {
    MorvekOptions options;
    options.host.title = "Morvek";
    // Below it the smallest text would no longer read.
    options.host.minimumWidth = Morvek::GameApplication::MIN_WINDOW_WIDTH;
    options.host.minimumHeight = Morvek::GameApplication::MIN_WINDOW_HEIGHT;
    std::string error;
    if (!CommandLine::parse(argc, argv, options, error)) {
        return refuse(error + " (morvek --help lists the options)");
    }
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }

    const std::string assets = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        return refuse("no assets folder at " + assets);
    }
    std::optional<ScriptedTouchPlayer> script;
    if (!options.inputFile.empty()) {
        InputScript parsed;
        if (!parsed.load(options.inputFile, error)) {
            return refuse(error);
        }
        script.emplace(parsed.getEvents());
    }
    std::string reason;
    if (!options.stateFile.empty() && !canWriteAtExit(options.stateFile, reason)) {
        return refuse("cannot write the state file " + options.stateFile + ": " + reason);
    }
    if (!options.host.screenshot.empty() && !canWriteAtExit(options.host.screenshot, reason)) {
        return refuse("cannot write the screenshot " + options.host.screenshot + ": " + reason);
    }
    if (!options.recordFile.empty() && !canWriteAtExit(options.recordFile, reason)) {
        return refuse("cannot write the recording " + options.recordFile + ": " + reason);
    }
    const std::string dataDir = prepareDataDir(options.dataDir, error);
    if (dataDir.empty()) {
        return refuse(error);
    }
    // Before anything of the folder is read: a second copy must not even load progress that
    // the first is about to change.
    morvek_desktop::DataFolderLock lock;
    if (!lock.acquire(dataDir, error)) {
        return refuse(error);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    files->setDefaultResourceRootPath(assets);
    const std::string windowFile = files->getWritablePath() + WindowFile::FILE_NAME;
    // Left by a write that was interrupted; the lock says no other copy is writing now.
    engine::BoundedFile::removeStaleTemporaries(files->getWritablePath(), WindowFile::FILE_NAME);
    if (!options.fullscreen.has_value()) {
        options.host.fullscreen = WindowFile::read(windowFile);
    }

    morvek_desktop::RunStart::seed(options);

    morvek_desktop::TouchRecorder recorder;
    if (!options.recordFile.empty()) {
        std::string header = "morvek touch recording; replay it with\n  morvek --input " +
                             options.recordFile + " " + CommandLine::replayArguments(options);
        if (options.host.fixedDt <= 0.0f) {
            header +=
                "\n(recorded with measured frame times: a replay repeats it closely, and "
                "exactly only for runs with --fixed-dt)";
        }
        if (!recorder.open(options.recordFile, header, error)) {
            return refuse(error);
        }
    }

    // A window plays through the sound device; a headless run opens none and prints nothing.
    std::unique_ptr<engine::AudioEngine> audio;
    if (options.host.headless) {
        audio = std::make_unique<engine::NullAudioEngine>();
    } else {
        audio = std::make_unique<engine::SdlAudioEngine>();
    }
    engine::ScopedAudioEngine installed(audio.get());

    Morvek::GameApplication app;
    engine::SdlHost host;
    if (!host.open(options.host, &app)) {
        std::fprintf(stderr, "morvek: cannot open a window or surface: %s\n", SDL_GetError());
        return 1;
    }
    host.setFullscreenObserver(
        [&windowFile](bool fullscreen) { WindowFile::write(windowFile, fullscreen); });
    std::optional<morvek_desktop::AutoPlayer> bot;
    if (options.autoplay.has_value()) {
        // Its own dice, from the run's seed but apart from the game's.
        bot.emplace(*options.autoplay, *options.seed ^ 0x9E3779B9u);
    }
    int status = 0;
    auto hostFacts = [&host] {
        return StateDump::HostFacts{host.getFrameCount(),      host.getElapsedTime(),
                                    host.isFullscreen(),       host.isInBackground(),
                                    host.getBackgroundCount(), host.getMemoryWarningCount()};
    };
    // The --state-at dumps: the state after `finished` frames (and the frame drawn last, which
    // was captured for it when a screenshot is asked for).
    std::size_t nextDump = 0;
    auto dumpIfDue = [&](int finished) {
        if (nextDump >= options.stateAt.size() || options.stateAt[nextDump] != finished) {
            return;
        }
        ++nextDump;
        const nlohmann::json state = StateDump::collect(hostFacts());
        if (!StateDump::write(CommandLine::atFrame(options.stateFile, finished), state, error)) {
            std::fprintf(stderr, "morvek: %s\n", error.c_str());
            status = 1;
        }
        const std::string& screenshot = options.host.screenshot;
        if (!screenshot.empty() &&
            !host.saveScreenshot(CommandLine::atFrame(screenshot, finished))) {
            std::fprintf(stderr, "morvek: could not write %s\n",
                         CommandLine::atFrame(screenshot, finished).c_str());
            status = 1;
        }
    };
    host.setFrameCallback([&](int frame, double time) {
        if (frame == 0) {
            morvek_desktop::RunStart::startPlay(options.startWave);
        }
        dumpIfDue(frame);
        if (!options.host.screenshot.empty() && nextDump < options.stateAt.size() &&
            options.stateAt[nextDump] == frame + 1) {
            host.getFrameRenderer()->requestCapture();
        }
        if (script.has_value()) {
            script->pushDueEvents(time, *host.getView());
        }
        if (bot.has_value()) {
            bot->onFrame(*host.getView());
        }
    });
    // Every touch number the host tells is one a script can play back.
    static_assert(engine::SdlHost::MAX_OBSERVED_FINGER <= InputScript::MAX_FINGER);
    if (recorder.isOpen()) {
        host.setPointerObserver([&recorder](engine::SdlHost::PointerPhase phase, float x, float y,
                                            double time, int touch) {
            InputScript::Event event;
            event.time = time;
            event.phase = phase == engine::SdlHost::PointerPhase::Down   ? InputScript::Phase::Down
                          : phase == engine::SdlHost::PointerPhase::Move ? InputScript::Phase::Move
                                                                         : InputScript::Phase::Up;
            event.x = x;
            event.y = y;
            event.finger = touch;
            recorder.record(event);
        });
    }
    if (!options.stateFile.empty()) {
        host.setFinishCallback([&] {
            dumpIfDue(host.getFrameCount());
            const nlohmann::json state = StateDump::collect(hostFacts());
            if (!StateDump::write(options.stateFile, state, error)) {
                std::fprintf(stderr, "morvek: %s\n", error.c_str());
                status = 1;
            }
        });
    }
    const int hostStatus = host.run(app);
    if (!recorder.close(error)) {
        std::fprintf(stderr, "morvek: %s\n", error.c_str());
        status = 1;
    }
    return hostStatus != 0 ? hostStatus : status;
}
