#pragma once

#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "support/EngineFixture.h"

#include "framework/assets/SpriteAnimationCollection.h"

namespace morvek_test {

// A running engine (480 × 320 design points) whose frame cache holds a small picture for every
// gib, heart, bucket and blood-splat file name, each of its own size, and an animation registry
// with hand-made "Explosion" (4 frames, 0.4 s) and "Fizzle" (3 frames, 0.3 s) animations. The
// game's random generator is seeded the same way for every test.
class CarnageFixture : public EngineFixture {
protected:
    static constexpr float EXPLOSION_DURATION = 0.4f;
    static constexpr float FIZZLE_DURATION = 0.3f;

    void SetUp() override;
    void TearDown() override;

    // The size registered for a picture name (zero for a name the fixture does not know).
    static engine::Size pictureSize(const std::string& name);

    // Steps the engine's actions (the animations) by n frames of dt seconds.
    void runActions(int n, float dt) const { runFrames(n, dt); }

    std::unique_ptr<SpriteAnimationCollection> animations_;
};

}  // namespace morvek_test
