#pragma once

#include <string>

namespace Morvek {

// The ten blood-splat pictures. Only the first eight are drawn at random; the last two are kept
// for callers that ask for them by type or name.
class BloodSplatTypes {
public:
    BloodSplatTypes() = delete;

    enum BloodSplatType : int {
        Invalid = -1,
        BloodSplat1 = 0,
        BloodSplat2,
        BloodSplat3,
        BloodSplat4,
        BloodSplat5,
        BloodSplat6,
        BloodSplat7,
        BloodSplat8,
        BloodSplat9,
        BloodSplat10,
    };

    static constexpr int numberOfBloodSplatTypes = 10;
    // The highest type a random pick may give.
    static constexpr BloodSplatType lastRandomBloodSplatType = BloodSplat8;

    static const char* const bloodSplatTypeNames[numberOfBloodSplatTypes];
    static const char* const bloodSplatImageFileNames[numberOfBloodSplatTypes];

    static bool isValid(int type);
    // The name, or "Invalid".
    static const char* toString(int type);
    // Trimmed, compared ignoring case in type order; Invalid for null, empty or unknown text.
    static BloodSplatType parseFrom(const char* text);
    static BloodSplatType parseFrom(const std::string& text);

    // Null for an invalid type or an unknown name.
    static const char* getBloodSplatImageFileName(int type);
    static const char* getBloodSplatImageFileName(const char* name);
    static const char* getBloodSplatImageFileName(const std::string& name);

    // Uniform over the first eight types.
    static BloodSplatType getRandomBloodSplatType();
};

}  // namespace Morvek
