#pragma once

#include <string>

namespace Morvek {

// The two ways of playing: the numbered regular waves and the endless Wave Z after them. Each mode
// has its own leaderboard, named by an opaque identifier of the host's leaderboard service.
class GameModes {
public:
    GameModes() = delete;

    enum GameMode : int {
        Invalid = -1,
        Regular = 0,
        WaveZ = 1,
    };

    static constexpr int numberOfGameModes = 2;
    static constexpr int LEADERBOARD_ID_LENGTH = 18;
    static const char* const gameModeNames[numberOfGameModes];
    // Our default identifier per mode, in mode order; a build for a service overrides them with
    // its configuration file (LeaderboardConfiguration, which sets them here).
    static const char* const leaderboardIDs[numberOfGameModes];

    static bool isValid(int mode) { return mode >= 0 && mode < numberOfGameModes; }
    // The mode's name, or "Invalid".
    static const char* toString(int mode);
    // Trimmed, compared ignoring case in mode order; Invalid for null, empty or unknown text.
    static GameMode parseFrom(const char* text);
    static GameMode parseFrom(const std::string& text);

    // The configured identifier (our default unless one was set); null for an invalid mode or
    // name.
    static const char* getLeaderboardID(int mode);
    static const char* getLeaderboardID(const char* name);
    static const char* getLeaderboardID(const std::string& name);
    // A service's own identifier in place of our default; null or empty goes back to the
    // default. Refused for an invalid mode.
    static bool setLeaderboardID(int mode, const char* id);
};

}  // namespace Morvek
