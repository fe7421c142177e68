#pragma once

#include <string>

namespace Morvek {

// Leaderboards, one per game mode named by the mode's identifier (GameModes). With a Java VM
// (the phone) they are the host activity's online service, reached through KelActivity; a
// missing class or method answers false. Without one (the desktop) they are the local boards of
// LocalLeaderboard in the writable directory, shown over the running scene.
class Leaderboards {
public:
    Leaderboards() = delete;

    // Stands in for the service (tests of the game); not owned. The identifiers it receives are
    // never null or empty. Null goes back to the activity or the local boards.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool areLeaderboardsAvailable() = 0;
        virtual bool submitScore(long score, const char* leaderboardID) = 0;
        virtual bool showLeaderboard(const char* leaderboardID) = 0;
        virtual bool showLeaderboards() = 0;
    };

    static void setHost(Host* host);
    static Host* getHost();

    static bool areLeaderboardsAvailable();
    // False for a null or empty identifier, before anything else is asked. On the desktop: true
    // when the score made the board and the board was saved.
    static bool submitScore(long score, const char* leaderboardID);
    static bool showLeaderboard(const char* leaderboardID);
    static bool showLeaderboards();

    // Where the desktop keeps its boards: the file in the writable directory, or empty when
    // there is no writable directory.
    static std::string localBoardPath();

private:
    static bool showLocalBoards();

    static Host* host;
};

}  // namespace Morvek
