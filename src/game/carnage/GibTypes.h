#pragma once

#include <string>

namespace Morvek {

// The thirteen kinds of gib: eleven body parts, the heart a sliced rib cage leaves and the bucket
// knocked off a head.
class GibTypes {
public:
    GibTypes() = delete;

    enum GibType : int {
        Invalid = -1,
        Bone1 = 0,
        Bone2,
        Ear1,
        Intestines,
        Jaw,
        Eye,
        Finger,
        Ear2,
        Hand,
        LegMeat,
        Stomach,
        Heart,
        Bucket,
    };

    static constexpr int numberOfGibTypes = 13;
    // The highest body part; the heart and the bucket follow it.
    static constexpr GibType lastBodyPartGibType = Stomach;

    static const char* const gibTypeNames[numberOfGibTypes];
    static const char* const gibImageFileNames[numberOfGibTypes];

    static bool isValid(int type);
    // The name, or "Invalid".
    static const char* toString(int type);
    // Trimmed, compared ignoring case in type order; Invalid for null, empty or unknown text.
    static GibType parseFrom(const char* text);
    static GibType parseFrom(const std::string& text);

    // Null for an invalid type or an unknown name.
    static const char* getGibImageFileName(int type);
    static const char* getGibImageFileName(const char* name);
    static const char* getGibImageFileName(const std::string& name);

    // A uniformly random body part: never the heart or the bucket.
    static GibType getRandomGibType();
};

}  // namespace Morvek
