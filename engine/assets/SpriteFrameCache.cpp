/*
 * Turns JSON sprite sheet definitions into named frames held in one shared table. A load resolves
 * and parses the definition, finds its texture, builds the frames into a local list and only then
 * registers them. frames_ holds one reference per name, namesBySource_ records which names a
 * source brought, and loadedSources_ lets a repeated load return at once. Removals that leave a
 * source short of a frame take it out of loadedSources_, so a later load reads it again.
 */
#include "engine/assets/SpriteFrameCache.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"

namespace engine {

namespace {
// Made by the first getInstance and set back to null by destroyInstance, so a later getInstance
// starts with an empty cache.
SpriteFrameCache* instance = nullptr;

using Json = nlohmann::json;

// Reads a number member without letting a wrong type throw.
bool readNumber(const Json& object, const char* key, float* out) {
    if (!object.is_object()) {
        return false;
    }
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return false;
    }
    *out = it->get<float>();
    return true;
}

// A missing member, or one that is not a JSON boolean (the number 1, say), gives the fallback.
bool readBool(const Json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

bool readRect(const Json& object, const char* key, Rect* out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object()) {
        return false;
    }
    // Gathered in locals first, so one missing or non-numeric member leaves *out untouched.
    float x = 0, y = 0, w = 0, h = 0;
    if (!readNumber(*it, "x", &x) || !readNumber(*it, "y", &y) || !readNumber(*it, "w", &w) ||
        !readNumber(*it, "h", &h)) {
        return false;
    }
    out->setRect(x, y, w, h);
    return true;
}

bool readSize(const Json& object, const char* key, Size* out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object()) {
        return false;
    }
    // As in readRect, *out is written only when both numbers are there; makeFrame relies on this
    // for its default size.
    float w = 0, h = 0;
    if (!readNumber(*it, "w", &w) || !readNumber(*it, "h", &h)) {
        return false;
    }
    out->setSize(w, h);
    return true;
}

// The frame described by one entry, or null when the entry is malformed or leaves the texture.
SpriteFrame* makeFrame(const Json& entry, Texture2D* texture) {
    if (!entry.is_object()) {
        return nullptr;
    }
    Rect rect;
    // Empty regions are refused here, although SpriteFrame itself would accept a zero size.
    if (!readRect(entry, "frame", &rect) || rect.size.width <= 0 || rect.size.height <= 0 ||
        rect.origin.x < 0 || rect.origin.y < 0) {
        return nullptr;
    }
    const bool rotated = readBool(entry, "rotated", false);
    // The rect gives the upright size, so a rotated region swaps its sides in the sheet: a 30 × 50
    // picture at x = 100 covers 50 pixels across, up to x = 150, and 30 down.
    const float spanX = rotated ? rect.size.height : rect.size.width;
    const float spanY = rotated ? rect.size.width : rect.size.height;
    // A region that ends exactly on the texture's edge still fits.
    if (rect.origin.x + spanX > static_cast<float>(texture->getPixelsWide()) ||
        rect.origin.y + spanY > static_cast<float>(texture->getPixelsHigh())) {
        return nullptr;
    }
    Size original = rect.size;
    // The result can be ignored: without a readable sourceSize, original keeps the trimmed size
    // set above.
    readSize(entry, "sourceSize", &original);
    if (original.width <= 0 || original.height <= 0) {
        original = rect.size;
    }
    Vec2 offset;
    Rect source;
    if (readBool(entry, "trimmed", false) && readRect(entry, "spriteSourceSize", &source)) {
        // spriteSourceSize places the trimmed picture in the original from its top-left; the
        // offset is centre to centre, y up.
        offset.x = source.origin.x + rect.size.width * 0.5f - original.width * 0.5f;
        // For a 100 × 80 original with a 40 × 20 picture placed at (10, 5), x is 10 + 20 - 50 =
        // -20 and y is 40 - (5 + 10) = 25, so the picture sits left of and above the centre.
        offset.y = original.height * 0.5f - (source.origin.y + rect.size.height * 0.5f);
    }
    return SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
}

