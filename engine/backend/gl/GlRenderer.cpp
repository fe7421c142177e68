#include "engine/backend/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/assets/Texture2D.h"
#include "engine/backend/gl/GlSurface.h"
#include "engine/runtime/View.h"

namespace engine {

namespace {
// The engine's vertex goes to the GPU as it is: two floats of position, two of texture
// coordinates, four colour bytes.
static_assert(std::is_trivially_copyable_v<Vertex>);
static_assert(sizeof(Vertex) == 20);
static_assert(offsetof(Vertex, x) == 0 && offsetof(Vertex, u) == 8 &&
              offsetof(Vertex, color) == 16);

// 16-bit indices reach this many vertices from one attribute offset.
constexpr int MAX_BATCH_VERTICES = 65536;
constexpr int MAX_QUADS_PER_DRAW = MAX_BATCH_VERTICES / 4;
// Enough for a busy frame; larger frames grow the storage once.
constexpr std::size_t RESERVED_VERTICES = 1 << 15;
constexpr std::size_t RESERVED_BATCHES = 256;

// GL_QUADS, which desktop compatibility contexts still draw (not in the ES 2 headers).
constexpr GLenum GL_QUADS_COMPAT = 0x0007;
constexpr GLenum GL_CONTEXT_PROFILE_MASK_DESKTOP = 0x9126;
constexpr GLint GL_CONTEXT_CORE_PROFILE_BIT_DESKTOP = 0x1;

// The two triangles of a quad whose corners are stored around its rim, as the static index
// buffer holds them.
void writeQuad(uint16_t* out, int base) {
    const auto b = static_cast<uint16_t>(base);
    out[0] = b;
    out[1] = static_cast<uint16_t>(b + 1);
    out[2] = static_cast<uint16_t>(b + 2);
    out[3] = static_cast<uint16_t>(b + 2);
    out[4] = static_cast<uint16_t>(b + 3);
    out[5] = b;
}

// True when the indices draw each group of four vertices as the quad (0 1 2)(2 1 3), in either
// of the two triangle orders the engine's nodes use. Such a quad is a parallelogram (a rectangle
// under an affine transform), so splitting it along the other diagonal, as the shared indices
// and GL_QUADS do, covers exactly the same pixels.
bool isQuadList(const uint16_t* indices, int vertexCount, int indexCount) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) {
        return false;
    }
    for (int q = 0; q < vertexCount / 4; ++q) {
        const uint16_t* i = indices + q * 6;
        const int b = q * 4;
        if (i[0] != b || i[1] != b + 1 || i[2] != b + 2) {
            return false;
        }
        const bool second = (i[3] == b + 2 && i[4] == b + 1 && i[5] == b + 3) ||
                            (i[3] == b + 3 && i[4] == b + 2 && i[5] == b + 1);
        if (!second) {
            return false;
        }
    }
    return true;
}

// Straight alpha, as SDL blends: normal keeps destination alpha "over"; additive leaves it;
// opaque writes the source as it is, with blending off (the rasteriser then skips reading the
// frame). `enabled` is whether GL_BLEND is on now, updated here.
void applyBlend(const GlFunctions& gl, BlendMode mode, bool& enabled) {
    if (mode == BlendMode::Opaque) {
        if (enabled) {
            gl.Disable(GL_BLEND);
            enabled = false;
        }
        return;
    }
    if (!enabled) {
        gl.Enable(GL_BLEND);
        enabled = true;
    }
    if (mode == BlendMode::Additive) {
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// GL takes offsets into the bound buffer as pointers.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Grows a streaming buffer to hold `bytes` (doubling, so growth is rare) and orphans its old
// storage so the driver never waits for draws still reading it.
void streamInto(const GlFunctions& gl, GLenum target, std::size_t& capacity, const void* data,
                std::size_t bytes) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
    }
    gl.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    gl.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(GlSurface& surface, GlProcLoader loader,
                                               std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(surface));
    if (!renderer->init(loader, error)) {
        return nullptr;
    }
    return renderer;
}

