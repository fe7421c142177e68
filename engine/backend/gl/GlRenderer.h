#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/gl/GlFunctions.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/base/Rect.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

class GlSurface;

// Draws the scene straight through OpenGL (the subset ES 2 shares with desktop GL): one shader
// pair, one streaming vertex buffer, a static index buffer of quads and the texture cache.
//
// A frame is gathered on the CPU: the engine's vertices are copied as they are (design points;
// the shader maps them to clip space) and consecutive draws that share a texture and blend mode
// form one batch. At flush every vertex of the frame goes to the GPU in one upload and each batch
// is one draw call. Batches made only of quads (what sprites, labels and particles emit) send no
// indices at all: their corners are stored around the rim, drawn with the static index buffer,
// or, on a desktop compatibility context, as GL_QUADS, which software rasterisers such as Mesa's
// llvmpipe fill as rectangles at a fraction of the cost of two triangles. Any other geometry
// carries its own indices.
//
// Textures are uploaded at flush, for the batches that are drawn: an opaque quad that covers the
// whole visible frame hides everything gathered before it, and those batches are neither drawn
// nor uploaded (a menu's full-screen picture over the play field's backgrounds). Until then the
// renderer holds a reference to each batch's texture.
//
// Storage grows while warming up and is kept, so a steady frame allocates nothing. The context
// must be current whenever the renderer is used or destroyed.
class GlRenderer : public FrameRenderer {
public:
    // Builds the renderer on the context current now. Null, with the reason in `error`, when the
    // context lacks an entry point or the shaders do not build.
    static std::unique_ptr<GlRenderer> create(GlSurface& surface, GlProcLoader loader,
                                              std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void beginFrame(const Color4F& clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, BlendMode blendMode, const Vertex* vertices,
                       int vertexCount, const uint16_t* indices, int indexCount) override;
    void flush() override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const override;
    // "gl" on a desktop context, "gles" on an ES one.
    const char* getName() const override { return es_ ? "gles" : "gl"; }

    // Waits until the GPU has finished everything submitted (for timing: drivers queue work).
    void finish();

    GlTextureCache& getTextureCache() { return *textures_; }
    const GlFunctions& getFunctions() const { return gl_; }
    bool isEs() const { return es_; }
    // Whether quad batches go out as GL_QUADS (desktop compatibility contexts).
    bool drawsNativeQuads() const { return nativeQuads_; }
    // Sends quad batches through the static index buffer, as on ES, even where GL_QUADS exists
    // (false); true restores GL_QUADS where the context has it.
    void setNativeQuadsEnabled(bool enabled) { nativeQuads_ = enabled && nativeQuadsAvailable_; }
    // The driver's own description ("<renderer>, <version>").
    const std::string& getDescription() const { return description_; }

private:
    struct Batch {
        Texture2D* source = nullptr;  // retained until flush; null = untextured
        GLuint texture = 0;           // set at flush
        BlendMode blend = BlendMode::Normal;
        int firstVertex = 0;
        int vertexCount = 0;
        bool quads = true;   // corners stored around the rim; no indices of its own
        int firstIndex = 0;  // into _indices when not quads; relative to firstVertex
        int indexCount = 0;
    };

    explicit GlRenderer(GlSurface& surface);
    bool init(GlProcLoader loader, std::string& error);
    void applyState();
    void bindVertices(int firstVertex);
    void bindElements(GLuint buffer);
    void fillQuadIndices();
    void makeIndexed(Batch& batch);
    void appendQuads(const Vertex* vertices, int vertexCount);
    bool coversVisibleFrame(const Vertex* vertices, int vertexCount) const;
    void dropBatches();

    GlSurface& surface_;
    GlFunctions gl_;
    bool es_ = false;
    bool nativeQuadsAvailable_ = false;
    bool nativeQuads_ = false;
    std::string description_;
    GlProgram program_;
    std::unique_ptr<GlTextureCache> textures_;
    GLuint white_ = 0;         // 1 × 1 white texture for untextured draws
    GLuint vertexBuffer_ = 0;  // streaming, orphaned at every flush
    GLuint quadIndices_ = 0;   // static: rim-ordered quads 0 1 2, 2 3 0 up to the 16-bit limit
    // Filled when a quad batch first goes out through it: never where GL_QUADS draws them.
    bool quadIndicesFilled_ = false;
    GLuint indexBuffer_ = 0;          // streaming, for batches that are not all quads
    std::size_t vertexCapacity_ = 0;  // bytes
    std::size_t indexCapacity_ = 0;   // bytes
    GLuint boundElements_ = 0;

    int width_ = 0;
    int height_ = 0;
    // Design point to pixel (px = x·scaleX + offsetX) and the pixels a frame can show, as set at
    // beginFrame.
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    Rect visible_;
    int coverBatch_ = -1;  // the batch that the last covering quad began; -1: none

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
