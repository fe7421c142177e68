/*
 * Links each explosion type to its name and to its animation through two tables indexed by the
 * enum value. Names are parsed by their place in the first table, and lookups by name then use the
 * result as an index into the second.
 */
#include "game/carnage/ExplosionTypes.h"

#include "framework/assets/NameMatching.h"

namespace Morvek {

const char* const ExplosionTypes::explosionTypeNames[numberOfExplosionTypes] = {"Explosion",
                                                                                "Fizzle"};
// These are the keys Explosion::init() asks the registry for, so they must match its names and
// follow the enum order.
const char* const ExplosionTypes::explosionAnimationNames[numberOfExplosionTypes] = {"Explosion",
                                                                                     "Fizzle"};

bool ExplosionTypes::isValid(int type) {
    return type >= 0 && type < numberOfExplosionTypes;
}

const char* ExplosionTypes::toString(int type) {
    return isValid(type) ? explosionTypeNames[type] : "Invalid";
}

ExplosionTypes::ExplosionType ExplosionTypes::parseFrom(const char* text) {
    // The index found is the enum value: "Fizzle" is at 1, which is Fizzle.
    return static_cast<ExplosionType>(
        NameMatching::indexOfName(text, explosionTypeNames, numberOfExplosionTypes));
}

ExplosionTypes::ExplosionType ExplosionTypes::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

const char* ExplosionTypes::getExplosionAnimationName(int type) {
    return isValid(type) ? explosionAnimationNames[type] : nullptr;
}

const char* ExplosionTypes::getExplosionAnimationName(const char* name) {
    // An unknown name becomes Invalid and so gives null.
    return getExplosionAnimationName(parseFrom(name));
}

const char* ExplosionTypes::getExplosionAnimationName(const std::string& name) {
    return getExplosionAnimationName(parseFrom(name));
}

ExplosionTypes::ExplosionType ExplosionTypes::getRandomExplosionType() {
    // No random draw: making explosions in advance must not shift the game's random sequence.
    return Explosion;
}

}  // namespace Morvek
