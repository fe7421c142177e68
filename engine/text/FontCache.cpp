#include "engine/text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/text/FontFace.h"

namespace engine {

namespace {
FontCache* instance = nullptr;

constexpr const char* DEFAULT_FONT_FILE = "OpenSans-Regular.ttf";
// System copies of free fonts, used when the game's assets bring no default font.
constexpr const char* SYSTEM_FALLBACK_FONTS[] = {
    "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool looksLikeFontFile(const std::string& name) {
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return extension == "ttf" || extension == "otf";
}
}  // namespace

FontCache* FontCache::getInstance() {
    if (instance == nullptr) {
        instance = new FontCache();
    }
    return instance;
}

void FontCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// One FreeType library for the whole process. It outlives the cache on purpose: labels may hold
// faces after the cache is reset, and a face must not outlive its library.
static FT_Library sharedLibrary() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

FontCache::FontCache() : library_(sharedLibrary()) {}

FontCache::~FontCache() {
    std::vector<FontFace*> faces;
    faces.reserve(faces_.size());
    for (const auto& entry : faces_) {
        faces.push_back(entry.second);
    }
    faces_.clear();
    for (FontFace* face : faces) {
        face->release();
    }
}

FontFace* FontCache::getFace(const std::string& filename) {
    if (filename.empty() || library_ == nullptr) {
        return nullptr;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) {
        AssetWarnings::getInstance()->report(filename, "missing font");
        return nullptr;
    }
    const auto found = faces_.find(fullPath);
    if (found != faces_.end()) {
        return found->second;
    }
    std::string problem;
    FontFace* face = FontFace::createWithFile(fullPath, &problem);
    if (face == nullptr) {
        AssetWarnings::getInstance()->report(fullPath, problem);
        return nullptr;
    }
    face->retain();
    faces_.emplace(fullPath, face);
    return face;
}

std::string FontCache::resolveSystemFont(const std::string& fontName) {
    FileUtils* files = FileUtils::getInstance();
    // A candidate counts only when its face opens and draws: a damaged file falls through to the
    // next one just as a missing file does (getFace reports it).
    const auto usable = [&](const std::string& name) {
        const std::string path = files->fullPathForFilename(name);
        return !path.empty() && getFace(path) != nullptr ? path : std::string();
    };
    if (looksLikeFontFile(fontName) && files->isFileExist(fontName)) {
        const std::string named = usable(fontName);
        if (!named.empty()) {
            return named;
        }
    }
    if (files->isFileExist(DEFAULT_FONT_FILE)) {
        const std::string ours = usable(DEFAULT_FONT_FILE);
        if (!ours.empty()) {
            return ours;
        }
    }
    for (const char* candidate : SYSTEM_FALLBACK_FONTS) {
        if (files->isFileExist(candidate)) {
            const std::string path = usable(candidate);
            if (!path.empty()) {
                return path;
            }
        }
    }
    return std::string();
}

}  // namespace engine
