#include "engine/backend/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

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

GlRenderer::GlRenderer(GlSurface& surface) : _surface(surface) {
    _vertices.reserve(RESERVED_VERTICES);
    _indices.reserve(RESERVED_VERTICES * 3 / 2);
    _batches.reserve(RESERVED_BATCHES);
}

GlRenderer::~GlRenderer() {
    _textures.reset();
    if (_gl.DeleteTextures != nullptr && _white != 0) {
        _gl.DeleteTextures(1, &_white);
    }
    if (_gl.DeleteBuffers != nullptr) {
        const GLuint buffers[3] = {_vertexBuffer, _quadIndices, _indexBuffer};
        for (GLuint buffer : buffers) {
            if (buffer != 0) {
                _gl.DeleteBuffers(1, &buffer);
            }
        }
    }
    _program.destroy();
}

bool GlRenderer::init(GlProcLoader loader, std::string& error) {
    const char* missing = nullptr;
    if (!_gl.load(loader, &missing)) {
        error = std::string("no ") + (missing != nullptr ? missing : "GL entry point");
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(_gl.GetString(GL_VERSION));
    const auto* name = reinterpret_cast<const char*>(_gl.GetString(GL_RENDERER));
    if (version == nullptr) {
        error = "no current GL context";
        return false;
    }
    _es = std::strncmp(version, "OpenGL ES", 9) == 0;
    if (!_es) {
        // Contexts before 3.2 have no profiles and keep GL_QUADS; later ones say which they are.
        int major = 0;
        int minor = 0;
        std::sscanf(version, "%d.%d", &major, &minor);
        GLint profile = 0;
        if (major > 3 || (major == 3 && minor >= 2)) {
            _gl.GetIntegerv(GL_CONTEXT_PROFILE_MASK_DESKTOP, &profile);
        }
        _nativeQuadsAvailable = (profile & GL_CONTEXT_CORE_PROFILE_BIT_DESKTOP) == 0;
        _nativeQuads = _nativeQuadsAvailable;
        _gl.GetError();
    }
    _description = std::string(name != nullptr ? name : "?") + ", " + version;
    if (!_program.build(_gl, _es, error)) {
        return false;
    }
    _textures = std::make_unique<GlTextureCache>(_gl);

    const uint8_t white[4] = {255, 255, 255, 255};
    _gl.GenTextures(1, &_white);
    _gl.BindTexture(GL_TEXTURE_2D, _white);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    _gl.GenBuffers(1, &_vertexBuffer);
    _gl.GenBuffers(1, &_quadIndices);
    _gl.GenBuffers(1, &_indexBuffer);
    if (_white == 0 || _vertexBuffer == 0 || _quadIndices == 0 || _indexBuffer == 0) {
        error = "cannot create GL buffers";
        return false;
    }
    std::vector<uint16_t> quads(static_cast<std::size_t>(MAX_QUADS_PER_DRAW) * 6);
    for (int q = 0; q < MAX_QUADS_PER_DRAW; ++q) {
        writeQuad(&quads[static_cast<std::size_t>(q) * 6], q * 4);
    }
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(quads.size() * sizeof(uint16_t)), quads.data(),
                   GL_STATIC_DRAW);
    _boundElements = _quadIndices;
    applyState();
    if (_gl.GetError() != GL_NO_ERROR) {
        error = "GL set-up failed";
        return false;
    }
    return true;
}

void GlRenderer::applyState() {
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.Disable(GL_STENCIL_TEST);
    _gl.Disable(GL_DITHER);
    _gl.Enable(GL_BLEND);
    _gl.BlendEquation(GL_FUNC_ADD);
    _gl.UseProgram(_program.getId());
    _gl.Uniform1i(_program.getTextureLocation(), 0);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _boundElements);
    _gl.EnableVertexAttribArray(GlProgram::POSITION);
    _gl.EnableVertexAttribArray(GlProgram::TEX_COORD);
    _gl.EnableVertexAttribArray(GlProgram::COLOR);
}

