#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/base/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A ribbon that follows the node's position and fades out behind it. Each frame
// the node's current world position is sampled; a new point is kept when it
// lies at least the minimum segment length from the last kept one, and every
// point fades to transparent over the fade time, then drops off the tail. The
// ribbon is the stroke width wide, tinted with the node's colour and opacity,
// the texture's width stretched along its length and its height across it.
//
// Points live in world space, so the ribbon stays where it was drawn while the
// node moves on. Point and vertex storage is made at creation; updating and
// drawing allocate nothing. When more points are kept than fit (very small
// frame times), the oldest ones go first.
class MotionStreak : public Node {
public:
    // fade: seconds a point takes to vanish (> 0); minSeg: minimum distance
    // between kept points
    // (>= 0); stroke: ribbon width (> 0). The texture is loaded through the
    // texture cache; an empty name means no texture (a plain coloured ribbon), a
    // missing file refuses creation.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFileName);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture);
    ~MotionStreak() override;

    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                      const std::string& textureFileName);
    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                      Texture2D* texture);

    // Forgets every point: the ribbon starts again at the node's next position.
    void reset();
    // Ends the current ribbon without forgetting it: its points fade out where they are, and the
    // next sample starts a new ribbon that is not joined to them (a new stroke elsewhere draws
    // no band across the gap).
    void breakRibbon() { breakPending_ = true; }
    // Whether the kept point at `index` is joined to the one before it.
    bool isPointJoined(int index) const { return points_[slot(index)].joined; }

    float getFadeTime() const { return fade_; }
    float getMinSeg() const { return minSeg_; }
    float getStroke() const { return stroke_; }
    void setStroke(float stroke) { stroke_ = stroke > 0.0f ? stroke : stroke_; }
    void setTexture(Texture2D* texture);  // retained; null for none
    Texture2D* getTexture() const { return texture_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    // Kept points, oldest first; each with its remaining life in seconds.
    int getNumberOfPoints() const { return count_; }
    Vec2 getPoint(int index) const { return points_[slot(index)].position; }
    float getPointLife(int index) const { return points_[slot(index)].life; }
    int getMaxPoints() const { return static_cast<int>(points_.size()); }

    // Samples the node's position and fades the ribbon (scheduled every frame).
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;

protected:
    MotionStreak() = default;

private:
    struct Point {
        Vec2 position;  // world
        float life = 0.0f;
        bool joined = false;  // drawn as one band with the point before it
    };

    size_t slot(int index) const {
        return (static_cast<size_t>(first_) + static_cast<size_t>(index)) % points_.size();
    }
    Vec2 worldPosition() const;
    void appendPoint(const Vec2& position, bool joined);

    float fade_ = 1.0f;
    float minSeg_ = 0.0f;
    float stroke_ = 1.0f;
    Texture2D* texture_ = nullptr;
    BlendMode blendMode_ = BlendMode::Normal;

    std::vector<Point> points_;  // ring buffer
    int first_ = 0;
    int count_ = 0;
    Vec2 head_;  // the latest sample, drawn as the ribbon's tip even when not kept
    bool hasHead_ = false;
    bool breakPending_ = false;
    std::vector<Vertex> vertices_;   // two per point, plus the head
    std::vector<uint16_t> indices_;  // six per drawn segment, written by draw()
};

}  // namespace engine
