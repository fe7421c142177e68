#include "engine/backend/sdl/SdlRenderer.h"

#include <cstddef>

#include "engine/runtime/View.h"

namespace engine {

namespace {
// Enough for a busy frame (a few thousand quads); larger frames grow the storage once.
constexpr std::size_t RESERVED_VERTICES = 1 << 15;

SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer) {
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) {
        SDL_snprintf(_name, sizeof(_name), "sdl:%s", info.name);
    }
    _vertices.reserve(RESERVED_VERTICES);
    _indices.reserve(RESERVED_VERTICES * 3 / 2);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::updateMapping() {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    if (_view == nullptr) {
        _sx = 1.0f;
        _sy = 1.0f;
        _ox = 0.0f;
        _oy = static_cast<float>(outH);
        return;
    }
    const Rect& port = _view->getViewPortRect();
    _sx = _view->getScaleX();
    _sy = _view->getScaleY();
    _ox = port.origin.x;
    // The view's port has its origin at the bottom-left of the frame.
    _oy = static_cast<float>(outH) - port.origin.y;
}

void SdlRenderer::beginFrame(const Color4F& clearColor) {
    updateMapping();
    _submissions = 0;
    _drawCalls = 0;
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
    _batchBlend = BlendMode::Normal;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, toByte(clearColor.r), toByte(clearColor.g),
                           toByte(clearColor.b), toByte(clearColor.a));
    SDL_RenderClear(_renderer);
    // Nothing is drawn on the view's border (SDL's clear above ignores the clip).
    if (_view != nullptr && _view->hasBorder()) {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(_renderer, &outW, &outH);
        const Rect& content = _view->getContentRect();
        const SDL_Rect clip{static_cast<int>(content.origin.x),
                            outH - static_cast<int>(content.origin.y + content.size.height),
                            static_cast<int>(content.size.width),
                            static_cast<int>(content.size.height)};
        SDL_RenderSetClipRect(_renderer, &clip);
    } else if (SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

void SdlRenderer::endFrame() {
    flush();
    captureIfRequested();
    if (_present) {
        SDL_RenderPresent(_renderer);
    }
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
    ++_drawCalls;
    if (!_vertices.empty() && (texture != _batchTexture || blendMode != _batchBlend)) {
        flush();
    }
    _batchTexture = texture;
    _batchBlend = blendMode;

    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        _vertices.push_back(PixelVertex{v.x * _sx + _ox, _oy - v.y * _sy,
                                        SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a}, v.u,
                                        v.v});
    }
    for (int i = 0; i < indexCount; ++i) {
        const int index = indices[i];
        // An index past the vertices is the caller's fault; drop the whole draw rather than let
        // SDL read past the batch.
        if (index >= vertexCount) {
            _vertices.resize(static_cast<std::size_t>(base));
            _indices.resize(_indices.size() - static_cast<std::size_t>(i));
            return;
        }
        _indices.push_back(base + index);
    }
}

void SdlRenderer::flush() {
    if (_vertices.empty() || _indices.empty()) {
        _vertices.clear();
        _indices.clear();
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (_batchTexture != nullptr) {
        sdlTexture = _textures.acquire(_batchTexture);
        if (sdlTexture == nullptr) {
            // A texture that cannot be uploaded draws nothing, rather than a white quad.
            _vertices.clear();
            _indices.clear();
            return;
        }
        SDL_SetTextureBlendMode(sdlTexture, toSdl(_batchBlend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, toSdl(_batchBlend));
    }
    const PixelVertex* first = _vertices.data();
    constexpr int stride = static_cast<int>(sizeof(PixelVertex));
    SDL_RenderGeometryRaw(_renderer, sdlTexture, &first->x, stride, &first->color, stride,
                          &first->u, stride, static_cast<int>(_vertices.size()), _indices.data(),
                          static_cast<int>(_indices.size()), static_cast<int>(sizeof(int)));
    ++_submissions;
    _vertices.clear();
    _indices.clear();
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return false;
    }
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // ABGR8888 is R, G, B, A in memory order on little-endian machines; RGBA32 names that.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        rgba.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