void GlRenderer::beginFrame(const Color4F& clearColor) {
    _submissions = 0;
    _drawCalls = 0;
    _vertices.clear();
    _indices.clear();
    _batches.clear();

    _surface.getDrawableSize(_width, _height);
    const float w = static_cast<float>(std::max(_width, 1));
    const float h = static_cast<float>(std::max(_height, 1));
    // Design point → pixel (from the bottom-left): px = x·sx + ox, py = y·sy + oy; then to clip
    // space, where the frame spans −1..1.
    float sx = 1.0f;
    float sy = 1.0f;
    float ox = 0.0f;
    float oy = 0.0f;
    if (_view != nullptr) {
        const Rect& port = _view->getViewPortRect();
        sx = _view->getScaleX();
        sy = _view->getScaleY();
        ox = port.origin.x;
        oy = port.origin.y;
    }
    applyState();
    _gl.Viewport(0, 0, _width, _height);
    _gl.Uniform4f(_program.getTransformLocation(), 2.0f * sx / w, 2.0f * sy / h,
                  2.0f * ox / w - 1.0f, 2.0f * oy / h - 1.0f);
    _gl.ClearColor(std::clamp(clearColor.r, 0.0f, 1.0f), std::clamp(clearColor.g, 0.0f, 1.0f),
                   std::clamp(clearColor.b, 0.0f, 1.0f), std::clamp(clearColor.a, 0.0f, 1.0f));
    _gl.Clear(GL_COLOR_BUFFER_BIT);
    // Nothing is drawn on the view's border.
    if (_view != nullptr && _view->hasBorder()) {
        const Rect& content = _view->getContentRect();
        _gl.Scissor(static_cast<GLint>(content.origin.x), static_cast<GLint>(content.origin.y),
                    static_cast<GLsizei>(content.size.width),
                    static_cast<GLsizei>(content.size.height));
        _gl.Enable(GL_SCISSOR_TEST);
    }
}

void GlRenderer::endFrame() {
    flush();
    captureIfRequested();
    if (_present) {
        _surface.swapBuffers();
    }
}

void GlRenderer::makeIndexed(Batch& batch) {
    batch.quads = false;
    batch.firstIndex = static_cast<int>(_indices.size());
    batch.indexCount = batch.vertexCount / 4 * 6;
    _indices.resize(_indices.size() + static_cast<std::size_t>(batch.indexCount));
    uint16_t* out = _indices.data() + batch.firstIndex;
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
    ++_drawCalls;
    GLuint name = _white;
    if (texture != nullptr) {
        // Uploaded now, while the texture is surely alive; a texture that cannot be uploaded
        // draws nothing rather than a white quad.
        name = _textures->acquire(texture);
        if (name == 0) {
            return;
        }
    }
    const bool quads = isQuadList(indices, vertexCount, indexCount);

    Batch* batch = _batches.empty() ? nullptr : &_batches.back();
    if (batch != nullptr &&
        (batch->source != texture || batch->blend != blendMode || batch->texture != name)) {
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
        Batch fresh;
        fresh.source = texture;
        fresh.texture = name;
        fresh.blend = blendMode;
        fresh.firstVertex = static_cast<int>(_vertices.size());
        fresh.quads = quads;
        fresh.firstIndex = static_cast<int>(_indices.size());
        _batches.push_back(fresh);
        batch = &_batches.back();
    }
    if (batch->quads) {
        appendQuads(vertices, vertexCount);
        batch->vertexCount += vertexCount;
        return;
    }
    {
        const auto base = static_cast<uint16_t>(batch->vertexCount);
        const std::size_t at = _indices.size();
        _indices.resize(at + static_cast<std::size_t>(indexCount));
        uint16_t* out = _indices.data() + at;
        for (int i = 0; i < indexCount; ++i) {
            out[i] = static_cast<uint16_t>(base + indices[i]);
        }
        batch->indexCount += indexCount;
    }
    batch->vertexCount += vertexCount;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
}

