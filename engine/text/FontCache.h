#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class FontFace;

// The FreeType library and the faces loaded from it, by full path (each file loaded once).
class FontCache {
public:
    static FontCache* getInstance();
    // Releases the cache's faces (labels still holding a face keep it alive). The FreeType
    // library itself lives for the whole process. For tests and shut-down.
    static void destroyInstance();

    // The face of a font file found through FileUtils (or absolute); null when missing, not a
    // font or damaged (reported once to AssetWarnings). Cached by full path.
    FontFace* getFace(const std::string& filename);

    // The font file for a system-font label: the named font when it is a font file found through
    // the search paths, else "OpenSans-Regular.ttf" through the search paths, else a free font
    // from the system's font folder; each only when its face loads (a damaged file is passed
    // over like a missing one). The full path, or "" when none is usable.
    std::string resolveSystemFont(const std::string& fontName);

    // The process-wide FT_Library (null when FreeType failed to start).
    void* getLibrary() const { return library_; }

private:
    FontCache();
    ~FontCache();

    void* library_ = nullptr;
    std::unordered_map<std::string, FontFace*> faces_;
};

}  // namespace engine
