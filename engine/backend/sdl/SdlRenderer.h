#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {

class View;

// Draws the scene through SDL_RenderGeometryRaw. Consecutive draws that share a texture and blend
// mode are gathered into one batch and submitted with one call, so a frame of sprite-sheet
// sprites costs a handful of submissions. Vertices arrive in design points and are mapped to
// pixels with the view's design resolution (y flipped: SDL's origin is the top-left).
//
// Batch storage is reserved up front and only grows while warming up, so a steady frame
// allocates nothing.
class SdlRenderer : public Renderer {
public:
    // `renderer` is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Maps design points to pixels the way `view` does (null: one pixel per point, no flip
    // offset beyond the output height). Read again at every beginFrame.
    void setView(const View* view) { _view = view; }
    // Presents at endFrame (off for offscreen targets read back by tests and screenshots).
    void setPresentEnabled(bool enabled) { _present = enabled; }

    void beginFrame(const Color4F& clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, BlendMode blendMode, const Vertex* vertices,
                       int vertexCount, const uint16_t* indices, int indexCount) override;

    // Submits the pending batch now (endFrame does it too).
    void flush();

    // Reads the next finished frame back (before it is presented) into getCapture().
    void requestCapture() { _captureRequested = true; }
    // RGBA rows, top row first; empty until a requested capture happened.
    const std::vector<uint8_t>& getCapture() const { return _capture; }
    int getCaptureWidth() const { return _captureWidth; }
    int getCaptureHeight() const { return _captureHeight; }
    // Reads the current target now (valid for offscreen targets at any time).
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }
    SdlTextureCache& getTextureCache() { return _textures; }

    // Submissions (SDL_RenderGeometryRaw calls) of the current or last frame.
    int getSubmissionCount() const { return _submissions; }
    int getDrawCallCount() const { return _drawCalls; }

private:
    struct PixelVertex {
        float x, y;
        SDL_Color color;
        float u, v;
    };

    void updateMapping();

    SDL_Renderer* _renderer;
    SdlTextureCache _textures;
    const View* _view = nullptr;
    bool _present = true;

    // Pending batch.
    const Texture2D* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Normal;
    std::vector<PixelVertex> _vertices;
    std::vector<int> _indices;

    // Design point → pixel: px = x·sx + ox, py = oy − y·sy.
    float _sx = 1.0f, _sy = 1.0f, _ox = 0.0f, _oy = 0.0f;

    bool _captureRequested = false;
    std::vector<uint8_t> _capture;
    int _captureWidth = 0;
    int _captureHeight = 0;

    int _submissions = 0;
    int _drawCalls = 0;
};

}  // namespace engine
