#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/backend/TextureEntryList.h"

namespace engine {

class Texture2D;

// Uploads engine textures to one SDL renderer on first use and again when their pixels change.
// Pictures without transparency go up in the renderer's own pixel format when it has one, so
// that copying them to the frame moves whole rows instead of converting every pixel.
// The SDL copy lives in the texture's back-end slot. When the cache shuts down first (its
// renderer goes away), it frees every SDL texture it made and leaves the engine textures with an
// empty slot, so neither side ever frees the other's memory twice.
class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The SDL texture holding `texture`'s current pixels; null when it cannot be made.
    SDL_Texture* acquire(const Texture2D* texture);

    std::size_t getUploadCount() const { return uploads_; }

    // What a texture's back-end slot points to (internal; public for the release callback).
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        Uint32 format = 0;
        SdlTextureCache* owner = nullptr;  // null once the cache is gone
        Entry* previous = nullptr;
        Entry* next = nullptr;
    };

private:
    static void releaseEntry(void* handle);

    SDL_Renderer* renderer_;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_RGBA32;
    std::vector<Uint8> converted_;  // scratch for pixels uploaded in another format
    TextureEntryList<Entry, SdlTextureCache> entries_;
    std::size_t uploads_ = 0;
};

}  // namespace engine
