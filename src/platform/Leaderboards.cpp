/*
 * Routes leaderboard requests to one of three places, tried in a fixed order: the host if set, the
 * activity if there is a Java VM, else the local board file. Once a Java VM is found its answer is
 * final, and a false from it does not lead on to the local boards. The local route holds nothing
 * in memory between calls: each submission or display reads the file again.
 */
#include "platform/Leaderboards.h"

#include <ctime>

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
    // Checked ahead of the host, which is promised an identifier that is neither null nor empty.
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
    // A missing file reads as empty boards with success, so the first score ever submitted creates
    // the file.
    LocalLeaderboard boards;
    // A board file that is there but cannot be read is not replaced: its scores would be lost.
    if (path.empty() || !boards.readFrom(path)) {
        return false;
    }
    const std::string today = LocalLeaderboard::dateOf(static_cast<long long>(std::time(nullptr)));
    // submit() gives a rank from 0 for the top place, or -1 when the score is refused or too low;
    // in that case the file is not written.
    return boards.submit(leaderboardID, score, today) >= 0 && boards.writeTo(path);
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
    // The popup needs a scene to lie over, so without a running one nothing is read.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    LocalLeaderboard boards;
    const std::string path = localBoardPath();
    if (!path.empty()) {
        // An unreadable file shows as the empty boards it then is.
        boards.readFrom(path);
    }
    return LocalLeaderboardPopup::showOver(scene, boards) != nullptr;
}

}  // namespace Morvek