GlRenderer::GlRenderer(GlSurface& surface) : surface_(surface) {
    vertices_.reserve(RESERVED_VERTICES);
    indices_.reserve(RESERVED_VERTICES * 3 / 2);
    batches_.reserve(RESERVED_BATCHES);
}

GlRenderer::~GlRenderer() {
    dropBatches();
    textures_.reset();
    if (gl_.DeleteTextures != nullptr && white_ != 0) {
        gl_.DeleteTextures(1, &white_);
    }
    if (gl_.DeleteBuffers != nullptr) {
        const GLuint buffers[3] = {vertexBuffer_, quadIndices_, indexBuffer_};
        for (GLuint buffer : buffers) {
            if (buffer != 0) {
                gl_.DeleteBuffers(1, &buffer);
            }
        }
    }
    program_.destroy();
}

bool GlRenderer::init(GlProcLoader loader, std::string& error) {
    const char* missing = nullptr;
    if (!gl_.load(loader, &missing)) {
        error = std::string("no ") + (missing != nullptr ? missing : "GL entry point");
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    const auto* name = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    if (version == nullptr) {
        error = "no current GL context";
        return false;
    }
    es_ = std::strncmp(version, "OpenGL ES", 9) == 0;
    // ES has had glReleaseShaderCompiler from the start, desktop GL since 4.1.
    bool canReleaseCompiler = es_;
    if (!es_) {
        // Contexts before 3.2 have no profiles and keep GL_QUADS; later ones say which they are.
        int major = 0;
        int minor = 0;
        std::sscanf(version, "%d.%d", &major, &minor);
        canReleaseCompiler = major > 4 || (major == 4 && minor >= 1);
        GLint profile = 0;
        if (major > 3 || (major == 3 && minor >= 2)) {
            gl_.GetIntegerv(GL_CONTEXT_PROFILE_MASK_DESKTOP, &profile);
        }
        nativeQuadsAvailable_ = (profile & GL_CONTEXT_CORE_PROFILE_BIT_DESKTOP) == 0;
        nativeQuads_ = nativeQuadsAvailable_;
        gl_.GetError();
    }
    description_ = std::string(name != nullptr ? name : "?") + ", " + version;
    if (!program_.build(gl_, es_, error)) {
        return false;
    }
    // The one program is built, and the compiler is not needed again: Mesa then frees its GLSL
    // built-in function library, 6.5 MB of a window's resident memory. Should anything compile
    // later, the compiler comes back by itself.
    if (canReleaseCompiler) {
        auto release =
            reinterpret_cast<PFNGLRELEASESHADERCOMPILERPROC>(loader("glReleaseShaderCompiler"));
        if (release != nullptr) {
            release();
        }
    }
    textures_ = std::make_unique<GlTextureCache>(gl_);

    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &quadIndices_);
    gl_.GenBuffers(1, &indexBuffer_);
    if (white_ == 0 || vertexBuffer_ == 0 || quadIndices_ == 0 || indexBuffer_ == 0) {
        error = "cannot create GL buffers";
        return false;
    }
    boundElements_ = quadIndices_;
    applyState();
    if (gl_.GetError() != GL_NO_ERROR) {
        error = "GL set-up failed";
        return false;
    }
    return true;
}

void GlRenderer::applyState() {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_STENCIL_TEST);
    gl_.Disable(GL_DITHER);
    gl_.Enable(GL_BLEND);
    gl_.BlendEquation(GL_FUNC_ADD);
    gl_.UseProgram(program_.getId());
    gl_.Uniform1i(program_.getTextureLocation(), 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, boundElements_);
    gl_.EnableVertexAttribArray(GlProgram::POSITION);
    gl_.EnableVertexAttribArray(GlProgram::TEX_COORD);
    gl_.EnableVertexAttribArray(GlProgram::COLOR);
}