void GlRenderer::appendQuads(const Vertex* vertices, int vertexCount) {
    // The engine's quads come corner by corner as bottom-left, bottom-right, top-left,
    // top-right; around the rim that is 0 1 3 2.
    const std::size_t at = _vertices.size();
    _vertices.resize(at + static_cast<std::size_t>(vertexCount));
    Vertex* out = _vertices.data() + at;
    for (int q = 0; q < vertexCount; q += 4) {
        out[q] = vertices[q];
        out[q + 1] = vertices[q + 1];
        out[q + 2] = vertices[q + 3];
        out[q + 3] = vertices[q + 2];
    }
}

void GlRenderer::bindVertices(int firstVertex) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const std::size_t at = static_cast<std::size_t>(firstVertex) * sizeof(Vertex);
    _gl.VertexAttribPointer(GlProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                            bufferOffset(at + offsetof(Vertex, x)));
    _gl.VertexAttribPointer(GlProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                            bufferOffset(at + offsetof(Vertex, u)));
    _gl.VertexAttribPointer(GlProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            bufferOffset(at + offsetof(Vertex, color)));
}

void GlRenderer::bindElements(GLuint buffer) {
    if (_boundElements != buffer) {
        _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        _boundElements = buffer;
    }
}

void GlRenderer::flush() {
    if (_batches.empty()) {
        _vertices.clear();
        _indices.clear();
        return;
    }
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    streamInto(_gl, GL_ARRAY_BUFFER, _vertexCapacity, _vertices.data(),
               _vertices.size() * sizeof(Vertex));
    if (!_indices.empty()) {
        bindElements(_indexBuffer);
        streamInto(_gl, GL_ELEMENT_ARRAY_BUFFER, _indexCapacity, _indices.data(),
                   _indices.size() * sizeof(uint16_t));
    }

    GLuint boundTexture = 0;
    bool blendSet = false;
    bool blendEnabled = true;  // applyState() turned it on
    BlendMode blend = BlendMode::Normal;
    for (const Batch& batch : _batches) {
        if (batch.texture != boundTexture) {
            _gl.BindTexture(GL_TEXTURE_2D, batch.texture);
            boundTexture = batch.texture;
        }
        if (!blendSet || batch.blend != blend) {
            applyBlend(_gl, batch.blend, blendEnabled);
            blend = batch.blend;
            blendSet = true;
        }
        if (batch.quads && _nativeQuads) {
            bindVertices(0);
            _gl.DrawArrays(GL_QUADS_COMPAT, batch.firstVertex, batch.vertexCount);
            ++_submissions;
        } else if (batch.quads) {
            bindElements(_quadIndices);
            const int quadCount = batch.vertexCount / 4;
            for (int first = 0; first < quadCount; first += MAX_QUADS_PER_DRAW) {
                const int count = std::min(MAX_QUADS_PER_DRAW, quadCount - first);
                bindVertices(batch.firstVertex + first * 4);
                _gl.DrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
                ++_submissions;
            }
        } else {
            bindElements(_indexBuffer);
            bindVertices(batch.firstVertex);
            _gl.DrawElements(
                GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT,
                bufferOffset(static_cast<std::size_t>(batch.firstIndex) * sizeof(uint16_t)));
            ++_submissions;
        }
    }
    if (!blendEnabled) {
        // The next flush, and whoever shares the context, start from blending on.
        _gl.Enable(GL_BLEND);
    }
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

void GlRenderer::finish() {
    _gl.Finish();
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    int w = 0;
    int h = 0;
    _surface.getDrawableSize(w, h);
    if (w <= 0 || h <= 0) {
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    rgba.resize(row * static_cast<std::size_t>(h));
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    _gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (_gl.GetError() != GL_NO_ERROR) {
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
