/*
 * Picks one of four picture sizes for the device and maps size numbers to names and folders. The
 * tables are all indexed by the same size number, so a text parsed into a number leads straight to
 * its folder. The screen choice reads the view's content rectangle, compares its shorter side with
 * ascending limits, sets the view's design resolution and stores the result in the static
 * resourceSize, which later calls return without looking at the view again.
 */
#include "framework/core/ResourceSizes.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "framework/core/KelUtilities.h"

const char* const ResourceSizes::resourceSizeNames[NumberOfResourceSizes] = {
    "Small", "Medium", "Large", "Extra Large"};
const char* const ResourceSizes::resourceSizeFolderNames[NumberOfResourceSizes] = {
    "Small", "Medium", "Large", "XLarge"};
const int ResourceSizes::shorterSideLimits[NumberOfResourceSizes - 1] = {320, 640, 768};
const float ResourceSizes::designWidths[NumberOfResourceSizes] = {480.0f, 960.0f, 1024.0f, 2048.0f};
const float ResourceSizes::designHeights[NumberOfResourceSizes] = {320.0f, 640.0f, 768.0f, 1536.0f};

int ResourceSizes::resourceSize = ResourceSizes::Invalid;

bool ResourceSizes::isValid(int value) {
    return value >= 0 && value < NumberOfResourceSizes;
}

const char* ResourceSizes::toString(int value) {
    return isValid(value) ? resourceSizeNames[value] : "Invalid";
}

const char* ResourceSizes::getResourceFolderName(int value) {
    return isValid(value) ? resourceSizeFolderNames[value] : nullptr;
}

const char* ResourceSizes::getResourceFolderName(const char* text) {
    return getResourceFolderName(parseFrom(text));
}

const char* ResourceSizes::getResourceFolderName(const std::string& text) {
    return getResourceFolderName(text.c_str());
}

int ResourceSizes::parseFrom(const char* text) {
    if (text == nullptr) {
        return Invalid;
    }
    const std::string trimmed = KelUtilities::trimString(text, true, true);
    if (trimmed.empty()) {
        return Invalid;
    }
    // Either spelling is accepted, so "extra large" and "xlarge" both give 3.
    for (int value = 0; value < NumberOfResourceSizes; ++value) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, resourceSizeNames[value]) == 0 ||
            KelUtilities::compareStringsIgnoreCase(trimmed, resourceSizeFolderNames[value]) == 0) {
            return value;
        }
    }
    return Invalid;
}

int ResourceSizes::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

int ResourceSizes::getResourceSizeForScreen() {
    // Only a valid choice is kept: a call made while there is no view leaves Invalid in place, so
    // the next call tries again.
    if (isValid(resourceSize)) {
        return resourceSize;
    }
    engine::View* view = engine::Director::getInstance()->getView();
    if (view == nullptr) {
        return Invalid;
    }
    // The part of the screen the game is drawn in (the whole frame unless it has a border).
    const engine::Size frame = view->getContentRect().size;
    const bool landscape = frame.width > frame.height;
    const float shorterSide = landscape ? frame.height : frame.width;

    // Stays ExtraLarge when the shorter side exceeds the last limit. The limits must ascend
    // because the first one that fits wins: a 750 by 1334 frame passes 320 and 640, stops at 768
    // and becomes Large.
    int chosen = ExtraLarge;
    for (int value = 0; value < NumberOfResourceSizes - 1; ++value) {
        if (shorterSide <= static_cast<float>(shorterSideLimits[value])) {
            chosen = value;
            break;
        }
    }
    // The tables hold landscape sizes, so portrait swaps them: Large becomes 768 wide by 1024 high
    // with the width fixed. A square frame counts as portrait.
    if (landscape) {
        view->setDesignResolutionSize(designWidths[chosen], designHeights[chosen],
                                      engine::ResolutionPolicy::FIXED_HEIGHT);
    } else {
        view->setDesignResolutionSize(designHeights[chosen], designWidths[chosen],
                                      engine::ResolutionPolicy::FIXED_WIDTH);
    }
    resourceSize = chosen;
    return chosen;
}

const char* ResourceSizes::getResourcePathForScreen() {
    return getResourceFolderName(getResourceSizeForScreen());
}
