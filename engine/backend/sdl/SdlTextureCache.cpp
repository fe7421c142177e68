/*
 * Turns engine textures into SDL textures on demand and keeps each one attached to the texture it
 * came from. SdlRenderer::flush calls acquire for textured batches; a hit returns the stored SDL
 * texture, while a miss creates or refreshes it from the RGBA pixels and records the version
 * uploaded. The entry hangs on the texture's back-end handle and is also linked into this cache,
 * so either side can go first: the texture through releaseEntry, the cache through its destructor.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include "engine/assets/Texture2D.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        // The format SDL's renderers draw frames in (and SDL_Surface targets default to).
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) {
                opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
            }
        }
    }
}

SdlTextureCache::~SdlTextureCache() {
    entries_.releaseAll([](Entry& entry) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
        entry.texture = nullptr;
    });
}

void SdlTextureCache::releaseEntry(void* handle) {
    auto* entry = static_cast<Entry*>(handle);
    if (entry == nullptr) {
        return;
    }
    // An entry without an owner has no cache to be unlinked from, so only its own memory is freed.
    if (entry->owner != nullptr) {
        if (entry->texture != nullptr) {
            SDL_DestroyTexture(entry->texture);
        }
        entry->owner->entries_.unlink(entry);
    }
    delete entry;
}

SDL_Texture* SdlTextureCache::acquire(const Texture2D* constTexture) {
    if (constTexture == nullptr || !constTexture->isValid()) {
        return nullptr;
    }
    // The back-end slot is the renderer's bookkeeping, not part of the texture's value.
    auto* texture = const_cast<Texture2D*>(constTexture);
    auto* entry = static_cast<Entry*>(texture->getBackendHandle());
    // A handle left by another cache belongs to a different SDL renderer and cannot be drawn here,
    // so the owner must match as well as the version.
    if (entry != nullptr && entry->owner == this && entry->texture != nullptr &&
        texture->getBackendVersion() == texture->getVersion()) {
        return entry->texture;
    }

    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (entry == nullptr || entry->owner != this) {
        entry = new Entry();
        entries_.link(entry, this);
        // Attached before any step that can fail, so an early return below leaves the entry
        // reachable for the next acquire and for releaseEntry.
        texture->setBackendHandle(entry, 0, &SdlTextureCache::releaseEntry);
    }
    const Uint32 format =
        texture->hasAlpha() ? static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32) : opaqueFormat_;
    // An SDL texture's size and format are fixed at creation, so going from 256x256 to 512x256, or
    // gaining alpha, needs a new one; changed pixels alone reuse it.
    if (entry->texture != nullptr &&
        (entry->width != w || entry->height != h || entry->format != format)) {
        SDL_DestroyTexture(entry->texture);
        entry->texture = nullptr;
    }
    if (entry->texture == nullptr) {
        entry->texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry->texture == nullptr) {
            return nullptr;
        }
        entry->width = w;
        entry->height = h;
        entry->format = format;
    }
    SDL_SetTextureScaleMode(entry->texture, texture->getFilter() == Texture2D::Filter::Nearest
                                                ? SDL_ScaleModeNearest
                                                : SDL_ScaleModeLinear);
    const void* pixels = texture->getPixels();
    if (pixels == nullptr) {
        return nullptr;
    }
    if (format != SDL_PIXELFORMAT_RGBA32) {
        // Four bytes per pixel: an opaque 1280x720 image needs 3,686,400 bytes here.
        converted_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels, w * 4, format,
                              converted_.data(), w * 4) != 0) {
            return nullptr;
        }
        pixels = converted_.data();
    }
    const int updated = SDL_UpdateTexture(entry->texture, nullptr, pixels, w * 4);
    if (format != SDL_PIXELFORMAT_RGBA32) {
        // Kept only while uploading: a big background's copy is not worth holding on to.
        converted_.clear();
        converted_.shrink_to_fit();
    }
    if (updated != 0) {
        return nullptr;
    }
    ++uploads_;
    // Recorded only after a successful upload; the failure returns above leave the stored version
    // as it was.
    texture->setBackendHandle(entry, texture->getVersion(), &SdlTextureCache::releaseEntry);
    // SDL's texture holds its own copy (on the software renderer too); a texture read from a
    // file lets the engine's go.
    texture->releasePixels();
    return entry->texture;
}

}  // namespace engine
