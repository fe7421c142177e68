/*
 * Holds the per-type tables and the random draws that choose which head appears. The tables are
 * indexed by the enum's value, and look-ups check the type before indexing. Look-ups by name parse
 * the text and pass the result to the version by type, so the fallback for an invalid type is
 * written once. The draws differ in their odds: even slots, fixed shares, or shares that grow with
 * the wave.
 */
#include "game/ZombieHeadTypes.h"

#include <algorithm>

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"

namespace Morvek {

// Entries follow the enum's order, as in the three tables below; a new type needs an entry at the
// same position in each.
const char* const ZombieHeadTypes::zombieHeadTypeNames[numberOfZombieHeadTypes] = {
    "Shrunken Head", "Rocker", "Brain", "Ripped Fade", "Clown", "Ribs", "Bomb",
};

const char* const ZombieHeadTypes::zombieHeadImageFileNames[numberOfZombieHeadTypes] = {
    "zombScrunch.png", "zombScream.png", "zombBlegh.png", "zombFace.png",
    "zombClown.png",   "ribs.png",       "bomb.png",
};

const float ZombieHeadTypes::zombieHeadCollisionRadiuses[numberOfZombieHeadTypes] = {
    50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 50.0f, 52.0f,
};

// The bomb's body sits low and left of its picture's centre: the fuse takes the top.
const engine::Vec2 ZombieHeadTypes::relativeZombieHeadCollisionOffsets[numberOfZombieHeadTypes] = {
    {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},    {0.0f, 0.0f},
    {0.0f, 0.0f}, {0.0f, 0.0f}, {-0.05f, -0.1f},
};

const char* ZombieHeadTypes::toString(int type) {
    return isValid(type) ? zombieHeadTypeNames[type] : "Invalid";
}

ZombieHeadTypes::ZombieHeadType ZombieHeadTypes::parseFrom(const char* text) {
    // The index is cast straight to the enum, so the -1 for no match becomes Invalid.
    return static_cast<ZombieHeadType>(
        NameMatching::indexOfName(text, zombieHeadTypeNames, numberOfZombieHeadTypes));
}

ZombieHeadTypes::ZombieHeadType ZombieHeadTypes::parseFrom(const std::string& text) {
    // Only the text up to the first null character is compared.
    return parseFrom(text.c_str());
}

int ZombieHeadTypes::getThreat(int type) {
    if (!isValid(type)) {
        return 0;
    }
    return type == Bomb ? 4 : 1;
}

int ZombieHeadTypes::getThreat(const char* name) {
    return getThreat(parseFrom(name));
}

int ZombieHeadTypes::getThreat(const std::string& name) {
    return getThreat(parseFrom(name));
}

const char* ZombieHeadTypes::getZombieHeadImageFileName(int type) {
    return isValid(type) ? zombieHeadImageFileNames[type] : nullptr;
}

const char* ZombieHeadTypes::getZombieHeadImageFileName(const char* name) {
    return getZombieHeadImageFileName(parseFrom(name));
}

const char* ZombieHeadTypes::getZombieHeadImageFileName(const std::string& name) {
    return getZombieHeadImageFileName(parseFrom(name));
}

float ZombieHeadTypes::getZombieHeadCollisionRadius(int type) {
    return isValid(type) ? zombieHeadCollisionRadiuses[type] : 0.0f;
}

float ZombieHeadTypes::getZombieHeadCollisionRadius(const char* name) {
    return getZombieHeadCollisionRadius(parseFrom(name));
}

float ZombieHeadTypes::getZombieHeadCollisionRadius(const std::string& name) {
    return getZombieHeadCollisionRadius(parseFrom(name));
}

engine::Vec2 ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(int type) {
    return isValid(type) ? relativeZombieHeadCollisionOffsets[type] : engine::Vec2();
}

engine::Vec2 ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(const char* name) {
    return getRelativeZombieHeadCollisionOffset(parseFrom(name));
}

engine::Vec2 ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(const std::string& name) {
    return getRelativeZombieHeadCollisionOffset(parseFrom(name));
}

namespace {

ZombieHeadTypes::ZombieHeadType randomFace() {
    // Both bounds can be drawn, hence the minus 1: the result runs from 0 to 4, and 5 would be
    // Ribs.
    return static_cast<ZombieHeadTypes::ZombieHeadType>(
        KelUtilities::randomInteger(0, ZombieHeadTypes::numberOfZombieFaceTypes - 1));
}

}  // namespace

ZombieHeadTypes::ZombieHeadType ZombieHeadTypes::getRandomZombieHeadType(bool allowRibs,
                                                                         bool allowBombs) {
    if (allowRibs && allowBombs) {
        // Seven values, 0 to 6, so each kind has one chance in seven.
        return static_cast<ZombieHeadType>(KelUtilities::randomInteger(0, Bomb));
    }
    if (!allowRibs && !allowBombs) {
        return randomFace();
    }
    // Six values: the five faces keep their own, and the last stands for whichever of ribs or bomb
    // is allowed, so the bomb is reached through the value of Ribs.
    const int r = KelUtilities::randomInteger(0, Ribs);
    if (r == Ribs) {
        return allowRibs ? Ribs : Bomb;
    }
    return static_cast<ZombieHeadType>(r);
}

ZombieHeadTypes::ZombieHeadType ZombieHeadTypes::getRandomWeightedZombieHeadType(bool allowRibs,
                                                                                 bool allowBombs) {
    // There are 101 values here, 0 to 100, so 15 of them make about 14.9 %.
    const int r = KelUtilities::randomInteger(0, 100);
    if (r <= 14 && allowRibs) {
        return Ribs;
    }
    // The lower bound matters when ribs are not allowed: a draw of 0 to 14 then gets this far and
    // must become a face, not a bomb.
    if (r >= 15 && r <= 29 && allowBombs) {
        return Bomb;
    }
    return randomFace();
}

ZombieHeadTypes::ZombieHeadType ZombieHeadTypes::getRandomWeightedZombieHeadTypeForWave(
    int wave, bool allowRibs, bool allowBombs) {
    if (wave < 0) {
        return Invalid;
    }
    const float r = KelUtilities::randomFloat(0.0f, 100.0f);
    // The chances stop growing at wave 20 whatever the number of waves of the game.
    const float e = static_cast<float>(std::min(wave, 20)) / 20.0f;
    // One draw is cut into slices, the second threshold including the first. At wave 10, e is 0.5
    // and the thresholds are 3.75 and 17.5, so ribs get 3.75 % and bombs 13.75 %.
    if (r < KelUtilities::lerp(2.5f, 5.0f, e)) {
        // Returns a face at once when ribs are not allowed; falling through would hand their slice
        // to the bombs, as r is below the next threshold too.
        return allowRibs ? Ribs : randomFace();
    }
    if (r < KelUtilities::lerp(5.0f, 30.0f, e)) {
        return allowBombs ? Bomb : randomFace();
    }
    return randomFace();
}

}  // namespace Morvek
