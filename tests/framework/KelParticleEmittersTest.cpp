// Emission pausing of the two pausable emitters: the configured rate survives a pause, changes
// made while paused take effect on resume, and every caller (also through a pointer to the
// engine's particle system) reaches the same rate.
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "framework/core/KelUtilities.h"
#include "framework/scene/KelParticleFire.h"
#include "framework/scene/KelParticleSystemQuad.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

// The step given to runFrames(). One second comes to 60 of these.
constexpr float FRAME = 1.0f / 60.0f;

// Both emitters share the pausing contract; each test runs over both.
template <class Emitter>
class EmissionPausing : public morvek_test::EngineFixture {
protected:
    EmissionPausing() : EngineFixture(engine::Size(1024.0f, 768.0f)) {}
    void SetUp() override {
        EngineFixture::SetUp();
        emitter_ = Emitter::create();
        ASSERT_NE(emitter_, nullptr);
        emitter_->setLife(10.0f);  // nothing dies during a test
        emitter_->setLifeVar(0.0f);
        // The baseline rate that the tests expect to find again after a pause.
        emitter_->setEmissionRate(25.0f);
        scene()->addChild(emitter_);
    }
    // Particles emitted over `seconds` of frames.
    int emittedOver(float seconds) {
        // The difference of two particle counts equals the number emitted only because no particle
        // dies in between, which the long life set above ensures.
        const int before = emitter_->getParticleCount();
        // Adding 0.5 rounds to the nearest frame count. Without it a quotient a hair under 60
        // would be cut to 59.
        runFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME);
        return emitter_->getParticleCount() - before;
    }
    Emitter* emitter_ = nullptr;
};

using Emitters = ::testing::Types<KelParticleSystemQuad, KelParticleFire>;
// Runs each test below once for each emitter type. Their bodies must write this-> because the
// fixture is a dependent base class.
TYPED_TEST_SUITE(EmissionPausing, Emitters);

TYPED_TEST(EmissionPausing, PauseSilencesAndResumeRestoresTheRateSetMeanwhile) {
    auto* emitter = this->emitter_;
    emitter->pauseEmission();
    EXPECT_TRUE(emitter->isEmissionPaused());
    // While paused the visible rate is 0 and the configured 25 waits in the stored rate.
    EXPECT_EQ(emitter->getEmissionRate(), 0.0f);
    EXPECT_EQ(emitter->getStoredEmissionRate(), 25.0f);

    // Goes to the stored rate: the emitter must stay silent now and start with 40 later.
    emitter->setEmissionRate(40.0f);
    EXPECT_EQ(emitter->getEmissionRate(), 0.0f);
    EXPECT_EQ(this->emittedOver(1.0f), 0);

    emitter->resumeEmission();
    EXPECT_FALSE(emitter->isEmissionPaused());
    EXPECT_EQ(emitter->getEmissionRate(), 40.0f);
    // Resuming moves the kept rate back and empties the store.
    EXPECT_EQ(emitter->getStoredEmissionRate(), 0.0f);
    // 60 frames of 1/60 s at 40 per second. The tolerance of 1 allows for rounding in the summed
    // time.
    EXPECT_NEAR(this->emittedOver(1.0f), 40, 1);
}

TYPED_TEST(EmissionPausing, RepeatedCallsChangeNothing) {
    auto* emitter = this->emitter_;
    emitter->setEmissionPaused(true);
    emitter->setEmissionPaused(true);  // must not store the silenced rate 0
    emitter->setEmissionPaused(false);
    EXPECT_EQ(emitter->getEmissionRate(), 25.0f);
    // Resuming an emitter that is not paused must not copy the empty store over the working rate.
    emitter->setEmissionPaused(false);
    EXPECT_EQ(emitter->getEmissionRate(), 25.0f);

    EXPECT_TRUE(emitter->toggleEmissionPaused());
    EXPECT_FALSE(emitter->toggleEmissionPaused());
    EXPECT_EQ(emitter->getEmissionRate(), 25.0f);
}

TYPED_TEST(EmissionPausing, TheEnginesSetterReachesTheKeptRate) {
    auto* emitter = this->emitter_;
    ParticleSystem* asEngineSystem = emitter;
    emitter->pauseEmission();
    // The call through the base pointer has to reach the emitter's own setter. If it set the
    // engine's rate directly, emission would start in the middle of the pause.
    asEngineSystem->setEmissionRate(60.0f);
    EXPECT_EQ(emitter->getEmissionRate(), 0.0f);
    EXPECT_EQ(this->emittedOver(0.5f), 0);
    emitter->resumeEmission();
    EXPECT_EQ(emitter->getEmissionRate(), 60.0f);
}

