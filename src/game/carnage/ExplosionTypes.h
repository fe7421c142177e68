#pragma once

#include <string>

namespace Morvek {

// The two ways a sliced bomb goes off, each played by the sprite animation of the same name.
class ExplosionTypes {
public:
    ExplosionTypes() = delete;

    enum ExplosionType : int {
        Invalid = -1,
        Explosion = 0,
        Fizzle,
    };

    static constexpr int numberOfExplosionTypes = 2;

    static const char* const explosionTypeNames[numberOfExplosionTypes];
    static const char* const explosionAnimationNames[numberOfExplosionTypes];

    static bool isValid(int type);
    // The name, or "Invalid".
    static const char* toString(int type);
    // Trimmed, compared ignoring case in type order; Invalid for null, empty or unknown text.
    static ExplosionType parseFrom(const char* text);
    static ExplosionType parseFrom(const std::string& text);

    // The name of the type's animation in the animation registry; null for an invalid type or
    // an unknown name.
    static const char* getExplosionAnimationName(int type);
    static const char* getExplosionAnimationName(const char* name);
    static const char* getExplosionAnimationName(const std::string& name);

    // The kind given to explosions made in advance and to an invalid type: the full explosion.
    // Every explosion in play is typed when it is spawned, so play never depends on this.
    static ExplosionType getRandomExplosionType();
};

}  // namespace Morvek
