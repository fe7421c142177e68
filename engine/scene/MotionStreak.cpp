/*
 * Turns the node's movement into a strip of textured quads. Each update() ages the points in a
 * ring buffer, drops the expired ones from its old end and samples the world position; draw() then
 * builds two vertices per point and one quad per joined pair, adding the latest sample as a loose
 * head. initWithFade() has to succeed before either runs, since it sizes the buffers and slot()
 * divides by the number of points.
 */
#include "engine/scene/MotionStreak.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"

namespace engine {

namespace {

// Room for a point every frame at 120 frames per second over the fade time.
constexpr float SAMPLES_PER_SECOND = 120.0f;
// A fade of 0.001 s gives ceil(0.12) + 2 = 3 points, which is raised to 4.
constexpr int MIN_POINTS = 4;
constexpr int MAX_POINTS = 4096;  // two vertices each must stay within 16-bit indices

}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFileName) {
    auto* streak = new (std::nothrow) MotionStreak();
    if (streak == nullptr) {
        return nullptr;
    }
    if (!streak->initWithFade(fade, minSeg, stroke, color, textureFileName)) {
        // The new object holds one reference of its own, so this release destroys it.
        streak->release();
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new (std::nothrow) MotionStreak();
    if (streak == nullptr) {
        return nullptr;
    }
    if (!streak->initWithFade(fade, minSeg, stroke, color, texture)) {
        streak->release();
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

MotionStreak::~MotionStreak() {
    safeRelease(texture_);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFileName) {
    Texture2D* texture = nullptr;
    if (!textureFileName.empty()) {
        texture = TextureCache::getInstance()->addImage(textureFileName);
        if (texture == nullptr) {
            return false;
        }
    }
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture) {
    // The negated comparisons also reject NaN, for which every ordered comparison is false.
    // Node::init() comes last, so refused arguments leave the node untouched.
    if (!(fade > 0.0f) || !(minSeg >= 0.0f) || !(stroke > 0.0f) || !std::isfinite(fade) ||
        !std::isfinite(minSeg) || !std::isfinite(stroke) || !Node::init()) {
        return false;
    }
    fade_ = fade;
    minSeg_ = minSeg;
    stroke_ = stroke;
    setColor(color);
    setTexture(texture);

    // A fade of 0.5 s gives 60 + 2 = 62 points; 60 s would ask for 7202 and gets 4096.
    const int maxPoints = std::clamp(static_cast<int>(std::ceil(fade * SAMPLES_PER_SECOND)) + 2,
                                     MIN_POINTS, MAX_POINTS);
    points_.assign(static_cast<size_t>(maxPoints), Point{});
    // One extra point for the head.
    vertices_.assign(static_cast<size_t>(maxPoints + 1) * 2, Vertex{});
    // With the head there are at most maxPoints + 1 points, hence maxPoints segments of six
    // indices.
    indices_.assign(static_cast<size_t>(maxPoints) * 6, 0);
    reset();
    scheduleUpdate();
    return true;
}

void MotionStreak::onEnter() {
    // Goes first so that running_ is set by the time scheduleUpdate() decides whether to start
    // paused.
    Node::onEnter();
    // Removal with clean-up unschedules the update; a streak added again must follow again.
    if (!isUpdateScheduled()) {
        scheduleUpdate();
    }
}

void MotionStreak::reset() {
    // Only the counters are cleared; the old points stay in storage until appendPoint() overwrites
    // them.
    first_ = 0;
    count_ = 0;
    hasHead_ = false;
    breakPending_ = false;
}

void MotionStreak::setTexture(Texture2D* texture) {
    safeAssign(texture_, texture);
}

Vec2 MotionStreak::worldPosition() const {
    // The node's own rotation and scale play no part: the ribbon follows position_, carried
    // through the parent chain.
    return parent_ != nullptr ? parent_->getNodeToWorldTransform().apply(position_) : position_;
}

void MotionStreak::appendPoint(const Vec2& position, bool joined) {
    const int capacity = getMaxPoints();
    if (count_ == capacity) {
        // With capacity 4 and first_ 0, first_ becomes 1 and count_ 3, so slot(3) is the slot just
        // given up, 0.
        first_ = (first_ + 1) % capacity;  // drop the oldest
        --count_;
    }
    Point& point = points_[slot(count_)];
    point.position = position;
    point.life = fade_;
    point.joined = joined && count_ > 0;
    ++count_;
}

void MotionStreak::update(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    for (int i = 0; i < count_; ++i) {
        points_[slot(i)].life -= dt;
    }
    // Points start with the same life and age together, so the oldest expire first and checking
    // the front is enough.
    while (count_ > 0 && points_[slot(0)].life <= 0.0f) {
        first_ = (first_ + 1) % getMaxPoints();
        --count_;
    }
    const Vec2 position = worldPosition();
    // The empty test must come first, as slot(count_ - 1) has no valid index without points. A
    // pending break forces a point whatever the distance.
    if (count_ == 0 || breakPending_ ||
        position.distance(points_[slot(count_ - 1)].position) >= minSeg_) {
        appendPoint(position, !breakPending_);
        breakPending_ = false;
    }
    head_ = position;
    hasHead_ = true;
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& /*nodeToWorld*/) {
    // Points are in world space already: the ribbon stays where it was drawn.
    const bool drawHead = hasHead_ && count_ > 0 && head_ != points_[slot(count_ - 1)].position;
    const int n = count_ + (drawHead ? 1 : 0);
    if (n < 2) {
        return;
    }
    auto pointAt = [&](int i) { return i < count_ ? points_[slot(i)].position : head_; };
    auto lifeAt = [&](int i) { return i < count_ ? points_[slot(i)].life / fade_ : 1.0f; };
    // The head always continues the newest point's ribbon.
    auto joinedAt = [&](int i) { return i >= count_ || points_[slot(i)].joined; };

    const Color3B& tint = getDisplayedColor();
    const float opacity = static_cast<float>(getDisplayedOpacity());
    const float half = stroke_ * 0.5f;
    // Carried from point to point: where the tangent is zero, the previous point's normal is used
    // again.
    Vec2 normal(0.0f, 1.0f);
    int segments = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = pointAt(i);
        // The ribbon's edge runs perpendicular to the path through the neighbouring points of
        // the same ribbon.
        const int before = i > 0 && joinedAt(i) ? i - 1 : i;
        // A middle point takes its direction from both neighbours, while the ends of a ribbon use
        // the one neighbour they are joined to.
        const int after = i + 1 < n && joinedAt(i + 1) ? i + 1 : i;
        const Vec2 tangent = pointAt(after) - pointAt(before);
        if (!tangent.isZero()) {
            const Vec2 t = tangent.getNormalized();
            normal = Vec2(-t.y, t.x);
        }
        // Half the life left at opacity 255 gives 127.5, rounded to 128. The clamp keeps the
        // result within a byte.
        const float alpha = std::clamp(lifeAt(i), 0.0f, 1.0f) * opacity;
        const Color4B color(tint.r, tint.g, tint.b, static_cast<uint8_t>(std::lround(alpha)));
        // Spreads the texture by point index, not by distance; n is at least 2 here, so the
        // divisor is not zero.
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vec2 left = p + normal * half;
        const Vec2 right = p - normal * half;
        // The texture's width runs along the ribbon and its height across it, as streak
        // pictures are drawn (a long band with soft top and bottom edges).
        vertices_[static_cast<size_t>(i) * 2] = Vertex{left.x, left.y, along, 0.0f, color};
        vertices_[static_cast<size_t>(i) * 2 + 1] = Vertex{right.x, right.y, along, 1.0f, color};
        if (i > 0 && joinedAt(i)) {
            // Each point owns two vertices: for i = 3, v is 4, and the quad joins vertices 4 and 5
            // of point 2 to 6 and 7 of point 3.
            const auto v = static_cast<uint16_t>((i - 1) * 2);
            uint16_t* quad = &indices_[static_cast<size_t>(segments) * 6];
            quad[0] = v;
            quad[1] = static_cast<uint16_t>(v + 1);
            quad[2] = static_cast<uint16_t>(v + 2);
            quad[3] = static_cast<uint16_t>(v + 2);
            quad[4] = static_cast<uint16_t>(v + 1);
            quad[5] = static_cast<uint16_t>(v + 3);
            ++segments;
        }
    }
    // Happens when the points present all belong to different ribbons.
    if (segments == 0) {
        return;
    }
    renderer.drawTriangles(texture_, blendMode_, vertices_.data(), n * 2, indices_.data(),
                           segments * 6);
}

}  // namespace engine
