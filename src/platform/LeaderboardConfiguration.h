#pragma once

#include <string>

namespace Morvek {

// The leaderboard identifier of each game mode. Our own defaults are GameModes' table; a build
// for a leaderboard service ships "Leaderboards.cfg" among the assets with that service's
// identifiers, in the layout of the other definition files:
//
//     Leaderboard Definition File 1
//     Game Mode: Regular
//     Leaderboard ID: <identifier>
//     Game Mode: Wave Z
//     Leaderboard ID: <identifier>
//
// A mode the file leaves out, names wrongly or gives an unusable identifier (empty, blanks,
// longer than 64 characters, not printable ASCII) keeps its default.
class LeaderboardConfiguration {
public:
    LeaderboardConfiguration() = delete;

    static const char* const FILE_NAME;
    static const char* const HEADER_TEXT;
    static constexpr float VERSION = 1.0f;

    // Starts again from the defaults, then takes the file's identifiers; false when the file
    // is missing or its header is not ours (the defaults then stand).
    static bool readFrom(const char* fileName);
    static bool readFrom(const std::string& fileName);
    // Back to the defaults.
    static void reset();

    // The mode's identifier; null for an invalid mode.
    static const char* getLeaderboardID(int mode);
};

}  // namespace Morvek
