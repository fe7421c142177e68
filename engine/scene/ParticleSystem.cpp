/*
 * Simulates particles on the CPU and draws them as one batch of triangles. A frame's update()
 * first turns elapsed time into births through emitParticle(), then ages and moves the live
 * particles, newborns included; draw() later turns them into vertices. Live particles fill the
 * front of particles_, from 0 to particleCount_ - 1, and both steps rely on that packing.
 * prepareStorage() must have made room before anything is emitted, so totalParticles_ stays within
 * allocatedParticles_.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Texture2D.h"

namespace engine {

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// Each new system draws from a different stream unless a test seeds it.
uint32_t nextSeed() {
    static uint32_t seed = 0x9E3779B9u;
    seed = seed * 1664525u + 1013904223u;
    return seed != 0 ? seed : 1u;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varied(const Color4F& base, const Color4F& variance, float r, float g, float b, float a) {
    return Color4F(clamp01(base.r + variance.r * r), clamp01(base.g + variance.g * g),
                   clamp01(base.b + variance.b * b), clamp01(base.a + variance.a * a));
}

// Rounds to the nearest byte after clamping, so 0.5 becomes 127.5 and then 128, and a colour that
// has drifted past 1 gives 255 instead of wrapping.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

ParticleSystem::ParticleSystem() : randomState_(nextSeed()) {}

ParticleSystem::~ParticleSystem() {
    safeRelease(texture_);
}

bool ParticleSystem::init() {
    return initWithTotalParticles(DEFAULT_TOTAL_PARTICLES);
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    // The range is tested before Node::init() runs, so a refused count leaves the node untouched.
    if (numberOfParticles < 1 || numberOfParticles > MAX_TOTAL_PARTICLES || !Node::init()) {
        return false;
    }
    prepareStorage(numberOfParticles);
    totalParticles_ = numberOfParticles;
    particleCount_ = 0;
    active_ = true;
    duration_ = DURATION_INFINITY;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    scheduleUpdate();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Removal with clean-up unschedules the update; a system added again must run again.
    if (!isUpdateScheduled()) {
        scheduleUpdate();
    }
}

// Grows the three arrays together and keeps them when fewer are asked for. Live particles survive
// a resize. The index pattern depends just on the slot number, so it is written here once and
// draw() reuses it each frame.
void ParticleSystem::prepareStorage(int numberOfParticles) {
    if (numberOfParticles <= allocatedParticles_) {
        return;
    }
    const auto count = static_cast<size_t>(numberOfParticles);
    particles_.resize(count);
    vertices_.resize(count * 4);
    indices_.resize(count * 6);
    // Two triangles per quad, corners 0 1 2 3 = bottom-left, bottom-right,
    // top-left, top-right.
    for (size_t i = 0; i < count; ++i) {
        // The cast cannot overflow within MAX_TOTAL_PARTICLES: the last slot, 16383, has base
        // 65532 and last corner 65535. Slot 1 gets the indices 4 5 6 and 7 6 5.
        const auto base = static_cast<uint16_t>(i * 4);
        uint16_t* quad = &indices_[i * 6];
        quad[0] = base;
        quad[1] = static_cast<uint16_t>(base + 1);
        quad[2] = static_cast<uint16_t>(base + 2);
        quad[3] = static_cast<uint16_t>(base + 3);
        quad[4] = static_cast<uint16_t>(base + 2);
        quad[5] = static_cast<uint16_t>(base + 1);
    }
    allocatedParticles_ = numberOfParticles;
}

bool ParticleSystem::setTotalParticles(int numberOfParticles) {
    if (numberOfParticles < 1 || numberOfParticles > MAX_TOTAL_PARTICLES) {
        return false;
    }
    // Storage grows before the total does, so update() cannot be allowed more particles than the
    // arrays hold.
    prepareStorage(numberOfParticles);
    totalParticles_ = numberOfParticles;
    particleCount_ = std::min(particleCount_, totalParticles_);
    return true;
}

void ParticleSystem::setEmissionRate(float particlesPerSecond) {
    // An infinite rate would make emitCounter_ infinite, and update() converts that counter to
    // int.
    emissionRate_ = std::isfinite(particlesPerSecond) ? std::max(0.0f, particlesPerSecond) : 0.0f;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    safeAssign(texture_, texture);
}

Texture2D* ParticleSystem::getBuiltInTexture() {
    // The initialiser runs once, so a null result is kept as well and creation is not tried again.
    static Texture2D* texture = [] {
        // White, with alpha falling off smoothly from the centre to a transparent rim.
        constexpr int SIZE = 32;
        std::vector<uint8_t> pixels(SIZE * SIZE * 4);
        // The centre is 15.5, between the two middle pixels. A corner pixel lies about 21.9 away,
        // which divided by 16 is 1.37, so its falloff clamps to 0.
        const float centre = (SIZE - 1) * 0.5f;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const float distance = std::hypot(x - centre, y - centre) / (SIZE * 0.5f);
                const float falloff = std::clamp(1.0f - distance, 0.0f, 1.0f);
                const float alpha = falloff * falloff * (3.0f - 2.0f * falloff);  // smoothstep
                uint8_t* p = &pixels[static_cast<size_t>((y * SIZE + x) * 4)];
                // Colour stays white even where alpha is 0, so alpha alone shapes the dot.
                p[0] = p[1] = p[2] = 255;
                p[3] = toByte(alpha);
            }
        }
        Texture2D* made = Texture2D::createWithData(pixels.data(), SIZE, SIZE);
        if (made != nullptr) {
            made->retain();
        }
        return made;
    }();
    return texture;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particleCount_ = 0;
    // Forgets the old path, so the first births after a reset start at the source and not along
    // the way from where it was before.
    emittedLastUpdate_ = false;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Drops the fraction of a particle still owed. update() keeps moving the live particles, since
    // that part does not depend on active_.
    emitCounter_ = 0.0f;
}

float ParticleSystem::random11() {
    // xorshift32: small, fast and repeatable from a seed.
    uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    // The largest state, 4294967295, divided by 2147483647.5 is 2, which gives the upper end 1.
    return static_cast<float>(x) / 2147483647.5f - 1.0f;
}

// Fills the first free slot; the caller must make sure there is one. The settings are read here,
// so changing a start or end value later affects new particles and not live ones.
void ParticleSystem::emitParticle(const AffineTransform& nodeToWorld, float worldScale,
                                  const Vec2& source) {
    Particle& p = particles_[static_cast<size_t>(particleCount_)];

    p.timeToLive = life_ + lifeVar_ * random11();
    // Written as a negated test so that NaN is refused too. The slot is not yet counted at this
    // point, so the next birth simply overwrites it, and the division by the life below cannot be
    // by 0.
    if (!(p.timeToLive > 0.0f)) {
        return;  // a particle without life is never seen
    }
    ++particleCount_;

    const Vec2 local(source.x + posVar_.x * random11(), source.y + posVar_.y * random11());
    p.position = nodeToWorld.apply(local);
    p.origin = p.position;

    const float angle = (angle_ + angleVar_ * random11()) * DEG_TO_RAD;
    const float speed = speed_ + speedVar_ * random11();
    p.velocity = nodeToWorld.applyToVector(Vec2(std::cos(angle), std::sin(angle)) * speed);
    // A plain number has no direction to transform, so it is multiplied by the node's mean scale,
    // as the sizes below are.
    p.radialAccel = (radialAccel_ + radialAccelVar_ * random11()) * worldScale;

    // Separate declarations fix the order of the draws, which keeps a seeded run repeatable.
    const float r1 = random11(), g1 = random11(), b1 = random11(), a1 = random11();
    const float r2 = random11(), g2 = random11(), b2 = random11(), a2 = random11();
    const Color4F start = varied(startColor_, startColorVar_, r1, g1, b1, a1);
    const Color4F end = varied(endColor_, endColorVar_, r2, g2, b2, a2);
    const float inverseLife = 1.0f / p.timeToLive;
    p.color = start;
    // Rates per second that reach the end colour when life runs out: alpha going from 1 to 0 over
    // 2 seconds changes by -0.5 per second.
    p.deltaColor = Color4F((end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                           (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife);

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random11()) * worldScale;
    p.size = startSize;
    // The marker is tested before any variance is added, so the particle keeps its own varied
    // start size and endSizeVar_ is ignored.
    if (endSize_ == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random11()) * worldScale;
        p.deltaSize = (endSize - startSize) * inverseLife;
    }

    const float startSpin = startSpin_ + startSpinVar_ * random11();
    const float endSpin = endSpin_ + endSpinVar_ * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;
}

void ParticleSystem::update(float dt) {
    // Refuses zero and negative steps, and NaN as well, which a plain dt <= 0 test would let
    // through.
    if (!(dt > 0.0f)) {
        return;
    }
    const AffineTransform nodeToWorld = getNodeToWorldTransform();
    // Square root of the area scale: a node stretched 2 by 8 has determinant 16 and a world scale
    // of 4. The absolute value lets a mirrored node, whose determinant is negative, work too.
    const float worldScale = std::sqrt(std::fabs(nodeToWorld.determinant()));

    const bool emitting = active_ && emissionRate_ > 0.0f;
    if (emitting) {
        // Nothing is owed for time spent full, so the counter does not pile up.
        if (particleCount_ < totalParticles_) {
            emitCounter_ += dt * emissionRate_;
        }
        const Vec2 from = emittedLastUpdate_ ? lastEmissionSource_ : sourcePosition_;
        // The expected number of births, used to space them out. The lower bound of 1 keeps the
        // division below from being by 0.
        const int births =
            std::max(1, std::min(static_cast<int>(emitCounter_), totalParticles_ - particleCount_));
        int born = 0;
        while (particleCount_ < totalParticles_ && emitCounter_ >= 1.0f) {
            ++born;
            // With 4.2 particles owed and enough room, births fall at 0.25, 0.5, 0.75 and 1 of the
            // way. Lifeless particles use up the counter without filling a slot, so born can
            // exceed births; the cap then holds them at the source.
            const float along = std::min(1.0f, static_cast<float>(born) / births);
            emitParticle(nodeToWorld, worldScale, from + (sourcePosition_ - from) * along);
            emitCounter_ -= 1.0f;
        }
        if (particleCount_ >= totalParticles_) {
            emitCounter_ = std::min(emitCounter_, 1.0f);  // no burst once room frees up
        }
    }
    lastEmissionSource_ = sourcePosition_;
    emittedLastUpdate_ = emitting;
    if (active_) {
        // Checked after emission, so the update that crosses the duration still emits for its
        // whole dt. With duration 1 and steps of 0.4, the third update emits and then stops the
        // system.
        elapsed_ += dt;
        // Without the first test the endless value -1 would count as already exceeded.
        if (duration_ != DURATION_INFINITY && elapsed_ >= duration_) {
            stopSystem();
        }
    }

    // Recomputed each update, so a changed gravity setting reaches live particles too.
    const Vec2 gravity = nodeToWorld.applyToVector(gravity_);
    int i = 0;
    while (i < particleCount_) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Order does not matter: the last live particle takes the dead one's
            // slot.
            p = particles_[static_cast<size_t>(particleCount_ - 1)];
            --particleCount_;
            // i stays put, because the particle just moved into this slot came from the tail and
            // has not been advanced in this update.
            continue;
        }
        Vec2 accel = gravity;
        if (p.radialAccel != 0.0f) {
            accel += (p.position - p.origin).getNormalized() * p.radialAccel;
        }
        // Velocity changes before position, so the step uses the new speed: from rest, with an
        // acceleration of 100 and dt 0.1, speed becomes 10 and the particle moves 1.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        // Rounding can carry a shrinking size just below 0, which would turn the square inside
        // out.
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& /*nodeToWorld*/) {
    // Particles already live in world space, whatever the node's transform is
    // now.
    if (particleCount_ == 0) {
        return;
    }
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (int i = 0; i < particleCount_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        // Particle colours run from 0 to 1 and the tint from 0 to 255, hence the division;
        // toByte() scales the product back up.
        const Color4B color(toByte(p.color.r * tint.r / 255.0f),
                            toByte(p.color.g * tint.g / 255.0f),
                            toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity));
        const float half = p.size * 0.5f;
        // Clockwise rotation as drawn: x' = x cos + y sin, y' = -x sin + y cos.
        const float radians = p.rotation * DEG_TO_RAD;
        // Half the width is folded into the sine and cosine. At rotation 0 the corners are simply
        // half a width from the centre; at 90, c is 0 and s is half, so the bottom-left corner
        // lands at the top left, a clockwise turn.
        const float c = std::cos(radians) * half;
        const float s = std::sin(radians) * half;
        // Half-extent vectors of the rotated square: right (c, -s), up (s, c).
        Vertex* v = &vertices_[static_cast<size_t>(i) * 4];
        const float px = p.position.x, py = p.position.y;
        v[0] = Vertex{px - c - s, py + s - c, 0.0f, 1.0f, color};  // bottom-left
        v[1] = Vertex{px + c - s, py - s - c, 1.0f, 1.0f, color};  // bottom-right
        v[2] = Vertex{px - c + s, py + s + c, 0.0f, 0.0f, color};  // top-left
        v[3] = Vertex{px + c + s, py - s + c, 1.0f, 0.0f, color};  // top-right
    }
    // One call covers the live particles: 3 of them pass 12 vertices and 18 indices from the front
    // of the arrays.
    renderer.drawTriangles(texture_, getBlendMode(), vertices_.data(), particleCount_ * 4,
                           indices_.data(), particleCount_ * 6);
}

}  // namespace engine
