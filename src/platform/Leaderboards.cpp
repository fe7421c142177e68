#include "platform/Leaderboards.h"

namespace Morvek {

Leaderboards::Host* Leaderboards::host = nullptr;

namespace {

bool isBlank(const char* leaderboardID) {
    return leaderboardID == nullptr || leaderboardID[0] == '\0';
}

}  // namespace

void Leaderboards::setHost(Host* newHost) {
    host = newHost;
}

Leaderboards::Host* Leaderboards::getHost() {
    return host;
}

bool Leaderboards::areLeaderboardsAvailable() {
    return host != nullptr && host->areLeaderboardsAvailable();
}

bool Leaderboards::submitScore(long score, const char* leaderboardID) {
    if (isBlank(leaderboardID) || host == nullptr) {
        return false;
    }
    return host->submitScore(score, leaderboardID);
}

bool Leaderboards::showLeaderboard(const char* leaderboardID) {
    if (isBlank(leaderboardID) || host == nullptr) {
        return false;
    }
    return host->showLeaderboard(leaderboardID);
}

bool Leaderboards::showLeaderboards() {
    return host != nullptr && host->showLeaderboards();
}

}  // namespace Morvek
