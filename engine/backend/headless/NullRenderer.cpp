/*
 * Counts the draws, vertices and indices handed over in each frame and, while recording is on,
 * copies their data into flat arrays. Starting a frame clears the per-frame counts and records, so
 * they stay readable after the frame has ended.
 */
#include "engine/backend/headless/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const Color4F& clearColor) {
    inFrame_ = true;
    clearColor_ = clearColor;
    drawCalls_ = 0;
    vertices_ = 0;
    indices_ = 0;
    calls_.clear();
    recordedVertices_.clear();
    recordedIndices_.clear();
}

void NullRenderer::endFrame() {
    inFrame_ = false;
    ++frames_;
}

void NullRenderer::drawTriangles(const Texture2D* texture, BlendMode blendMode,
                                 const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                 int indexCount) {
    if (!inFrame_) {
        ++drawsOutsideFrame_;
    }
    ++drawCalls_;
    ++totalDrawCalls_;
    vertices_ += vertexCount;
    indices_ += indexCount;
    // Counting comes first, so a draw with a null array is counted but leaves no record.
    if (!recording_ || vertices == nullptr || indices == nullptr) {
        return;
    }
    DrawCall call;
    call.texture = texture;
    call.blendMode = blendMode;
    call.firstVertex = static_cast<int>(recordedVertices_.size());
    call.vertexCount = vertexCount;
    call.firstIndex = static_cast<int>(recordedIndices_.size());
    call.indexCount = indexCount;
    calls_.push_back(call);
    recordedVertices_.insert(recordedVertices_.end(), vertices, vertices + vertexCount);
    recordedIndices_.insert(recordedIndices_.end(), indices, indices + indexCount);
}

// Recorded draws and the in-frame flag are kept, so a reset in mid-frame does not turn later draws
// into stray ones.
void NullRenderer::resetCounters() {
    drawCalls_ = 0;
    vertices_ = 0;
    indices_ = 0;
    frames_ = 0;
    totalDrawCalls_ = 0;
    drawsOutsideFrame_ = 0;
}

}  // namespace engine
