#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace Morvek {

// The seven kinds of head: five zombie faces, the rib cage that gives a life back and the bomb.
// Every per-type look-up exists by type and by name; a name is parsed first, so an unknown name
// behaves as an invalid type.
class ZombieHeadTypes {
public:
    ZombieHeadTypes() = delete;

    enum ZombieHeadType : int {
        Invalid = -1,
        ShrunkenHead = 0,
        Rocker,
        Brain,
        RippedFade,
        Clown,
        Ribs,
        Bomb,
    };

    static constexpr int numberOfZombieHeadTypes = 7;
    // Values below this one are zombie faces.
    static constexpr int numberOfZombieFaceTypes = 5;

    static const char* const zombieHeadTypeNames[numberOfZombieHeadTypes];
    static const char* const zombieHeadImageFileNames[numberOfZombieHeadTypes];
    // Design units; scaled to the screen when applied.
    static const float zombieHeadCollisionRadiuses[numberOfZombieHeadTypes];
    // Fractions of the head's content size.
    static const engine::Vec2 relativeZombieHeadCollisionOffsets[numberOfZombieHeadTypes];

    static bool isValid(int type) { return type >= 0 && type < numberOfZombieHeadTypes; }
    // The name, or "Invalid".
    static const char* toString(int type);
    // Trimmed, compared ignoring case in value order; Invalid for null, empty or unknown text.
    static ZombieHeadType parseFrom(const char* text);
    static ZombieHeadType parseFrom(const std::string& text);

    // 1 for the faces and the ribs, 4 for the bomb, 0 for an invalid type.
    static int getThreat(int type);
    static int getThreat(const char* name);
    static int getThreat(const std::string& name);
    // Null for an invalid type.
    static const char* getZombieHeadImageFileName(int type);
    static const char* getZombieHeadImageFileName(const char* name);
    static const char* getZombieHeadImageFileName(const std::string& name);
    // 0 for an invalid type.
    static float getZombieHeadCollisionRadius(int type);
    static float getZombieHeadCollisionRadius(const char* name);
    static float getZombieHeadCollisionRadius(const std::string& name);
    // (0, 0) for an invalid type.
    static engine::Vec2 getRelativeZombieHeadCollisionOffset(int type);
    static engine::Vec2 getRelativeZombieHeadCollisionOffset(const char* name);
    static engine::Vec2 getRelativeZombieHeadCollisionOffset(const std::string& name);

    // Uniform over the allowed kinds, except that with exactly one of ribs and bombs allowed it
    // takes the sixth of six slots.
    static ZombieHeadType getRandomZombieHeadType(bool allowRibs, bool allowBombs);
    // Ribs about 15 % and bombs about 15 % of the time when allowed, a face otherwise.
    static ZombieHeadType getRandomWeightedZombieHeadType(bool allowRibs, bool allowBombs);
    // Ribs from 2.5 % (wave 0) to 5 % (wave 20 on), bombs from 2.5 % to 25 %; Invalid for a
    // negative wave.
    static ZombieHeadType getRandomWeightedZombieHeadTypeForWave(int wave, bool allowRibs,
                                                                 bool allowBombs);
};

using ZombieHeadType = ZombieHeadTypes::ZombieHeadType;

}  // namespace Morvek
