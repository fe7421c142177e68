#pragma once

#include <cstddef>

#include "engine/backend/TextureEntryList.h"
#include "engine/backend/gl/GlFunctions.h"

namespace engine {

class Texture2D;

// Uploads engine textures to one GL context on first use and again when their pixels change;
// the GL texture lives in the texture's back-end slot, so a texture drawn every frame is uploaded
// once. When the cache shuts down first (its context goes away), it deletes every GL texture it
// made and leaves the engine textures with an empty slot, so neither side frees the other's
// memory twice. The context must be current whenever the cache or a cached texture is touched.
class GlTextureCache {
public:
    explicit GlTextureCache(const GlFunctions& gl);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture holding `texture`'s current pixels; 0 when it cannot be made (no pixels,
    // larger than the driver allows, out of memory).
    GLuint acquire(const Texture2D* texture);

    std::size_t getUploadCount() const { return uploads_; }

    // What a texture's back-end slot points to (internal; public for the release callback).
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        GLint filter = 0;
        GlTextureCache* owner = nullptr;  // null once the cache is gone
        Entry* previous = nullptr;
        Entry* next = nullptr;
    };

private:
    static void releaseEntry(void* handle);

    const GlFunctions& gl_;
    GLint maxSize_ = 0;
    TextureEntryList<Entry, GlTextureCache> entries_;
    std::size_t uploads_ = 0;
};

}  // namespace engine