void GlRenderer::beginFrame(const Color4F& clearColor) {
    submissions_ = 0;
    drawCalls_ = 0;
    dropBatches();

    surface_.getDrawableSize(width_, height_);
    const float w = static_cast<float>(std::max(width_, 1));
    const float h = static_cast<float>(std::max(height_, 1));
    // Design point → pixel (from the bottom-left): px = x·sx + ox, py = y·sy + oy; then to clip
    // space, where the frame spans −1..1.
    float sx = 1.0f;
    float sy = 1.0f;
    float ox = 0.0f;
    float oy = 0.0f;
    if (view_ != nullptr) {
        const Rect& port = view_->getViewPortRect();
        sx = view_->getScaleX();
        sy = view_->getScaleY();
        ox = port.origin.x;
        oy = port.origin.y;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    offsetX_ = ox;
    offsetY_ = oy;
    visible_.setRect(0.0f, 0.0f, w, h);
    applyState();
    gl_.Viewport(0, 0, width_, height_);
    gl_.Uniform4f(program_.getTransformLocation(), 2.0f * sx / w, 2.0f * sy / h,
                  2.0f * ox / w - 1.0f, 2.0f * oy / h - 1.0f);
    gl_.ClearColor(std::clamp(clearColor.r, 0.0f, 1.0f), std::clamp(clearColor.g, 0.0f, 1.0f),
                   std::clamp(clearColor.b, 0.0f, 1.0f), std::clamp(clearColor.a, 0.0f, 1.0f));
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    // Nothing is drawn on the view's border.
    if (view_ != nullptr && view_->hasBorder()) {
        const Rect& content = view_->getContentRect();
        visible_ = content;
        gl_.Scissor(static_cast<GLint>(content.origin.x), static_cast<GLint>(content.origin.y),
                    static_cast<GLsizei>(content.size.width),
                    static_cast<GLsizei>(content.size.height));
        gl_.Enable(GL_SCISSOR_TEST);
    }
}

void GlRenderer::endFrame() {
    flush();
    captureIfRequested();
    if (present_) {
        surface_.swapBuffers();
    }
}

void GlRenderer::makeIndexed(Batch& batch) {
    batch.quads = false;
    batch.firstIndex = static_cast<int>(indices_.size());
    batch.indexCount = batch.vertexCount / 4 * 6;
    indices_.resize(indices_.size() + static_cast<std::size_t>(batch.indexCount));
    uint16_t* out = indices_.data() + batch.firstIndex;
    for (int q = 0; q < batch.vertexCount / 4; ++q) {
        writeQuad(out + q * 6, q * 4);
    }
}

void GlRenderer::drawTriangles(const Texture2D* texture, BlendMode blendMode,
                               const Vertex* vertices, int vertexCount, const uint16_t* indices,
                               int indexCount) {
    // Whole triangles only, as on every back end.
    indexCount -= indexCount % 3;
    if (vertices == nullptr || indices == nullptr || vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    // 16-bit indices cannot reach past this; the rest could never be drawn.
    vertexCount = std::min(vertexCount, MAX_BATCH_VERTICES);
    // An index past the vertices is the caller's fault; drop the whole draw rather than read
    // past them.
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            return;
        }
    }
    ++drawCalls_;
    const bool quads = isQuadList(indices, vertexCount, indexCount);
    // A cover begins a batch of its own, so flush can start drawing there.
    const bool cover = quads && vertexCount == 4 && blendMode == BlendMode::Opaque &&
                       coversVisibleFrame(vertices, vertexCount);

    Batch* batch = batches_.empty() || cover ? nullptr : &batches_.back();
    if (batch != nullptr && (batch->source != texture || batch->blend != blendMode)) {
        batch = nullptr;
    }
    if (batch != nullptr && !(batch->quads && quads)) {
        // Indexed geometry joins only while 16-bit indices still reach every vertex.
        if (batch->vertexCount + vertexCount > MAX_BATCH_VERTICES) {
            batch = nullptr;
        } else if (batch->quads) {
            makeIndexed(*batch);
        }
    }
    if (batch == nullptr) {
        if (cover) {
            coverBatch_ = static_cast<int>(batches_.size());
        }
        Batch fresh;
        // The texture's owner (a node) keeps it through the frame; this reference covers a
        // texture let go before flush all the same.
        fresh.source = const_cast<Texture2D*>(texture);
        if (fresh.source != nullptr) {
            fresh.source->retain();
        }
        fresh.blend = blendMode;
        fresh.firstVertex = static_cast<int>(vertices_.size());
        fresh.quads = quads;
        fresh.firstIndex = static_cast<int>(indices_.size());
        batches_.push_back(fresh);
        batch = &batches_.back();
    }
    if (batch->quads) {
        appendQuads(vertices, vertexCount);
        batch->vertexCount += vertexCount;
        return;
    }
    {
        const auto base = static_cast<uint16_t>(batch->vertexCount);
        const std::size_t at = indices_.size();
        indices_.resize(at + static_cast<std::size_t>(indexCount));
        uint16_t* out = indices_.data() + at;
        for (int i = 0; i < indexCount; ++i) {
            out[i] = static_cast<uint16_t>(base + indices[i]);
        }
        batch->indexCount += indexCount;
    }
    batch->vertexCount += vertexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
}

