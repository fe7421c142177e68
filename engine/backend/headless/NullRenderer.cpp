/*
 * Counts the draws of a frame and, when recording, copies their geometry into shared arrays.
 * Clearing happens in beginFrame(), not endFrame(), so a finished frame can still be inspected
 * until the next one starts.
 */
#include "engine/backend/headless/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const Color4F& clearColor) {
    _inFrame = true;
    _clearColor = clearColor;
    _drawCalls = 0;
    _vertices = 0;
    _indices = 0;
    _calls.clear();
    _recordedVertices.clear();
    _recordedIndices.clear();
}

void NullRenderer::endFrame() {
    _inFrame = false;
    ++_frames;
}

void NullRenderer::drawTriangles(const Texture2D* texture, BlendMode blendMode,
                                 const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                 int indexCount) {
    if (!_inFrame) {
        ++_drawsOutsideFrame;
    }
    ++_drawCalls;
    ++_totalDrawCalls;
    _vertices += vertexCount;
    _indices += indexCount;
    // Draws with null arrays are counted but leave no record.
    if (!_recording || vertices == nullptr || indices == nullptr) {
        return;
    }
    DrawCall call;
    call.texture = texture;
    call.blendMode = blendMode;
    // Offsets are taken before the arrays grow: after a draw of 4 vertices and 6 indices, the next
    // starts at 4 and 6.
    call.firstVertex = static_cast<int>(_recordedVertices.size());
    call.vertexCount = vertexCount;
    call.firstIndex = static_cast<int>(_recordedIndices.size());
    call.indexCount = indexCount;
    _calls.push_back(call);
    _recordedVertices.insert(_recordedVertices.end(), vertices, vertices + vertexCount);
    _recordedIndices.insert(_recordedIndices.end(), indices, indices + indexCount);
}

// Recorded draws, the recording switch and the in-frame flag are left alone.
void NullRenderer::resetCounters() {
    _drawCalls = 0;
    _vertices = 0;
    _indices = 0;
    _frames = 0;
    _totalDrawCalls = 0;
    _drawsOutsideFrame = 0;
}

}  // namespace engine
