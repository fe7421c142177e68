/*
 * Converts trail orders to and from their display names and picks one at random, using the
 * enumeration value as the index into one name table.
 */
#include "framework/scene/SpriteTrailOrders.h"

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"

// Must stay in enumeration order: toString() indexes it by value, and parseFrom() casts the
// matching index straight back to an order.
const char* const SpriteTrailOrders::spriteTrailOrderNames[numberOfSpriteTrailOrders] = {
    "Single",
    "Ordered Ascending",
    "Ordered Descending",
    "Random",
};

const char* SpriteTrailOrders::toString(int order) {
    return isValid(order) ? spriteTrailOrderNames[order] : "Invalid";
}

SpriteTrailOrders::SpriteTrailOrder SpriteTrailOrders::parseFrom(const char* text) {
    return static_cast<SpriteTrailOrder>(
        NameMatching::indexOfName(text, spriteTrailOrderNames, numberOfSpriteTrailOrders));
}

SpriteTrailOrders::SpriteTrailOrder SpriteTrailOrders::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

SpriteTrailOrders::SpriteTrailOrder SpriteTrailOrders::getRandomSpriteTrailOrder() {
    return static_cast<SpriteTrailOrder>(
        KelUtilities::randomInteger(0, numberOfSpriteTrailOrders - 1));
}
