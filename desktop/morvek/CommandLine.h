#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlHost.h"

namespace morvek_desktop {

// Everything the command line of `morvek` decides.
struct MorvekOptions {
    engine::SdlHost::Options host;  // window, frames, time step, screenshot, verbosity
    std::string assetsDir;          // empty: the baked assets beside the program
    std::string dataDir;            // empty: the per-user data directory
    std::string inputFile;          // scripted touches; empty: none
    std::string stateFile;          // JSON state written at exit; empty: none
    // Frames after which the state (and, with a screenshot, the frame) is written too, to
    // atFrame(stateFile, N); ascending, no repeats.
    std::vector<int> stateAt;
    std::string recordFile;         // the session's touches written here; empty: none
    std::optional<uint32_t> seed;   // set: the whole run repeats exactly
    std::optional<int> startWave;   // set: a game starts there at once
    std::optional<float> autoplay;  // set: the bot plays, with this skill (0..1)
    // --fullscreen (true) or --windowed (false); unset: the choice remembered in the data
    // directory, else a window.
    std::optional<bool> fullscreen;
    bool help = false;
};

// Parses the command line of `morvek`. Every malformed argument is refused with one line of
// error text naming it; nothing is opened or read here (files are checked by the caller).
class CommandLine {
public:
    CommandLine() = delete;

    // False with `error` set (one line, no trailing newline) when an argument is refused.
    static bool parse(int argc, const char* const* argv, MorvekOptions& options,
                      std::string& error);
    // The option list with defaults, as `--help` prints it.
    static std::string usage();
    // The options that shape play, as arguments ("--seed 7 --fixed-dt 0.0166667 --size
    // 1280x720"): with the same touches they replay a run. Numbers are written so that they read
    // back to the same values.
    static std::string replayArguments(const MorvekOptions& options);

    // The file a dump of frame N goes to: `file` with "-N" before the extension of its name
    // ("out/state.json" -> "out/state-60.json").
    static std::string atFrame(const std::string& file, int frame);

    // The longest frame the game is handed; longer fixed steps are refused.
    static constexpr float MAX_FIXED_DT = 0.1f;
    // The most frames one run is asked for (about 193 days at 60 frames a second).
    static constexpr long long MAX_FRAMES = 1000000000LL;
    // Waves 0 to 20 and Wave Z (21).
    static constexpr int MAX_START_WAVE = 21;
};

}  // namespace morvek_desktop
