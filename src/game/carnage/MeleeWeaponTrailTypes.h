#pragma once

#include <string>

namespace Morvek {

// The kinds of swipe trail a melee weapon draws.
class MeleeWeaponTrailTypes {
public:
    MeleeWeaponTrailTypes() = delete;

    enum MeleeWeaponTrailType : int {
        Invalid = -1,
        NoTrail = 0,
        MotionStreak,
        ParticleSystem,
        SpriteTrail,
        ParticleSystemAndMotionStreak,
        ParticleSystemAndSpriteTrail,
    };

    static constexpr int numberOfMeleeWeaponTrailTypes = 6;
    static constexpr MeleeWeaponTrailType defaultMeleeWeaponTrailType = NoTrail;
    static const char* const meleeWeaponTrailTypeNames[numberOfMeleeWeaponTrailTypes];

    static bool isValid(MeleeWeaponTrailType type) { return isValid(static_cast<int>(type)); }
    static bool isValid(int type);
    // The display name, or "Invalid".
    static const char* toString(MeleeWeaponTrailType type) {
        return toString(static_cast<int>(type));
    }
    static const char* toString(int type);
    // Trimmed, compared ignoring case in value order; Invalid for null, empty or unknown text.
    static MeleeWeaponTrailType parseFrom(const char* text);
    static MeleeWeaponTrailType parseFrom(const std::string& text);
};

}  // namespace Morvek