// Builds every frame of a definition first, so a malformed one adds nothing half. false when
// the document has no frame table. `entries`, when given, receives the number of entries the
// table holds, so a caller can tell how many were skipped.
bool collectFrames(const Json& json, Texture2D* texture,
                   std::vector<std::pair<std::string, SpriteFrame*>>* made,
                   std::size_t* entries = nullptr) {
    const auto frames = json.find("frames");
    if (frames == json.end() || !(frames->is_object() || frames->is_array())) {
        return false;
    }
    if (entries != nullptr) {
        *entries = frames->size();
    }
    // Two layouts are read: an object whose keys are the frame names, and an array whose entries
    // carry their name in "filename".
    if (frames->is_object()) {
        for (auto it = frames->begin(); it != frames->end(); ++it) {
            SpriteFrame* frame = makeFrame(it.value(), texture);
            // A frame dropped for its empty name needs no clean-up here, because createWithTexture
            // has already autoreleased it.
            if (frame != nullptr && !it.key().empty()) {
                made->emplace_back(it.key(), frame);
            }
        }
        return true;
    }
    for (const Json& entry : *frames) {
        if (!entry.is_object()) {
            continue;
        }
        const auto name = entry.find("filename");
        // A nameless entry is skipped but still counted in `entries`, so loadFile reports it among
        // the lost frames.
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            continue;
        }
        SpriteFrame* frame = makeFrame(entry, texture);
        if (frame != nullptr) {
            made->emplace_back(name->get<std::string>(), frame);
        }
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/menu.json" gives "ui/",
    // and "menu.json" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (instance == nullptr) {
        instance = new SpriteFrameCache();
    }
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

std::string SpriteFrameCache::loadedKeyFor(const std::string& definitionFile) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(definitionFile);
    // A name that resolves to no file is used as it stands, so it can still match a source key
    // passed to addSpriteFramesWithJson.
    return fullPath.empty() ? definitionFile : fullPath;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& definitionFile) {
    return loadFile(definitionFile, nullptr, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& definitionFile,
                                               const std::string& textureFile) {
    return loadFile(definitionFile, &textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& definitionFile,
                                               Texture2D* texture) {
    // Null must be stopped here, because loadFile takes a null texture to mean that it should find
    // the picture itself.
    if (texture == nullptr) {
        return false;
    }
    return loadFile(definitionFile, nullptr, texture);
}

// Does the work of the three addSpriteFramesWithFile overloads. A given texture is used directly,
// otherwise textureFile names the picture, and with neither the definition's meta.image does.
bool SpriteFrameCache::loadFile(const std::string& definitionFile, const std::string* textureFile,
                                Texture2D* texture) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(definitionFile);
    AssetWarnings* warnings = AssetWarnings::getInstance();
    if (fullPath.empty()) {
        warnings->report(definitionFile, "missing sprite sheet definition");
        return false;
    }
    // This comes before the texture arguments are looked at, so loading a loaded definition with a
    // different picture keeps the frames already there.
    if (loadedSources_.count(fullPath) != 0) {
        return true;
    }
    std::vector<uint8_t> stored;
    std::vector<uint8_t> plain;
    if (!files->getContents(fullPath, &stored)) {
        warnings->report(fullPath, "sprite sheet definition cannot be read");
        return false;
    }
    if (!FileUtils::decompressIfNeeded(stored.data(), stored.size(), &plain)) {
        warnings->report(fullPath, "damaged sprite sheet definition: bad compressed data");
        return false;
    }
    // The final false turns exceptions off: bad JSON comes back as a discarded value, tested next,
    // instead of throwing.
    const Json json = Json::parse(plain.begin(), plain.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        warnings->report(fullPath, "damaged sprite sheet definition: not a JSON object");
        return false;
    }
    if (texture == nullptr) {
        std::string imageName;
        if (textureFile != nullptr) {
            imageName = *textureFile;
        } else {
            const auto meta = json.find("meta");
            if (meta != json.end() && meta->is_object()) {
                const auto image = meta->find("image");
                if (image != meta->end() && image->is_string()) {
                    imageName = image->get<std::string>();
                }
            }
            if (imageName.empty()) {
                warnings->report(fullPath, "sprite sheet definition names no picture (meta.image)");
                return false;
            }
            // The sheet's picture sits next to its definition; fall back to the search paths.
            const std::string besideDefinition = directoryOf(fullPath) + imageName;
            if (!FileUtils::isAbsolutePath(imageName) && files->isFileExist(besideDefinition)) {
                imageName = besideDefinition;
            }
        }
        texture = TextureCache::getInstance()->addImage(imageName);
        // Nothing has been registered at this point, so a picture that fails to load leaves the
        // frame table unchanged.
        if (texture == nullptr) {
            return false;
        }
    }
    std::vector<std::pair<std::string, SpriteFrame*>> made;
    std::size_t entries = 0;
    if (!collectFrames(json, texture, &made, &entries)) {
        warnings->report(fullPath, "damaged sprite sheet definition: no frame table");
        return false;
    }
    // A picture smaller than its definition (or malformed entries) loses frames silently
    // otherwise; the sheet still loads what it can.
    if (made.size() < entries) {
        warnings->report(
            fullPath, "sprite sheet definition: " + std::to_string(entries - made.size()) + " of " +
                          std::to_string(entries) +
                          " frames are malformed or lie outside the picture");
    }
    // Only frames that were built get listed, so a sheet with skipped entries still counts as
    // loaded and is not read again while its listed frames remain.
    registerFrames(made, fullPath);
    return true;
}

// Returns the number of frames built, or -1 when the texture, the JSON or the frame table is
// unusable; 0 means a table without a usable entry. loadedSources_ is not consulted, so a second
// call with the same key replaces frames of the same name.
int SpriteFrameCache::addSpriteFramesWithJson(const std::string& jsonText, Texture2D* texture,
                                              const std::string& sourceKey) {
    if (texture == nullptr || !texture->isValid()) {
        return -1;
    }
    const Json json = Json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return -1;
    }
    std::vector<std::pair<std::string, SpriteFrame*>> made;
    if (!collectFrames(json, texture, &made)) {
        return -1;
    }
    registerFrames(made, sourceKey);
    return static_cast<int>(made.size());
}

