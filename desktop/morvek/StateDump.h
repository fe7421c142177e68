#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace morvek_desktop {

// The game's state as one JSON document, read from the game's own objects at the moment it is
// taken (nothing is kept on the side): the director's waves, score, lives and bombs, the
// settings' high score and weapon, the item manager's progress. A key whose object does not
// exist (no director, say) is null. `--state FILE` writes it at exit.
class StateDump {
public:
    StateDump() = delete;

    // What the host knows of the run: frames, game time, the window, the application's lifetime.
    struct HostFacts {
        int frame = 0;
        double time = 0.0;
        bool fullscreen = false;
        bool inBackground = false;
        int backgroundCalls = 0;
        int memoryWarnings = 0;
    };
    static nlohmann::json collect(const HostFacts& host);
    // Writes the document (indented, one key a line) through a temporary file beside `path`, so
    // a reader never sees half a file. False with `error` set when it cannot be written.
    static bool write(const std::string& path, const nlohmann::json& state, std::string& error);
};

}  // namespace morvek_desktop
