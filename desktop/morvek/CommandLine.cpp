/*
 * Turns the program's arguments into options, and some of those options back into text. parse()
 * walks the arguments once, hands each value to a small parser that stores a result only after
 * checking all of it, and stops at the first mistake with a message in error. Options read before
 * the mistake stay set, so the caller should not use them after a false return. Rules that involve
 * two options wait until the loop is over. replayArguments() writes the same syntax that parse()
 * reads, so the two have to change together.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/GameApplication.h"

namespace morvek_desktop {

namespace {

// Reads a decimal number within [minimum, maximum] and leaves out untouched on failure. The test
// of the first character turns away the leading spaces and plus sign that strtoll would accept; a
// lone "-" passes it but is refused below because no digits were read.
bool parseWhole(const std::string& text, long long minimum, long long maximum, long long& out) {
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The end pointer must have reached the terminator, which refuses "12x" instead of reading it
    // as 12.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < minimum || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

bool parseSeconds(const std::string& text, float& out) {
    if (text.empty() || std::strchr("0123456789.", text[0]) == nullptr) {
        return false;  // no sign, no "nan" or "inf"
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // An overflowing value such as "1e99" becomes infinite and is refused here, as is a lone ".",
    // from which nothing is read. Zero fails the test for being above 0.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || !(value > 0.0f) ||
        value > CommandLine::MAX_FIXED_DT) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while in "1280x720x2" the second part
// is "720x2" and is refused. Both sides are checked before either is stored, so width and height
// change together or not at all.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !parseWhole(text.substr(0, x), 16, 8192, w) ||
        !parseWhole(text.substr(x + 1), 16, 8192, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "60,120,240": whole frame numbers of at least 1, in any order; repeats count once.
bool parseFrameList(const std::string& text, std::vector<int>& frames) {
    std::vector<int> parsed;
    std::size_t start = 0;
    while (true) {
        // For the last item comma is npos, and the oversized length passed to substr is cut at the
        // end of the text. "60,120" gives "60" from position 0, then "120" from position 3. An
        // empty item, as in "60,,120" or after a trailing comma, is refused by parseWhole.
        const std::size_t comma = text.find(',', start);
        long long frame = 0;
        if (!parseWhole(text.substr(start, comma - start), 1, CommandLine::MAX_FRAMES, frame)) {
            return false;
        }
        parsed.push_back(static_cast<int>(frame));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // unique only drops equal neighbours, so the list must be sorted first: "120,60,120" becomes
    // 60, 120.
    std::sort(parsed.begin(), parsed.end());
    parsed.erase(std::unique(parsed.begin(), parsed.end()), parsed.end());
    // Replaces the whole list, so when the option is repeated the last one counts.
    frames = std::move(parsed);
    return true;
}

}  // namespace

// Puts the frame number between the name and its last extension and keeps the folder:
// "out/state.json" at frame 60 gives "out/state-60.json", and "state" without an extension gives
// "state-60".
std::string CommandLine::atFrame(const std::string& file, int frame) {
    const std::filesystem::path path(file);
    std::filesystem::path named = path;
    named.replace_filename(path.stem().string() + "-" + std::to_string(frame) +
                           path.extension().string());
    return named.string();
}

std::string CommandLine::usage() {
    // The smallest window is filled in from the application's constants. The other limits are
    // typed into the text below, so a change to one of them has to be made there too.
    const std::string smallestWindow = std::to_string(Morvek::GameApplication::MIN_WINDOW_WIDTH) +
                                       "x" +
                                       std::to_string(Morvek::GameApplication::MIN_WINDOW_HEIGHT);
    return "usage: morvek [options]\n"
           "  --headless          no window and no sound device; a frame is drawn (offscreen)\n"
           "                      only when a screenshot wants its pixels\n"
           "  --frames N          run N frames, then quit, 1 <= N <= 1000000000 (default:\n"
           "                      until the window closes)\n"
           "  --fixed-dt S        advance every frame by S seconds, 0 < S <= 0.1 (default: the\n"
           "                      measured frame time, at most 0.1)\n"
           "  --size WxH          window or surface size in pixels, 16..8192 (default 1280x720;\n"
           "                      a window is at least " +
           smallestWindow +
           ", for its text to read)\n"
           "  --fullscreen        start in fullscreen; F11 or Alt+Enter toggles, and the choice\n"
           "                      is remembered in the data directory (default: as last time,\n"
           "                      else a window)\n"
           "  --windowed          start in a window\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --assets DIR        the baked assets (default: ../assets beside the program)\n"
           "  --data-dir DIR      where the settings file lives (default: the per-user data\n"
           "                      directory, $XDG_DATA_HOME/morvek or ~/.local/share/morvek);\n"
           "                      one copy of the game at a time per folder\n"
           "  --seed N            seed the game's random numbers with N (0..4294967295), so\n"
           "                      the run repeats exactly (default: the clock)\n"
           "  --input FILE        scripted touches, one a line: TIME down|move|up X Y\n"
           "                      [FINGER] (seconds since the first frame, design points,\n"
           "                      FINGER 0 the mouse or 1..9 a touch screen's; # comments);\n"
           "                      also TIME key escape|back and\n"
           "                      TIME app background|foreground|terminating|lowmemory\n"
           "  --start-wave N      start a game at wave N at once, 0..21 (21 is Wave Z)\n"
           "                      (default: wave 0 while the game has no menu)\n"
           "  --state FILE        write the game's state as JSON at exit (its folder must be\n"
           "                      writable at the start)\n"
           "  --state-at N,N...   also write the state after frame N, for each N, to the\n"
           "                      --state file with -N before its extension (state.json:\n"
           "                      state-60.json), and with --screenshot that frame to the\n"
           "                      screenshot's name the same way; unreached frames write nothing\n"
           "  --record FILE       write this session's touches in the --input format, with the\n"
           "                      options that replay it in a header comment\n"
           "  --autoplay[=SKILL]  a bot plays through real touch events; SKILL 0..1 (default\n"
           "                      0.8) is how often it avoids bombs and how rarely it misses\n"
           "  --renderer gl|sdl   draw a window through OpenGL (default) or SDL's renderer\n"
           "  --no-vsync          do not wait for the display's refresh\n"
           "  --verbose           engine messages on stderr\n"
           "  --help              this list\n";
}

// Writes the seed, the fixed step and the start wave only when they are set, and the size every
// time. A full result reads "--seed 7 --fixed-dt 0.0166666675 --size 1280x720 --start-wave 3". The
// first two carry their own trailing space and the last its leading one, so the text never ends in
// a space.
std::string CommandLine::replayArguments(const MorvekOptions& options) {
    std::string args;
    if (options.seed.has_value()) {
        args += "--seed " + std::to_string(*options.seed) + " ";
    }
    if (options.host.fixedDt > 0.0f) {
        char dt[32];
        // Nine significant digits are enough to read a float back as exactly the same value; with
        // fewer, the replayed step could differ slightly and the runs drift apart.
        std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(options.host.fixedDt));
        args += std::string("--fixed-dt ") + dt + " ";
    }
    args +=
        "--size " + std::to_string(options.host.width) + "x" + std::to_string(options.host.height);
    if (options.startWave.has_value()) {
        args += " --start-wave " + std::to_string(*options.startWave);
    }
    return args;
}

bool CommandLine::parse(int argc, const char* const* argv, MorvekOptions& options,
                        std::string& error) {
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string, since a std::string must not be built from a null
        // pointer; it then ends up as an unknown argument.
        const std::string arg = argv[i] == nullptr ? std::string() : std::string(argv[i]);
        // The value of an option that takes one. A following option is not taken as a value:
        // "--input --headless" is a forgotten file name far more often than a file so named.
        std::string value;
        // Moves i on to the value, so the loop's own increment then lands on the next option. Only
        // a double dash marks a following option: in "--seed -5" the "-5" is taken as the value,
        // and the range check then refuses it with a message that quotes it.
        auto takeValue = [&](const char* what) {
            if (i + 1 >= argc || argv[i + 1] == nullptr ||
                std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = arg + " needs " + what;
                return false;
            }
            value = argv[++i];
            if (value.empty()) {
                error = arg + " needs " + what + " (got an empty one)";
                return false;
            }
            return true;
        };
        // Returns false every time, so that a branch can set the message and leave parse() in one
        // statement.
        auto refuse = [&](const char* what) {
            error = arg + " needs " + what + " (got \"" + value + "\")";
            return false;
        };
        // Only sets a flag; the arguments after it are still read, and a mistake among them still
        // makes parse() fail.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.host.headless = true;
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            // The optional records that a choice was made at all, which the plain flag in host
            // cannot show. If both options are given, the later one wins.
            options.fullscreen = arg == "--fullscreen";
            options.host.fullscreen = *options.fullscreen;
        } else if (arg == "--no-vsync") {
            options.host.vsync = false;
        } else if (arg == "--verbose") {
            options.host.verbose = true;
        } else if (arg == "--frames") {
            long long frames = 0;
            if (!takeValue("a number of frames")) {
                return false;
            }
            if (!parseWhole(value, 1, MAX_FRAMES, frames)) {
                return refuse("a whole number of frames from 1 to 1000000000");
            }
            // The upper limit of 1000000000 fits a 32-bit int, so the cast loses nothing.
            options.host.frames = static_cast<int>(frames);
        } else if (arg == "--fixed-dt") {
            if (!takeValue("seconds")) {
                return false;
            }
            // May write straight into the options because a refused value leaves the old step in
            // place.
            if (!parseSeconds(value, options.host.fixedDt)) {
                return refuse("seconds above 0 and at most 0.1");
            }
        } else if (arg == "--size") {
            if (!takeValue("a size WxH")) {
                return false;
            }
            if (!parseSize(value, options.host.width, options.host.height)) {
                return refuse("a size WxH with sides of 16 to 8192 pixels");
            }
        } else if (arg == "--screenshot") {
            if (!takeValue("a file name")) {
                return false;
            }
            options.host.screenshot = value;
        } else if (arg == "--assets") {
            if (!takeValue("a folder")) {
                return false;
            }
            options.assetsDir = value;
        } else if (arg == "--data-dir") {
            if (!takeValue("a folder")) {
                return false;
            }
            options.dataDir = value;
        } else if (arg == "--input") {
            if (!takeValue("a file name")) {
                return false;
            }
            options.inputFile = value;
        } else if (arg == "--state") {
            if (!takeValue("a file name")) {
                return false;
            }
            options.stateFile = value;
        } else if (arg == "--state-at") {
            if (!takeValue("frame numbers")) {
                return false;
            }
            if (!parseFrameList(value, options.stateAt)) {
                return refuse("frame numbers of at least 1 separated by commas");
            }
        } else if (arg == "--autoplay" || arg.rfind("--autoplay=", 0) == 0) {
            // The skill is optional, so it is attached with an equals sign and not fetched by
            // takeValue(), which would demand a value. The bare option keeps this default.
            options.autoplay = 0.8f;
            // Also true for "--autoplay=" with nothing after it, which leaves an empty value and
            // is refused below.
            if (arg.size() > std::strlen("--autoplay")) {
                value = arg.substr(std::strlen("--autoplay="));
                char* end = nullptr;
                const float skill = std::strtof(value.c_str(), &end);
                // Written as a negated comparison so that "nan" is refused too, since any
                // comparison with it is false. Comparing end with the full length turns away
                // trailing text such as "0.5x".
                if (value.empty() || end != value.c_str() + value.size() || !(skill >= 0.0f) ||
                    skill > 1.0f) {
                    error = "--autoplay needs a skill from 0 to 1 (got \"" + value + "\")";
                    return false;
                }
                options.autoplay = skill;
            }
        } else if (arg == "--record") {
            if (!takeValue("a file name")) {
                return false;
            }
            options.recordFile = value;
        } else if (arg == "--start-wave") {
            long long wave = 0;
            if (!takeValue("a wave")) {
                return false;
            }
            if (!parseWhole(value, 0, MAX_START_WAVE, wave)) {
                return refuse("a wave from 0 to 21");
            }
            // Being optional, a start at wave 0 stays distinct from no start wave, and
            // replayArguments() relies on that.
            options.startWave = static_cast<int>(wave);
        } else if (arg == "--renderer") {
            if (!takeValue("gl or sdl")) {
                return false;
            }
            if (value == "gl") {
                options.host.renderer = engine::SdlHost::RendererChoice::Gl;
            } else if (value == "sdl") {
                options.host.renderer = engine::SdlHost::RendererChoice::Sdl;
            } else {
                return refuse("gl or sdl");
            }
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!takeValue("a number")) {
                return false;
            }
            // The limit is the largest 32-bit unsigned value. It is parsed as a long long, which
            // holds it on every platform, and then narrowed without loss.
            if (!parseWhole(value, 0, 4294967295LL, seed)) {
                return refuse("a whole number from 0 to 4294967295");
            }
            options.seed = static_cast<uint32_t>(seed);
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!options.stateAt.empty() && options.stateFile.empty()) {
        error = "--state-at needs --state FILE to name its files";
        return false;
    }
    if (options.autoplay.has_value() && !options.inputFile.empty()) {
        error = "--autoplay and --input cannot be used together (both play the touches)";
        return false;
    }
    return true;
}

}  // namespace morvek_desktop
