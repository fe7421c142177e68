/*
 * Keeps one optional identifier per game mode, filled from a definition file, and falls back on
 * the GameModes table where none is set. readFrom() clears the old identifiers before it opens the
 * file, so a failed read leaves pure defaults. The state is shared by the whole program.
 */
#include "platform/LeaderboardConfiguration.h"

#include "framework/core/FileReader.h"
#include "framework/core/KelUtilities.h"
#include "game/GameModes.h"
#include "platform/LocalLeaderboard.h"

namespace Morvek {

const char* const LeaderboardConfiguration::FILE_NAME = "Leaderboards.cfg";
const char* const LeaderboardConfiguration::HEADER_TEXT = "Leaderboard Definition File";

namespace {

// Empty: the mode's default.
std::string configured[GameModes::numberOfGameModes];

}  // namespace

void LeaderboardConfiguration::reset() {
    for (std::string& id : configured) {
        id.clear();
    }
}

bool LeaderboardConfiguration::readFrom(const char* fileName) {
    reset();
    if (fileName == nullptr || fileName[0] == '\0') {
        return false;
    }
    FileReader reader(fileName);
    if (!reader.open() || !reader.readDefinitionHeader(HEADER_TEXT, VERSION)) {
        return false;
    }
    // Carries the mode from a "Game Mode" line to the identifier that follows; an identifier
    // before any mode line is dropped.
    int mode = GameModes::Invalid;
    std::string key;
    std::string value;
    while (reader.readDefinitionEntry(key, value)) {
        if (KelUtilities::compareStringsIgnoreCase(key, "Game Mode") == 0) {
            mode = GameModes::parseFrom(value);
        } else if (KelUtilities::compareStringsIgnoreCase(key, "Leaderboard ID") == 0) {
            if (GameModes::isValid(mode) && LocalLeaderboard::isValidID(value.c_str())) {
                // If a mode is named twice, the later usable identifier wins.
                configured[mode] = value;
            }
            // One identifier per named mode: a second one without its own mode line is ignored.
            mode = GameModes::Invalid;
        }
    }
    return true;
}

bool LeaderboardConfiguration::readFrom(const std::string& fileName) {
    return readFrom(fileName.c_str());
}

const char* LeaderboardConfiguration::getLeaderboardID(int mode) {
    if (!GameModes::isValid(mode)) {
        return nullptr;
    }
    // A configured identifier points into the stored string, so the pointer is good only until the
    // next readFrom() or reset().
    return configured[mode].empty() ? GameModes::leaderboardIDs[mode] : configured[mode].c_str();
}

}  // namespace Morvek
