/*
 * Links each gib type to its name and its picture through two tables indexed by the enum's value,
 * so an entry's place in either table must match the enum's order. Lookups that start from text
 * first turn it into a type, and the range check then decides between a table entry and the
 * fallback: "Invalid" for names, null for pictures.
 */
#include "game/carnage/GibTypes.h"

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"

namespace Morvek {

const char* const GibTypes::gibTypeNames[numberOfGibTypes] = {
    "Bone 1", "Bone 2", "Ear 1",    "Intestines", "Jaw",   "Eye",    "Finger",
    "Ear 2",  "Hand",   "Leg Meat", "Stomach",    "Heart", "Bucket",
};

const char* const GibTypes::gibImageFileNames[numberOfGibTypes] = {
    "guts1.png",  "guts2.png", "guts3.png",        "guts4.png", "guts5.png",
    "guts6.png",  "guts7.png", "guts8.png",        "guts9.png", "guts10.png",
    "guts11.png", "heart.png", "bucketBottom.png",
};

static_assert(sizeof(GibTypes::gibTypeNames) / sizeof(GibTypes::gibTypeNames[0]) ==
                  GibTypes::numberOfGibTypes,
              "one name per gib type");

bool GibTypes::isValid(int type) {
    return type >= 0 && type < numberOfGibTypes;
}

const char* GibTypes::toString(int type) {
    return isValid(type) ? gibTypeNames[type] : "Invalid";
}

GibTypes::GibType GibTypes::parseFrom(const char* text) {
    return static_cast<GibType>(NameMatching::indexOfName(text, gibTypeNames, numberOfGibTypes));
}

GibTypes::GibType GibTypes::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

const char* GibTypes::getGibImageFileName(int type) {
    return isValid(type) ? gibImageFileNames[type] : nullptr;
}

const char* GibTypes::getGibImageFileName(const char* name) {
    return getGibImageFileName(parseFrom(name));
}

const char* GibTypes::getGibImageFileName(const std::string& name) {
    return getGibImageFileName(parseFrom(name));
}

// The draw runs from 0 to 10 (Stomach), so the body parts must fill the front of the enum without
// gaps. A new one belongs before Heart, with lastBodyPartGibType moved to match.
GibTypes::GibType GibTypes::getRandomGibType() {
    return static_cast<GibType>(KelUtilities::randomInteger(0, lastBodyPartGibType));
}

}  // namespace Morvek
