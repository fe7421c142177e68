#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/gl/GlFunctions.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlTextureCache.h"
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
        // Retained until the batch is drawn or dropped; null = untextured. Uploaded at flush,
        // so a picture hidden under a later opaque cover is never decoded nor uploaded.
        const Texture2D* source = nullptr;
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
    void makeIndexed(Batch& batch);
    void appendQuads(const Vertex* vertices, int vertexCount);
    // Whether the quad of four corners (in the engine's order) hides every pixel of the target.
    bool coversTarget(const Vertex* corners) const;
    // Forgets the pending batches (and gives up their textures).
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
    GLuint indexBuffer_ = 0;   // streaming, for batches that are not all quads
    std::size_t vertexCapacity_ = 0;  // bytes
    std::size_t indexCapacity_ = 0;   // bytes
    GLuint boundElements_ = 0;

    int width_ = 0;
    int height_ = 0;
    // Design point → pixel for this frame: px = x·scaleX_ + offsetX_, likewise for y.
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    // The pixels drawn this frame (the view's content band when it has a border), shrunk by a
    // quarter pixel: a quad containing it covers every pixel centre with margin to spare for
    // the rasteriser's snapping. Left, bottom, right, top.
    float target_[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    int lastCover_ = -1;  // the last batch opening with an opaque quad over the whole target
};

}  // namespace engine
