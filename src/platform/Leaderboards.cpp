#include "platform/Leaderboards.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "platform/KelActivity.h"
#include "platform/LocalLeaderboard.h"
#include "platform/LocalLeaderboardPopup.h"

namespace Morvek {

Leaderboards::Host* Leaderboards::host = nullptr;

namespace {

bool isBlank(const char* leaderboardID) {
    return leaderboardID == nullptr || leaderboardID[0] == '\0';
}

// Scores that made a board but could not be saved, kept for the next save of the boards.
struct PendingScore {
    std::string leaderboardID;
    long score;
    std::string date;
};
constexpr std::size_t MAXIMUM_UNSAVED = 64;
std::vector<PendingScore> unsaved;

// The board file read for a new score or for showing; a file that cannot be read is said once.
bool readBoards(LocalLeaderboard& boards, const std::string& path) {
    engine::BoundedFile::Result outcome;
    if (boards.readFrom(path, &outcome)) {
        return true;
    }
    engine::AssetWarnings::getInstance()->report(
        path, "the leaderboard file cannot be read (" + outcome.describe() +
                  "); it is left as it is and no score is saved to it");
    return false;
}

}  // namespace

void Leaderboards::setHost(Host* newHost) {
    host = newHost;
}

Leaderboards::Host* Leaderboards::getHost() {
    return host;
}

std::string Leaderboards::localBoardPath() {
    const std::string directory = engine::FileUtils::getInstance()->getWritablePath();
    // The name is appended without a separator, so the writable path has to end in a slash.
    return directory.empty() ? std::string() : directory + LocalLeaderboard::FILE_NAME;
}

bool Leaderboards::areLeaderboardsAvailable() {
    if (host != nullptr) {
        return host->areLeaderboardsAvailable();
    }
    if (KelActivity::isJavaAvailable()) {
        return KelActivity::callBoolean(KelActivity::ARE_LEADERBOARDS_AVAILABLE);
    }
    return !localBoardPath().empty();
}

bool Leaderboards::submitScore(long score, const char* leaderboardID) {
    if (isBlank(leaderboardID)) {
        return false;
    }
    if (host != nullptr) {
        return host->submitScore(score, leaderboardID);
    }
    if (KelActivity::isJavaAvailable()) {
        return KelActivity::callBooleanWithTextAndLong(KelActivity::SUBMIT_SCORE, leaderboardID,
                                                       score);
    }
    const std::string path = localBoardPath();
    LocalLeaderboard boards;
    // A board file that is there but cannot be read is not replaced: its scores would be lost.
    if (path.empty() || !readBoards(boards, path)) {
        return false;
    }
    const std::string today = LocalLeaderboard::dateOf(static_cast<long long>(std::time(nullptr)));
    // Scores whose save failed (a full disk) go in again with this one.
    for (const PendingScore& pending : unsaved) {
        boards.submit(pending.leaderboardID.c_str(), pending.score, pending.date);
    }
    if (boards.submit(leaderboardID, score, today) < 0) {
        return false;
    }
    int error = 0;
    if (!boards.writeTo(path, &error)) {
        if (unsaved.size() < MAXIMUM_UNSAVED) {
            unsaved.push_back(PendingScore{leaderboardID, score, today});
        }
        engine::AssetWarnings::getInstance()->report(
            path, std::string("cannot save the leaderboard (") +
                      (error != 0 ? std::strerror(error) : "write failed") + ")");
        return false;
    }
    unsaved.clear();
    if (boards.droppedSomething()) {
        engine::AssetWarnings::getInstance()->report(
            path,
            "the leaderboard file held lines that are no scores of this game; it was "
            "replaced by the boards read from it");
    }
    return true;
}

bool Leaderboards::showLeaderboard(const char* leaderboardID) {
    if (isBlank(leaderboardID)) {
        return false;
    }
    if (host != nullptr) {
        return host->showLeaderboard(leaderboardID);
    }
    if (KelActivity::isJavaAvailable()) {
        return KelActivity::callBooleanWithText(KelActivity::SHOW_LEADERBOARD, leaderboardID);
    }
    // The desktop shows every mode's board at once.
    return showLocalBoards();
}

bool Leaderboards::showLeaderboards() {
    if (host != nullptr) {
        return host->showLeaderboards();
    }
    if (KelActivity::isJavaAvailable()) {
        return KelActivity::callBoolean(KelActivity::SHOW_LEADERBOARDS);
    }
    return showLocalBoards();
}

bool Leaderboards::showLocalBoards() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    LocalLeaderboard boards;
    const std::string path = localBoardPath();
    if (!path.empty()) {
        // An unreadable file shows as the empty boards it then is.
        readBoards(boards, path);
    }
    return LocalLeaderboardPopup::showOver(scene, boards) != nullptr;
}

}  // namespace Morvek
