#include "engine/backend/gl/GlTextureCache.h"

#include "engine/assets/Texture2D.h"

namespace engine {

namespace {
// Rows of a picture read into memory at a time while it goes up: a third of a megabyte for the
// widest backgrounds.
constexpr int BAND_ROWS = 64;
}  // namespace

GlTextureCache::GlTextureCache(const GlFunctions& gl) : gl_(gl) {
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
}

GlTextureCache::~GlTextureCache() {
    entries_.releaseAll([this](Entry& entry) {
        if (entry.texture != 0) {
            gl_.DeleteTextures(1, &entry.texture);
        }
        entry.texture = 0;
    });
}

void GlTextureCache::releaseEntry(void* handle) {
    auto* entry = static_cast<Entry*>(handle);
    if (entry == nullptr) {
        return;
    }
    if (entry->owner != nullptr) {
        if (entry->texture != 0) {
            entry->owner->gl_.DeleteTextures(1, &entry->texture);
        }
        entry->owner->entries_.unlink(entry);
    }
    delete entry;
}

GLuint GlTextureCache::acquire(const Texture2D* constTexture) {
    if (constTexture == nullptr || !constTexture->isValid()) {
        return 0;
    }
    // The back-end slot is the renderer's bookkeeping, not part of the texture's value.
    auto* texture = const_cast<Texture2D*>(constTexture);
    auto* entry = static_cast<Entry*>(texture->getBackendHandle());
    const GLint filter =
        texture->getFilter() == Texture2D::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    if (entry != nullptr && entry->owner == this && entry->texture != 0 &&
        texture->getBackendVersion() == texture->getVersion()) {
        if (entry->filter != filter) {
            gl_.BindTexture(GL_TEXTURE_2D, entry->texture);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            entry->filter = filter;
        }
        return entry->texture;
    }

    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (maxSize_ > 0 && (w > maxSize_ || h > maxSize_)) {
        return 0;
    }
    // A picture not in memory goes up band by band as it is read, never whole beside the
    // driver's copy.
    if (!texture->mayHavePixels()) {
        return 0;  // a damaged file is not tried again every frame
    }
    const bool inBands = !texture->hasPixelsInMemory();
    const uint8_t* pixels = inBands ? nullptr : texture->getPixels();
    if (!inBands && pixels == nullptr) {
        return 0;
    }
    if (entry == nullptr || entry->owner != this) {
        entry = new Entry();
        entries_.link(entry, this);
        texture->setBackendHandle(entry, 0, &GlTextureCache::releaseEntry);
    }
    bool fresh = false;
    if (entry->texture == 0) {
        gl_.GenTextures(1, &entry->texture);
        if (entry->texture == 0) {
            return 0;
        }
        fresh = true;
    }
    gl_.BindTexture(GL_TEXTURE_2D, entry->texture);
    if (fresh) {
        // Clamped and without mipmaps: what ES 2 allows for textures of any size.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    entry->filter = filter;
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Clear stale errors so the check below sees only this upload's (bounded: a lost context
    // may keep reporting one).
    for (int i = 0; i < 8 && gl_.GetError() != GL_NO_ERROR; ++i) {
    }
    bool read = true;
    if (inBands) {
        if (fresh || entry->width != w || entry->height != h) {
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        struct Upload {
            const GlFunctions* gl;
            int width;
        } upload{&gl_, w};
        const auto band = [](const uint8_t* rows, int firstRow, int rowCount, void* context) {
            const auto* to = static_cast<const Upload*>(context);
            to->gl->TexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, to->width, rowCount, GL_RGBA,
                                  GL_UNSIGNED_BYTE, rows);
        };
        read = texture->readPixelsInBands(BAND_ROWS, band, &upload);
    } else if (!fresh && entry->width == w && entry->height == h) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    if (gl_.GetError() != GL_NO_ERROR || !read) {
        // Keep no half-made texture: the next try starts from scratch.
        gl_.DeleteTextures(1, &entry->texture);
        entry->texture = 0;
        entry->width = 0;
        entry->height = 0;
        return 0;
    }
    entry->width = w;
    entry->height = h;
    ++uploads_;
    texture->setBackendHandle(entry, texture->getVersion(), &GlTextureCache::releaseEntry);
    // The GPU holds the picture now; a texture read from a file or painted lets its own copy
    // go.
    texture->releaseRemakeablePixels();
    return entry->texture;
}

}  // namespace engine
