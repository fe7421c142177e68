/*
 * Turns game modes into names and leaderboard identifiers, and names back into modes. An
 * identifier set at run time is kept beside the built-in defaults and wins over them while it is
 * not empty. Lookups by name go through parseFrom() first, so an unknown name becomes an invalid
 * mode and yields null.
 */
#include "game/GameModes.h"

#include <string_view>

#include "framework/assets/NameMatching.h"

namespace Morvek {

const char* const GameModes::gameModeNames[numberOfGameModes] = {"Regular", "Wave Z"};

namespace {

// Our own identifiers; the host's leaderboard service is configured with the same texts.
constexpr std::string_view leaderboardIDTable[GameModes::numberOfGameModes] = {
    "MRVK-LB-REGULAR-01",
    "MRVK-LB-WAVE-Z-001",
};

constexpr bool everyIDHasTheServiceLength() {
    for (std::string_view id : leaderboardIDTable) {
        if (id.size() != GameModes::LEADERBOARD_ID_LENGTH) {
            return false;
        }
    }
    return true;
}
static_assert(everyIDHasTheServiceLength(), "the leaderboard service takes 18-character ids");

// Empty: the mode's default.
std::string configuredIDs[GameModes::numberOfGameModes];

}  // namespace

// data() serves as a C string here because each view covers a whole literal, which ends in a zero.
const char* const GameModes::leaderboardIDs[numberOfGameModes] = {
    leaderboardIDTable[Regular].data(),
    leaderboardIDTable[WaveZ].data(),
};

const char* GameModes::toString(int mode) {
    return isValid(mode) ? gameModeNames[mode] : "Invalid";
}

GameModes::GameMode GameModes::parseFrom(const char* text) {
    if (text == nullptr) {
        return Invalid;
    }
    // The index becomes the enum value, so the names must keep the enum's order: "Wave Z" at index
    // 1 gives WaveZ.
    return static_cast<GameMode>(NameMatching::indexOfName(text, gameModeNames, numberOfGameModes));
}

GameModes::GameMode GameModes::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

const char* GameModes::getLeaderboardID(int mode) {
    // The table holds our defaults; a service's own identifiers come from its configuration.
    if (!isValid(mode)) {
        return nullptr;
    }
    // A configured text's pointer is good only until setLeaderboardID() next changes that mode.
    return configuredIDs[mode].empty() ? leaderboardIDs[mode] : configuredIDs[mode].c_str();
}

bool GameModes::setLeaderboardID(int mode, const char* id) {
    if (!isValid(mode)) {
        return false;
    }
    // Null is turned into empty text first, since a std::string cannot be assigned from a null
    // pointer.
    configuredIDs[mode] = id == nullptr ? "" : id;
    return true;
}

const char* GameModes::getLeaderboardID(const char* name) {
    return getLeaderboardID(parseFrom(name));
}

const char* GameModes::getLeaderboardID(const std::string& name) {
    return getLeaderboardID(parseFrom(name));
}

}  // namespace Morvek
