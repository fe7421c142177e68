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

    void setRecording(bool recording) { _recording = recording; }
    bool isRecording() const { return _recording; }

    // Counts of the current (or last finished) frame.
    int getDrawCallCount() const { return _drawCalls; }
    int getVertexCount() const { return _vertices; }
    int getIndexCount() const { return _indices; }
    // Totals since construction or resetCounters().
    uint64_t getFrameCount() const { return _frames; }
    uint64_t getTotalDrawCalls() const { return _totalDrawCalls; }
    bool isInFrame() const { return _inFrame; }
    const Color4F& getLastClearColor() const { return _clearColor; }
    // Draws received outside beginFrame/endFrame (a fault in the caller).
    int getDrawsOutsideFrame() const { return _drawsOutsideFrame; }
    void resetCounters();

    const std::vector<DrawCall>& getRecordedDrawCalls() const { return _calls; }
    const std::vector<Vertex>& getRecordedVertices() const { return _recordedVertices; }
    const std::vector<uint16_t>& getRecordedIndices() const { return _recordedIndices; }

private:
    bool _recording = false;
    bool _inFrame = false;
    int _drawCalls = 0;
    int _vertices = 0;
    int _indices = 0;
    int _drawsOutsideFrame = 0;
    uint64_t _frames = 0;
    uint64_t _totalDrawCalls = 0;
    Color4F _clearColor = Color4F::BLACK;
    std::vector<DrawCall> _calls;
    std::vector<Vertex> _recordedVertices;
    std::vector<uint16_t> _recordedIndices;
};

}  // namespace engine
