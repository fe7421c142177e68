#pragma once

#include <cstdint>

#include "engine/base/Color4B.h"
#include "engine/base/Color4F.h"

namespace engine {

class Texture2D;

// One corner of a triangle as the scene emits it.
struct Vertex {
    float x = 0.0f, y = 0.0f;  // world position, design points (origin bottom-left)
    float u = 0.0f,
          v = 0.0f;  // texture coordinates, normalised 0..1 (v = 0 is the image's top row)
    Color4B color;   // multiplies the texel; straight alpha
};

// Straight (non-premultiplied) alpha throughout.
enum class BlendMode {
    Normal,    // src·α + dst·(1 − α)
    Additive,  // src·α + dst
    Opaque,    // src: no blending. What Normal gives where every texel and vertex has α = 1, at
               // a fraction of the cost; see opaqueWhereItMatches().
};

// The mode a node asks for, made Opaque where that changes no pixel: normal blending of a quad
// whose colour is fully opaque over a texture with no transparency (null: untextured white).
BlendMode opaqueWhereItMatches(BlendMode requested, const Texture2D* texture, uint8_t opacity);

// The drawing interface the scene visits into. Back ends batch consecutive draws that share a
// texture and blend mode. Every pointer passed to a draw is only read during the call.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame, clearing the target to `clearColor`.
    virtual void beginFrame(const Color4F& clearColor) = 0;
    // Ends the frame: flushes pending batches and presents.
    virtual void endFrame() = 0;

    // Draws indexed triangles. texture: null = untextured white. indexCount is a multiple of 3;
    // every index is below vertexCount.
    virtual void drawTriangles(const Texture2D* texture, BlendMode blendMode,
                               const Vertex* vertices, int vertexCount, const uint16_t* indices,
                               int indexCount) = 0;
};

}  // namespace engine
