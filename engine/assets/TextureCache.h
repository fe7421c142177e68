#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

// Textures by key: one texture per file, keyed by its full path (so the same picture reached
// through two search paths or names is still loaded once). The cache holds one reference to
// each texture.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture and the instance. For tests and shut-down.
    static void destroyInstance();

    // The texture of an image file found through FileUtils (or an absolute path), loaded on the
    // first call. null when the file is missing, empty or not a readable picture; such a file is
    // reported once to AssetWarnings.
    Texture2D* addImage(const std::string& filename);
    // Makes a texture from a decoded image under a key of the caller's choice (an existing key
    // returns the cached texture). null for an empty image or key.
    Texture2D* addImage(const Image& image, const std::string& key);

    // The cached texture for a full path or a key given to addImage, or for a file name that
    // resolves to a cached full path. null when none.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a texture is cached under, or "".
    std::string getTextureFilePath(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops textures nobody else references.
    void removeUnusedTextures();

    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache();

    std::unordered_map<std::string, Texture2D*> textures_;
};

}  // namespace engine
