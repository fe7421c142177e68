/*
 * Links each blood splat type to its name and picture through two tables indexed by the enum
 * value. Text becomes a type by its place in the name table, and picture lookups by name take that
 * same step first. The range is checked before a table is indexed, so an invalid type gives a
 * fallback value.
 */
#include "game/carnage/BloodSplatTypes.h"

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"

namespace Morvek {

// The order must follow the enum, and the picture table must keep the same order: "Blood Splat 3"
// sits at index 2, the value of BloodSplat3.
const char* const BloodSplatTypes::bloodSplatTypeNames[numberOfBloodSplatTypes] = {
    "Blood Splat 1", "Blood Splat 2", "Blood Splat 3", "Blood Splat 4", "Blood Splat 5",
    "Blood Splat 6", "Blood Splat 7", "Blood Splat 8", "Blood Splat 9", "Blood Splat 10",
};

// The triple "o" is the pictures' real file name.
const char* const BloodSplatTypes::bloodSplatImageFileNames[numberOfBloodSplatTypes] = {
    "blooodSplat1.png", "blooodSplat2.png",  "blooodSplat3.png", "blooodSplat4.png",
    "blooodSplat5.png", "blooodSplat6.png",  "blooodSplat7.png", "blooodSplat8.png",
    "blooodSplat9.png", "blooodSplat10.png",
};

static_assert(sizeof(BloodSplatTypes::bloodSplatTypeNames) /
                      sizeof(BloodSplatTypes::bloodSplatTypeNames[0]) ==
                  BloodSplatTypes::numberOfBloodSplatTypes,
              "one name per blood splat type");

bool BloodSplatTypes::isValid(int type) {
    return type >= 0 && type < numberOfBloodSplatTypes;
}

const char* BloodSplatTypes::toString(int type) {
    return isValid(type) ? bloodSplatTypeNames[type] : "Invalid";
}

BloodSplatTypes::BloodSplatType BloodSplatTypes::parseFrom(const char* text) {
    return static_cast<BloodSplatType>(
        NameMatching::indexOfName(text, bloodSplatTypeNames, numberOfBloodSplatTypes));
}

BloodSplatTypes::BloodSplatType BloodSplatTypes::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

const char* BloodSplatTypes::getBloodSplatImageFileName(int type) {
    return isValid(type) ? bloodSplatImageFileNames[type] : nullptr;
}

const char* BloodSplatTypes::getBloodSplatImageFileName(const char* name) {
    // An unknown name parses to Invalid (-1), which the int overload turns into null.
    return getBloodSplatImageFileName(parseFrom(name));
}

const char* BloodSplatTypes::getBloodSplatImageFileName(const std::string& name) {
    return getBloodSplatImageFileName(parseFrom(name));
}

BloodSplatTypes::BloodSplatType BloodSplatTypes::getRandomBloodSplatType() {
    // The bounds are 0 and 7, both included, so BloodSplat9 and BloodSplat10 are not drawn.
    return static_cast<BloodSplatType>(KelUtilities::randomInteger(0, lastRandomBloodSplatType));
}

}  // namespace Morvek
