#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

// Draws the scene through SDL_RenderGeometryRaw. Consecutive draws that share a texture and blend
// mode are gathered into one batch and submitted with one call, so a frame of sprite-sheet
// sprites costs a handful of submissions. Vertices arrive in design points and are mapped to
// pixels with the view's design resolution (y flipped: SDL's origin is the top-left).
//
// The batches of a frame are kept until flush(), which starts from the last one that paints the
// whole frame opaquely (a background): what lies under it could never be seen, and on SDL's
// software renderer filling the frame costs as much as a good part of the rest of it.
//
// Batch storage is reserved up front and only grows while warming up, so a steady frame
// allocates nothing.
class SdlRenderer : public FrameRenderer {
public:
    // `renderer` is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Color4F& clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, BlendMode blendMode, const Vertex* vertices,
                       int vertexCount, const uint16_t* indices, int indexCount) override;

    void flush() override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const override;
    // "sdl:" and the name of SDL's driver ("sdl:software", "sdl:opengl").
    const char* getName() const override { return name_; }

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    SdlTextureCache& getTextureCache() { return textures_; }

private:
    struct PixelVertex {
        float x, y;
        SDL_Color color;
        float u, v;
    };

    struct Batch {
        const Texture2D* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        int firstVertex = 0;
        int firstIndex = 0;  // indices count from the batch's first vertex
        int indexCount = 0;
        bool coversFrame = false;  // one opaque quad over every pixel of the frame
    };

    void updateMapping();
    bool coversFrame(const PixelVertex* vertices, const uint16_t* indices) const;
    void submit(const Batch& batch, SDL_Texture* texture);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    char name_[32] = "sdl";

    // The frame's pending batches and their geometry.
    std::vector<Batch> batches_;
    std::vector<PixelVertex> vertices_;
    std::vector<int> indices_;
    int outWidth_ = 0;
    int outHeight_ = 0;

    // Design point → pixel: px = x·sx + ox, py = oy − y·sy.
    float sx_ = 1.0f, sy_ = 1.0f, ox_ = 0.0f, oy_ = 0.0f;
};

}  // namespace engine
