#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer that draws nothing and counts what it is given; with recording on it also keeps
// every draw of the current frame (storage reused between frames) so tests can inspect them.
class NullRenderer : public Renderer {
public:
    struct DrawCall {
        const Texture2D* texture = nullptr;
        BlendMode blendMode = BlendMode::Normal;
        int firstVertex = 0;  // into getRecordedVertices()
        int vertexCount = 0;
        int firstIndex = 0;  // into getRecordedIndices(); indices are relative to firstVertex
        int indexCount = 0;
    };

    void beginFrame(const Color4F& clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, BlendMode blendMode, const Vertex* vertices,
                       int vertexCount, const uint16_t* indices, int indexCount) override;

    void setRecording(bool recording) { recording_ = recording; }
    bool isRecording() const { return recording_; }

    // Counts of the current (or last finished) frame.
    int getDrawCallCount() const { return drawCalls_; }
    int getVertexCount() const { return vertices_; }
    int getIndexCount() const { return indices_; }
    // Totals since construction or resetCounters().
    uint64_t getFrameCount() const { return frames_; }
    uint64_t getTotalDrawCalls() const { return totalDrawCalls_; }
    bool isInFrame() const { return inFrame_; }
    const Color4F& getLastClearColor() const { return clearColor_; }
    // Draws received outside beginFrame/endFrame (a fault in the caller).
    int getDrawsOutsideFrame() const { return drawsOutsideFrame_; }
    void resetCounters();

    const std::vector<DrawCall>& getRecordedDrawCalls() const { return calls_; }
    const std::vector<Vertex>& getRecordedVertices() const { return recordedVertices_; }
    const std::vector<uint16_t>& getRecordedIndices() const { return recordedIndices_; }

private:
    bool recording_ = false;
    bool inFrame_ = false;
    int drawCalls_ = 0;
    int vertices_ = 0;
    int indices_ = 0;
    int drawsOutsideFrame_ = 0;
    uint64_t frames_ = 0;
    uint64_t totalDrawCalls_ = 0;
    Color4F clearColor_ = Color4F::BLACK;
    std::vector<DrawCall> calls_;
    std::vector<Vertex> recordedVertices_;
    std::vector<uint16_t> recordedIndices_;
};

}  // namespace engine
