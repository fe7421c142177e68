#pragma once

#include <string>

// The four picture sizes the game ships, one folder each, and the choice of one for the device
// screen. The choice is made once per process, from the shorter side of the screen in pixels
// (of the part of it the view draws in, when its aspect limits leave a border),
// and sets the design resolution that goes with it (fixed height in landscape, fixed width in
// portrait), which is what KelUtilities::scaleValue works from.
class ResourceSizes {
public:
    enum ResourceSize { Invalid = -1, Small, Medium, Large, ExtraLarge, NumberOfResourceSizes };

    static const char* const resourceSizeNames[NumberOfResourceSizes];
    static const char* const resourceSizeFolderNames[NumberOfResourceSizes];
    // The largest shorter screen side of each class but the last, in pixels.
    static const int shorterSideLimits[NumberOfResourceSizes - 1];
    // Landscape design resolution of each class (portrait swaps the two).
    static const float designWidths[NumberOfResourceSizes];
    static const float designHeights[NumberOfResourceSizes];

    // The chosen class; -1 until getResourceSizeForScreen() has chosen one.
    static int resourceSize;

    static bool isValid(int value);
    // The name, or "Invalid".
    static const char* toString(int value);
    // The folder name, or null when invalid.
    static const char* getResourceFolderName(int value);
    static const char* getResourceFolderName(const char* text);
    static const char* getResourceFolderName(const std::string& text);
    // Name or folder name, trimmed and ignoring case; -1 otherwise.
    static int parseFrom(const char* text);
    static int parseFrom(const std::string& text);

    // The class for the director's view, chosen at the first call that finds a view; -1 without
    // a view.
    static int getResourceSizeForScreen();
    static const char* getResourcePathForScreen();
};