TYPED_TEST(EmissionPausing, LiveParticlesOutliveAPauseAndARestartKeepsIt) {
    auto* emitter = this->emitter_;
    const int emitted = this->emittedOver(1.0f);
    // About 25 are expected in one second; the lower bound just ensures there is something to
    // outlive the pause.
    ASSERT_GT(emitted, 20);
    emitter->pauseEmission();
    EXPECT_EQ(this->emittedOver(1.0f), 0);
    EXPECT_EQ(emitter->getParticleCount(), emitted);  // still alive, still drawn

    // A restart removes the particles but leaves the pause and the stored rate alone.
    emitter->resetSystem();
    EXPECT_EQ(emitter->getParticleCount(), 0);
    EXPECT_TRUE(emitter->isEmissionPaused());
    EXPECT_EQ(emitter->getStoredEmissionRate(), 25.0f);
    EXPECT_EQ(this->emittedOver(0.5f), 0);
}

TYPED_TEST(EmissionPausing, NegativeOrNonFiniteRatesKeptWhilePausedBecomeZero) {
    auto* emitter = this->emitter_;
    emitter->pauseEmission();
    // The bad value replaces the stored 25 with 0 rather than being ignored, so resuming later
    // brings back 0.
    emitter->setEmissionRate(-5.0f);
    EXPECT_EQ(emitter->getStoredEmissionRate(), 0.0f);
    emitter->setEmissionRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(emitter->getStoredEmissionRate(), 0.0f);
    emitter->resumeEmission();
    EXPECT_EQ(emitter->getEmissionRate(), 0.0f);
}

// Uses a smaller window than the tests above, so that scaled lengths differ clearly from their
// design values.
class BladeFire : public morvek_test::EngineFixture {
protected:
    BladeFire() : EngineFixture(engine::Size(480.0f, 320.0f)) {}
};

TEST_F(BladeFire, IsTheFirePresetRetunedToTheScreen) {
    KelParticleFire* fire = KelParticleFire::create();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTotalParticles(), 250);
    // The rate, the times and the particle limit are not scaled with the window, unlike the
    // lengths below.
    EXPECT_EQ(fire->getEmissionRate(), 320.0f);
    EXPECT_EQ(fire->getLife(), 0.4f);
    EXPECT_EQ(fire->getLifeVar(), 0.1f);
    // A 320-point high window: design lengths shrink to 320/768 of their value.
    EXPECT_NEAR(fire->getStartSize(), 25.0f * 320.0f / 768.0f, 0.01f);
    // 5 × 320 / 768 is about 2.08. In the same way a speed of 60 becomes 25, and a speed variance
    // of 20 about 8.33.
    EXPECT_NEAR(fire->getStartSizeVar(), 5.0f * 320.0f / 768.0f, 0.01f);
    EXPECT_NEAR(fire->getPosVar().x, 8.0f * 320.0f / 768.0f, 0.01f);
    EXPECT_NEAR(fire->getSpeed(), 60.0f * 320.0f / 768.0f, 0.01f);
    EXPECT_NEAR(fire->getSpeedVar(), 20.0f * 320.0f / 768.0f, 0.01f);
    // The preset's look stays.
    EXPECT_TRUE(fire->isBlendAdditive());
    EXPECT_EQ(fire->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_EQ(fire->getAngle(), 90.0f);
    EXPECT_EQ(fire->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_NE(fire->getTexture(), nullptr);
}

TEST_F(BladeFire, CreatedPausedAndResumedEmitsItsFullRate) {
    KelParticleFire* fire = KelParticleFire::create();
    ASSERT_NE(fire, nullptr);
    scene()->addChild(fire);
    // Pausing comes before the first frame, so not a single particle may appear.
    fire->pauseEmission();
    runFrames(30, FRAME);
    EXPECT_EQ(fire->getParticleCount(), 0);
    fire->resumeEmission();
    runFrames(15, FRAME);  // 0.25 s, shorter than any particle's life (0.3 s at least)
    // 0.25 s at 320 per second gives 80, well below the limit of 250 particles, so the limit does
    // not distort the count.
    EXPECT_NEAR(fire->getParticleCount(), 80, 1);
}

}  // namespace
