/*
 * Replaces the game modes' leaderboard identifiers with those of a definition file. A read resets
 * all modes, then walks the entries in file order: a mode line selects the mode that the next
 * identifier line is meant for. Nothing is kept here; GameModes holds the result, so a second read
 * starts from the defaults again.
 */
#include "platform/LeaderboardConfiguration.h"

#include "framework/core/FileReader.h"
#include "framework/core/KelUtilities.h"
#include "game/GameModes.h"
#include "platform/LocalLeaderboard.h"

namespace Morvek {

const char* const LeaderboardConfiguration::FILE_NAME = "Leaderboards.cfg";
const char* const LeaderboardConfiguration::HEADER_TEXT = "Leaderboard Definition File";

// The identifiers themselves are kept with the game modes, which the game reads them from.
void LeaderboardConfiguration::reset() {
    for (int mode = 0; mode < GameModes::numberOfGameModes; ++mode) {
        GameModes::setLeaderboardID(mode, nullptr);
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
    // With no mode selected yet, an identifier line ahead of the first mode line is passed over.
    int mode = GameModes::Invalid;
    std::string key;
    std::string value;
    while (reader.readDefinitionEntry(key, value)) {
        if (KelUtilities::compareStringsIgnoreCase(key, "Game Mode") == 0) {
            mode = GameModes::parseFrom(value);
        } else if (KelUtilities::compareStringsIgnoreCase(key, "Leaderboard ID") == 0) {
            // The local boards' own rule decides, so an identifier taken here is one that
            // LocalLeaderboard::submit() accepts too.
            if (GameModes::isValid(mode) && LocalLeaderboard::isValidID(value.c_str())) {
                GameModes::setLeaderboardID(mode, value.c_str());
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
    return GameModes::getLeaderboardID(mode);
}

}  // namespace Morvek
