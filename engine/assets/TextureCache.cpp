/*
 * Loads pictures into textures and keeps them in one map, so a repeated request returns the
 * texture already made. A file name is first resolved to a full path, which becomes the key; a
 * texture made from a decoded image sits in the same map under the caller's own key. The cache
 * takes one reference when it stores a texture and gives it back when the entry is removed.
 * Returned pointers carry no extra reference, so a caller that needs a texture beyond its removal
 * must retain it.
 */
#include "engine/assets/TextureCache.h"

#include <utility>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"

namespace engine {

namespace {
TextureCache* instance = nullptr;
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (instance == nullptr) {
        instance = new TextureCache();
    }
    return instance;
}

// Deleting runs the destructor, which releases the cached textures; clearing the pointer lets a
// later getInstance() build a fresh, empty cache.
void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) {
        return nullptr;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) {
        AssetWarnings::getInstance()->report(filename, "missing picture");
        return nullptr;
    }
    // Looked up by the resolved path, so two names for one file share an entry, and a hit returns
    // before the file is opened.
    const auto found = textures_.find(fullPath);
    if (found != textures_.end()) {
        return found->second;
    }
    // A picture whose file is whole is decoded when it is first drawn; any doubt about the file
    // is settled now by a full decode, which also says what is wrong with it.
    Texture2D* texture = Texture2D::create();
    if (texture == nullptr) {
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
    bool opaque = false;
    // The order matters, as each step feeds the next: the bytes go to the header reader, and its
    // size and opacity go to initWithFile. The first failure skips the rest and falls to the full
    // decode.
    if (!FileUtils::getInstance()->getContents(fullPath, &bytes) ||
        !Image::readHeader(bytes.data(), bytes.size(), width, height, opaque) ||
        !texture->initWithFile(fullPath, width, height, opaque)) {
        Image image;
        if (!image.initWithImageFile(fullPath)) {
            AssetWarnings::getInstance()->report(fullPath, image.getFailureText());
            return nullptr;
        }
        if (!texture->initWithImage(std::move(image))) {
            return nullptr;
        }
        texture->setSourceFile(fullPath);
    }
    texture->retain();
    textures_.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    // An existing key wins: the new image is ignored even if its pixels differ, so replacing a
    // picture means removing its key first.
    const auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second;
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture == nullptr) {
        return nullptr;
    }
    texture->retain();
    textures_.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (key.empty()) {
        return nullptr;
    }
    // The key is tried as given first, since one chosen by a caller need not name a file; path
    // resolution is the fallback.
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
    if (fullPath.empty()) {
        return nullptr;
    }
    found = textures_.find(fullPath);
    return found != textures_.end() ? found->second : nullptr;
}

std::string TextureCache::getTextureFilePath(const Texture2D* texture) const {
    for (const auto& [key, cached] : textures_) {
        if (cached == texture) {
            return key;
        }
    }
    return std::string();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            it->second->release();
            // erase() invalidates this iterator and returns the next one, so the loop advances
            // here instead of through ++it.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
        found = fullPath.empty() ? textures_.end() : textures_.find(fullPath);
    }
    if (found != textures_.end()) {
        found->second->release();
        textures_.erase(found);
    }
}

void TextureCache::removeAllTextures() {
    // Release after clearing, so a texture's destruction never sees a half-cleared map.
    std::vector<Texture2D*> textures;
    textures.reserve(textures_.size());
    for (const auto& entry : textures_) {
        textures.push_back(entry.second);
    }
    textures_.clear();
    for (Texture2D* texture : textures) {
        texture->release();
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture; at 2 or
        // more the entry stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
