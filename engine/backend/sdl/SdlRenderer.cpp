#include "engine/backend/sdl/SdlRenderer.h"

#include <cstddef>

#include "engine/runtime/View.h"

namespace engine {

namespace {
// Enough for a busy frame (a few thousand quads); larger frames grow the storage once.
constexpr std::size_t RESERVED_VERTICES = 1 << 15;
constexpr std::size_t RESERVED_BATCHES = 256;

SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            // A straight copy: SDL's software renderer blits it without per-pixel blending.
            return SDL_BLENDMODE_NONE;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 toByte(float channel) {
    if (channel <= 0.0f) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    return static_cast<Uint8>(channel * 255.0f + 0.5f);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) {
        SDL_snprintf(name_, sizeof(name_), "sdl:%s", info.name);
    }
    vertices_.reserve(RESERVED_VERTICES);
    indices_.reserve(RESERVED_VERTICES * 3 / 2);
    batches_.reserve(RESERVED_BATCHES);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::updateMapping() {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    outWidth_ = outW;
    outHeight_ = outH;
    if (view_ == nullptr) {
        sx_ = 1.0f;
        sy_ = 1.0f;
        ox_ = 0.0f;
        oy_ = static_cast<float>(outH);
        return;
    }
    const Rect& port = view_->getViewPortRect();
    sx_ = view_->getScaleX();
    sy_ = view_->getScaleY();
    ox_ = port.origin.x;
    // The view's port has its origin at the bottom-left of the frame.
    oy_ = static_cast<float>(outH) - port.origin.y;
}

void SdlRenderer::beginFrame(const Color4F& clearColor) {
    updateMapping();
    submissions_ = 0;
    drawCalls_ = 0;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, toByte(clearColor.r), toByte(clearColor.g),
                           toByte(clearColor.b), toByte(clearColor.a));
    SDL_RenderClear(renderer_);
    // Nothing is drawn on the view's border (SDL's clear above ignores the clip).
    if (view_ != nullptr && view_->hasBorder()) {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const Rect& content = view_->getContentRect();
        const SDL_Rect clip{static_cast<int>(content.origin.x),
                            outH - static_cast<int>(content.origin.y + content.size.height),
                            static_cast<int>(content.size.width),
                            static_cast<int>(content.size.height)};
        SDL_RenderSetClipRect(renderer_, &clip);
    } else if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::endFrame() {
    flush();
    captureIfRequested();
    if (present_) {
        SDL_RenderPresent(renderer_);
    }
}

bool SdlRenderer::coversFrame(const PixelVertex* v, const uint16_t* indices) const {
    float left = v[0].x;
    float right = v[0].x;
    float top = v[0].y;
    float bottom = v[0].y;
    for (int i = 1; i < 4; ++i) {
        left = SDL_min(left, v[i].x);
        right = SDL_max(right, v[i].x);
        top = SDL_min(top, v[i].y);
        bottom = SDL_max(bottom, v[i].y);
    }
    if (left > 0.0f || top > 0.0f || right < static_cast<float>(outWidth_) ||
        bottom < static_cast<float>(outHeight_)) {
        return false;
    }
    // The four corners of that rectangle, one each, ...
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const bool atLeft = v[i].x == left;
        const bool atTop = v[i].y == top;
        if ((!atLeft && v[i].x != right) || (!atTop && v[i].y != bottom)) {
            return false;
        }
        corners |= 1 << ((atLeft ? 0 : 1) + (atTop ? 0 : 2));
    }
    if (corners != 0xF) {
        return false;
    }
    // ... split along a diagonal: the two triangles share two opposite corners and, between
    // them, use all four.
    int shared = 0;
    int used = 0;
    for (int i = 0; i < 3; ++i) {
        used |= 1 << indices[i];
        for (int j = 3; j < 6; ++j) {
            if (indices[i] == indices[j]) {
                shared |= 1 << indices[i];
            }
        }
    }
    for (int j = 3; j < 6; ++j) {
        used |= 1 << indices[j];
    }
    if (used != 0xF || __builtin_popcount(static_cast<unsigned>(shared)) != 2) {
        return false;
    }
    int a = -1;
    int b = -1;
    for (int i = 0; i < 4; ++i) {
        if ((shared & (1 << i)) != 0) {
            (a < 0 ? a : b) = i;
        }
    }
    return v[a].x != v[b].x && v[a].y != v[b].y;
}

void SdlRenderer::drawTriangles(const Texture2D* texture, BlendMode blendMode,
                                const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                int indexCount) {
    // Only whole triangles go out: SDL refuses a submission whose index count is not a multiple
    // of three, which would take every other draw of the batch down with it.
    indexCount -= indexCount % 3;
    if (vertices == nullptr || indices == nullptr || vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    // An index past the vertices is the caller's fault; drop the whole draw rather than let
    // SDL read past the batch.
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            return;
        }
    }
    ++drawCalls_;
    Batch* batch = batches_.empty() ? nullptr : &batches_.back();
    if (batch == nullptr || batch->texture != texture || batch->blend != blendMode) {
        Batch fresh;
        fresh.texture = texture;
        fresh.blend = blendMode;
        fresh.firstVertex = static_cast<int>(vertices_.size());
        fresh.firstIndex = static_cast<int>(indices_.size());
        batches_.push_back(fresh);
        batch = &batches_.back();
    }
    const std::size_t at = vertices_.size();
    const int base = static_cast<int>(at) - batch->firstVertex;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        vertices_.push_back(PixelVertex{v.x * sx_ + ox_, oy_ - v.y * sy_,
                                        SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a}, v.u,
                                        v.v});
    }
    for (int i = 0; i < indexCount; ++i) {
        indices_.push_back(base + indices[i]);
    }
    // Only a batch that is this one quad alone can cover the frame.
    batch->coversFrame = blendMode == BlendMode::Opaque && base == 0 && vertexCount == 4 &&
                         indexCount == 6 && coversFrame(vertices_.data() + at, indices);
    batch->indexCount += indexCount;
}

void SdlRenderer::submit(const Batch& batch, SDL_Texture* texture) {
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, toSdl(batch.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(batch.blend));
    }
    const PixelVertex* first = vertices_.data() + batch.firstVertex;
    const int end =
        &batch == &batches_.back() ? static_cast<int>(vertices_.size()) : (&batch + 1)->firstVertex;
    constexpr int stride = static_cast<int>(sizeof(PixelVertex));
    SDL_RenderGeometryRaw(renderer_, texture, &first->x, stride, &first->color, stride, &first->u,
                          stride, end - batch.firstVertex, indices_.data() + batch.firstIndex,
                          batch.indexCount, static_cast<int>(sizeof(int)));
    ++submissions_;
}

void SdlRenderer::flush() {
    // From the last batch that paints every pixel (and can be drawn); nothing under it shows.
    std::size_t from = 0;
    for (std::size_t i = batches_.size(); i-- > 0;) {
        if (batches_[i].coversFrame &&
            (batches_[i].texture == nullptr || textures_.acquire(batches_[i].texture) != nullptr)) {
            from = i;
            break;
        }
    }
    for (std::size_t i = from; i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        SDL_Texture* sdlTexture = nullptr;
        if (batch.texture != nullptr) {
            sdlTexture = textures_.acquire(batch.texture);
            if (sdlTexture == nullptr) {
                // A texture that cannot be uploaded draws nothing, rather than a white quad.
                continue;
            }
        }
        submit(batch, sdlTexture);
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        return false;
    }
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // ABGR8888 is R, G, B, A in memory order on little-endian machines; RGBA32 names that.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        rgba.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