void GlRenderer::appendQuads(const Vertex* vertices, int vertexCount) {
    // The engine's quads come corner by corner as bottom-left, bottom-right, top-left,
    // top-right; around the rim that is 0 1 3 2.
    const std::size_t at = vertices_.size();
    vertices_.resize(at + static_cast<std::size_t>(vertexCount));
    Vertex* out = vertices_.data() + at;
    for (int q = 0; q < vertexCount; q += 4) {
        out[q] = vertices[q];
        out[q + 1] = vertices[q + 1];
        out[q + 2] = vertices[q + 3];
        out[q + 3] = vertices[q + 2];
    }
}

// An axis-aligned quad (corners bottom-left, bottom-right, top-left, top-right) whose pixels
// reach the visible frame's edges or past them: every pixel centre of the frame lies inside it.
bool GlRenderer::coversVisibleFrame(const Vertex* vertices, int vertexCount) const {
    if (vertexCount != 4) {
        return false;
    }
    const Vertex& bl = vertices[0];
    const Vertex& br = vertices[1];
    const Vertex& tl = vertices[2];
    const Vertex& tr = vertices[3];
    if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) {
        return false;
    }
    const float left = std::min(bl.x, br.x) * scaleX_ + offsetX_;
    const float right = std::max(bl.x, br.x) * scaleX_ + offsetX_;
    const float bottom = std::min(bl.y, tl.y) * scaleY_ + offsetY_;
    const float top = std::max(bl.y, tl.y) * scaleY_ + offsetY_;
    return left <= visible_.origin.x && bottom <= visible_.origin.y &&
           right >= visible_.origin.x + visible_.size.width &&
           top >= visible_.origin.y + visible_.size.height;
}

void GlRenderer::dropBatches() {
    for (Batch& batch : batches_) {
        if (batch.source != nullptr) {
            batch.source->release();
        }
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    coverBatch_ = -1;
}

void GlRenderer::bindVertices(int firstVertex) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const std::size_t at = static_cast<std::size_t>(firstVertex) * sizeof(Vertex);
    gl_.VertexAttribPointer(GlProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                            bufferOffset(at + offsetof(Vertex, x)));
    gl_.VertexAttribPointer(GlProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                            bufferOffset(at + offsetof(Vertex, u)));
    gl_.VertexAttribPointer(GlProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            bufferOffset(at + offsetof(Vertex, color)));
}

void GlRenderer::fillQuadIndices() {
    if (quadIndicesFilled_) {
        return;
    }
    std::vector<uint16_t> quads(static_cast<std::size_t>(MAX_QUADS_PER_DRAW) * 6);
    for (int q = 0; q < MAX_QUADS_PER_DRAW; ++q) {
        writeQuad(&quads[static_cast<std::size_t>(q) * 6], q * 4);
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(quads.size() * sizeof(uint16_t)), quads.data(),
                   GL_STATIC_DRAW);
    boundElements_ = quadIndices_;
    quadIndicesFilled_ = true;
}