void SpriteFrameCache::registerFrames(
    const std::vector<std::pair<std::string, SpriteFrame*>>& frames, const std::string& sourceKey) {
    // Creates the list on first use; a source loaded again extends the one it has.
    std::vector<std::string>& names = namesBySource_[sourceKey];
    // A source read again after losing frames lists each name once.
    std::unordered_set<std::string> listed(names.begin(), names.end());
    for (const auto& [name, frame] : frames) {
        addSpriteFrame(frame, name);
        if (listed.insert(name).second) {
            names.push_back(name);
        }
    }
    // Frames given without a source key are usable by name, but no source is marked as loaded for
    // them.
    if (!sourceKey.empty()) {
        loadedSources_.insert(sourceKey);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& definitionFile) const {
    return loadedSources_.count(loadedKeyFor(definitionFile)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr || name.empty()) {
        return;
    }
    // Retained before the old frame is released: if the same frame is added again under its name,
    // releasing first could destroy it.
    frame->retain();
    // emplace leaves an existing entry alone, so a taken name has its old frame released and
    // replaced by hand.
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    // The pointer is borrowed. A caller that keeps it past a removal must retain it.
    return found != frames_.end() ? found->second : nullptr;
}

bool SpriteFrameCache::eraseFrame(const std::string& name) {
    const auto found = frames_.find(name);
    if (found == frames_.end()) {
        return false;
    }
    // The pointer is copied out because erasing invalidates the iterator, and the release comes
    // last so that the table no longer lists a frame that may be destroyed.
    SpriteFrame* frame = found->second;
    frames_.erase(found);
    frame->release();
    return true;
}

void SpriteFrameCache::forgetIncompleteSources() {
    // A source missing any of its frames no longer counts as loaded, so loading it again brings
    // them back instead of reporting success with the frames gone.
    for (auto it = loadedSources_.begin(); it != loadedSources_.end();) {
        const auto names = namesBySource_.find(*it);
        // Only names are checked, so a frame replaced by another source's still counts as present.
        // A source with an empty list, or none, is complete.
        const bool complete =
            names == namesBySource_.end() ||
            std::all_of(names->second.begin(), names->second.end(),
                        [this](const std::string& name) { return frames_.count(name) != 0; });
        // The name list stays in namesBySource_, so removeSpriteFramesFromFile can still remove
        // the frames that are left.
        it = complete ? std::next(it) : loadedSources_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (eraseFrame(name)) {
        forgetIncompleteSources();
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& definitionFile) {
    const std::string key = loadedKeyFor(definitionFile);
    const auto names = namesBySource_.find(key);
    if (names != namesBySource_.end()) {
        // Frames go by name, so one that another source has since registered under the same name
        // goes too. eraseFrame is used rather than removeSpriteFrameByName so that the sources are
        // checked once, after the loop.
        for (const std::string& name : names->second) {
            eraseFrame(name);
        }
        namesBySource_.erase(names);
    }
    // Has to be explicit: with its name list gone, forgetIncompleteSources would take this source
    // for complete and keep it as loaded.
    loadedSources_.erase(key);
    forgetIncompleteSources();
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // Compares the texture the frame has now, which setTexture may have changed since loading.
        if (it->second->getTexture() == texture) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    forgetIncompleteSources();
}

void SpriteFrameCache::removeSpriteFrames() {
    // The tables are emptied before any frame is released, so whatever a release sets off finds
    // the cache already cleared.
    std::vector<SpriteFrame*> frames;
    frames.reserve(frames_.size());
    for (const auto& entry : frames_) {
        frames.push_back(entry.second);
    }
    frames_.clear();
    namesBySource_.clear();
    loadedSources_.clear();
    for (SpriteFrame* frame : frames) {
        frame->release();
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache holds the last reference. A frame registered under two
        // names has two from the cache alone, so it stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // Sources that lost a frame above are read again on their next load.
    forgetIncompleteSources();
}

}  // namespace engine
