#pragma once

namespace Morvek {

// Online leaderboards, a service of the host activity. Without a host (the desktop) there are
// none: every call does nothing and answers false. Identifiers are the game modes' (GameModes).
class Leaderboards {
public:
    Leaderboards() = delete;

    // The host side of the calls. A platform (or a test) installs one; it is not owned. The
    // identifiers it receives are never null or empty.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool areLeaderboardsAvailable() = 0;
        virtual bool submitScore(long score, const char* leaderboardID) = 0;
        virtual bool showLeaderboard(const char* leaderboardID) = 0;
        virtual bool showLeaderboards() = 0;
    };

    // Null goes back to no host.
    static void setHost(Host* host);
    static Host* getHost();

    static bool areLeaderboardsAvailable();
    // False for a null or empty identifier, before the host is asked.
    static bool submitScore(long score, const char* leaderboardID);
    static bool showLeaderboard(const char* leaderboardID);
    static bool showLeaderboards();

private:
    static Host* host;
};

}  // namespace Morvek
