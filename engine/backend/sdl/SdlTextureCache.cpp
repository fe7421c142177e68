/*
 * Turns an engine texture into an SDL texture on demand and keeps the result in the engine
 * texture's back-end slot, so that a later acquire can return it without an upload. A slot is
 * reused as it stands only while this cache owns it and its stored version equals the texture's.
 * Entries are also linked into a list, through which the destructor reaches the SDL textures of
 * engine textures that outlive the cache.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include "engine/assets/Texture2D.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlTextureCache::~SdlTextureCache() {
    _entries.releaseAll([](Entry& entry) {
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
    // A null owner means the cache has already gone and taken the SDL texture with it, so only the
    // entry's own memory is left to free.
    if (entry->owner != nullptr) {
        if (entry->texture != nullptr) {
            SDL_DestroyTexture(entry->texture);
        }
        entry->owner->_entries.unlink(entry);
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
    if (entry != nullptr && entry->owner == this && entry->texture != nullptr &&
        texture->getBackendVersion() == texture->getVersion()) {
        return entry->texture;
    }

    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (entry == nullptr || entry->owner != this) {
        entry = new Entry();
        _entries.link(entry, this);
        texture->setBackendHandle(entry, 0, &SdlTextureCache::releaseEntry);
    }
    // An SDL texture has a fixed size, so going from 64x64 to 128x64 needs a new one; new pixels
    // at the same size reuse it.
    if (entry->texture != nullptr && (entry->width != w || entry->height != h)) {
        SDL_DestroyTexture(entry->texture);
        entry->texture = nullptr;
    }
    if (entry->texture == nullptr) {
        entry->texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry->texture == nullptr) {
            return nullptr;
        }
        entry->width = w;
        entry->height = h;
    }
    SDL_SetTextureScaleMode(entry->texture, texture->getFilter() == Texture2D::Filter::Nearest
                                                ? SDL_ScaleModeNearest
                                                : SDL_ScaleModeLinear);
    // The last argument is the bytes per row: at four bytes a pixel, a 64-pixel row takes 256.
    if (SDL_UpdateTexture(entry->texture, nullptr, texture->getPixels(), w * 4) != 0) {
        return nullptr;
    }
    ++_uploads;
    // Storing the version after the upload is what lets the next acquire return early.
    texture->setBackendHandle(entry, texture->getVersion(), &SdlTextureCache::releaseEntry);
    return entry->texture;
}

}  // namespace engine