void GlRenderer::bindElements(GLuint buffer) {
    if (boundElements_ != buffer) {
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        boundElements_ = buffer;
    }
}

void GlRenderer::flush() {
    if (batches_.empty()) {
        dropBatches();
        return;
    }
    // Uploaded now, before any draw binds its own texture; a texture that cannot be uploaded
    // draws nothing rather than a white quad. What lies under a cover is not drawn at all,
    // unless the cover itself cannot be drawn.
    std::size_t first = 0;
    if (coverBatch_ >= 0) {
        Batch& cover = batches_[static_cast<std::size_t>(coverBatch_)];
        cover.texture = cover.source != nullptr ? textures_->acquire(cover.source) : white_;
        if (cover.texture != 0) {
            first = static_cast<std::size_t>(coverBatch_);
        }
    }
    for (std::size_t i = first; i < batches_.size(); ++i) {
        Batch& batch = batches_[i];
        if (static_cast<int>(i) != coverBatch_ || batch.texture == 0) {
            batch.texture = batch.source != nullptr ? textures_->acquire(batch.source) : white_;
        }
    }
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    streamInto(gl_, GL_ARRAY_BUFFER, vertexCapacity_, vertices_.data(),
               vertices_.size() * sizeof(Vertex));
    if (!indices_.empty()) {
        bindElements(indexBuffer_);
        streamInto(gl_, GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices_.data(),
                   indices_.size() * sizeof(uint16_t));
    }

    GLuint boundTexture = 0;
    bool blendSet = false;
    bool blendEnabled = true;  // applyState() turned it on
    BlendMode blend = BlendMode::Normal;
    for (std::size_t i = first; i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        if (batch.texture == 0) {
            continue;
        }
        if (batch.texture != boundTexture) {
            gl_.BindTexture(GL_TEXTURE_2D, batch.texture);
            boundTexture = batch.texture;
        }
        if (!blendSet || batch.blend != blend) {
            applyBlend(gl_, batch.blend, blendEnabled);
            blend = batch.blend;
            blendSet = true;
        }
        if (batch.quads && nativeQuads_) {
            bindVertices(0);
            gl_.DrawArrays(GL_QUADS_COMPAT, batch.firstVertex, batch.vertexCount);
            ++submissions_;
        } else if (batch.quads) {
            fillQuadIndices();
            bindElements(quadIndices_);
            const int quadCount = batch.vertexCount / 4;
            for (int first = 0; first < quadCount; first += MAX_QUADS_PER_DRAW) {
                const int count = std::min(MAX_QUADS_PER_DRAW, quadCount - first);
                bindVertices(batch.firstVertex + first * 4);
                gl_.DrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
                ++submissions_;
            }
        } else {
            bindElements(indexBuffer_);
            bindVertices(batch.firstVertex);
            gl_.DrawElements(
                GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT,
                bufferOffset(static_cast<std::size_t>(batch.firstIndex) * sizeof(uint16_t)));
            ++submissions_;
        }
    }
    if (!blendEnabled) {
        // The next flush, and whoever shares the context, start from blending on.
        gl_.Enable(GL_BLEND);
    }
    dropBatches();
}

void GlRenderer::finish() {
    gl_.Finish();
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    int w = 0;
    int h = 0;
    surface_.getDrawableSize(w, h);
    if (w <= 0 || h <= 0) {
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    rgba.resize(row * static_cast<std::size_t>(h));
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (gl_.GetError() != GL_NO_ERROR) {
        rgba.clear();
        return false;
    }
    // GL reads from the bottom row up; callers get the top row first.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        uint8_t* bottom = rgba.data() + static_cast<std::size_t>(h - 1 - y) * row;
        std::swap_ranges(top, top + row, bottom);
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
