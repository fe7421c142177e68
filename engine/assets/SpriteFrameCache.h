#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, filled from sheet definitions or one by one.
//
// A sheet definition is JSON ("hash" form: "frames" is an object keyed by frame name; the
// "array" form with a "filename" per entry is read too). Each frame has "frame" {x, y, w, h},
// and optionally "rotated", "trimmed", "spriteSourceSize" {x, y, w, h} and "sourceSize" {w, h};
// "meta" has "image" (next to the definition file) and "size". The definition may be gzip or
// the engine's compressed format. Frames that lie outside the texture are skipped.
//
// Names are matched exactly. The cache holds one reference to each frame.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Loads a definition file; the texture is meta.image next to the definition file. true
    // when the definition and its texture were read (also when already loaded: a file is
    // loaded once). false, with nothing added, for a missing or malformed file or texture.
    bool addSpriteFramesWithFile(const std::string& definitionFile);
    // The same with the texture image named by the caller (found through the search paths).
    bool addSpriteFramesWithFile(const std::string& definitionFile, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& definitionFile, Texture2D* texture);
    // Parses definition text already in memory against a texture; `sourceKey` names it for
    // isSpriteFramesWithFileLoaded and removal. Returns the number of frames added, -1 when the
    // text is not a valid definition.
    int addSpriteFramesWithJson(const std::string& jsonText, Texture2D* texture,
                                const std::string& sourceKey);

    bool isSpriteFramesWithFileLoaded(const std::string& definitionFile) const;

    // Adds or replaces a frame under a name. Ignored for null or an empty name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // null when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return getSpriteFrameByName(name); }

    // The removals below leave a definition file that lost frames unloaded, so adding it again
    // brings them back.
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames a definition file added.
    void removeSpriteFramesFromFile(const std::string& definitionFile);
    // Removes frames that use the texture.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();

    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::string loadedKeyFor(const std::string& definitionFile) const;
    bool loadFile(const std::string& definitionFile, const std::string* textureFile,
                  Texture2D* texture);
    bool eraseFrame(const std::string& name);
    void forgetIncompleteSources();
    void registerFrames(const std::vector<std::pair<std::string, SpriteFrame*>>& frames,
                        const std::string& sourceKey);

    std::unordered_map<std::string, SpriteFrame*> frames_;
    // Frame names each definition source added, for removal.
    std::unordered_map<std::string, std::vector<std::string>> namesBySource_;
    std::unordered_set<std::string> loadedSources_;
};

}  // namespace engine
