/*
 * Trims the file name once, at construction, so that comparing two sounds needs only to ignore
 * case; the string constructor delegates to the other so both apply the same rules.
 */
#include "framework/assets/SoundInfo.h"

#include "framework/core/KelUtilities.h"

SoundInfo::SoundInfo(const char* fileName, float duration)
    : fileName_(fileName == nullptr ? std::string()
                                    : KelUtilities::trimString(fileName, true, true)),
      duration_(duration < 0.0f ? 0.0f : duration) {}

SoundInfo::SoundInfo(const std::string& fileName, float duration)
    : SoundInfo(fileName.c_str(), duration) {}

bool SoundInfo::operator==(const SoundInfo& other) const {
    return KelUtilities::compareStringsIgnoreCase(getFileName(), other.getFileName()) == 0;
}
