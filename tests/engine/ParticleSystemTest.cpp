/*
 * Steps particle emitters through simulated frames and checks births, motion, ageing, the cap on
 * live particles, drawing and scheduling. Tests usually take an emitter from the fixture's
 * makeSystem, change a few settings, call update or run, then read particles back with
 * getParticle. The scheduling tests instead put the emitter in a scene and step the Director's
 * main loop. The fixture holds a reference to each emitter it makes until TearDown and resets the
 * Director before and after a test. Expected counts follow from emission rate times elapsed time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/ParticleFire.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Color4F;
using engine::ParticleFire;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Vec2;

// A rate of 60 gives one birth per frame of this length, and a rate of 300 gives five, which is
// why those rates recur in the tests.
constexpr float FRAME = 1.0f / 60.0f;

// Keeps the last submission so tests can look at the quads.
class CapturingRenderer : public engine::Renderer {
public:
    // Frame boundaries don't matter here, because the test calls draw directly and looks at the
    // submission alone.
    void beginFrame(const Color4F&) override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture2D* texture, engine::BlendMode blendMode,
                       const engine::Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override {
        ++draws;
        lastTexture = texture;
        lastBlend = blendMode;
        // Keeps the pointers, not a copy of the data, so the vertices and indices must be read
        // while the submitter's buffers are still alive and unchanged. This also keeps the
        // renderer itself free of allocations when they are being counted.
        lastVertices = vertices;
        lastVertexCount = vertexCount;
        lastIndices = indices;
        lastIndexCount = indexCount;
    }
    int draws = 0;
    const engine::Texture2D* lastTexture = nullptr;
    engine::BlendMode lastBlend = engine::BlendMode::Normal;
    const engine::Vertex* lastVertices = nullptr;
    int lastVertexCount = 0;
    const uint16_t* lastIndices = nullptr;
    int lastIndexCount = 0;
};

class ParticleSystemTest : public ::testing::Test {
protected:
    // Starts from a fresh Director, so a view, scene or renderer set by an earlier test can't
    // influence this one.
    void SetUp() override { engine::Director::resetForTests(); }
    void TearDown() override {
        // Balances the retain in makeSystem. Leaving this out would leak each emitter a test made.
        for (ParticleSystem* system : kept_) {
            system->release();
        }
        // The pool is drained before the Director is reset, so objects autoreleased during the
        // test go while the Director they worked with is still there.
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }

    // A retained quad system with every setting at a plain, variance-free value.
    ParticleSystemQuad* makeSystem(int total = 100) {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(total);
        // An ASSERT can't be used here, since it returns without a value and this function has to
        // return a pointer.
        EXPECT_NE(system, nullptr);
        // The extra reference keeps the emitter alive when it has no parent or the autorelease
        // pool is drained. TearDown gives it back.
        system->retain();
        kept_.push_back(system);
        // A fixed seed makes the random draws the same in each run, so tests with variances don't
        // pass or fail by chance.
        system->setRandomSeed(1234);
        // A life of one second makes each per-second change equal to end value minus start value,
        // which the spin and colour cases below rely on.
        system->setLife(1.0f);
        system->setEmissionRate(10.0f);
        return system;
    }

    // Whole frames of `dt` covering `seconds` (rounded to the nearest frame).
    static void run(ParticleSystem* system, float seconds, float dt = FRAME) {
        // Rounding matters because a quotient such as 0.5 / FRAME may come out just under 30, and
        // cutting it off would lose a whole frame.
        const long frames = std::lround(seconds / dt);
        for (long i = 0; i < frames; ++i) {
            system->update(dt);
        }
    }

    // Emitters that makeSystem retained, with one reference owned per entry.
    std::vector<ParticleSystem*> kept_;
};

TEST_F(ParticleSystemTest, FirePresetHasItsSettingsAndTheBuiltInImage) {
    auto* view = engine::View::create("test", engine::Size(960, 640));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::FIXED_HEIGHT));
    // The view is in place before the preset is created, so the preset can see a design size of
    // 960 × 640. The x of 480 expected below is half that width.
    engine::Director::getInstance()->setView(view);

    ParticleFire* fire = ParticleFire::create();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTotalParticles(), 250);
    // The infinite duration is a marker value, compared as such and not as a number of seconds.
    EXPECT_EQ(fire->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(fire->getGravity(), Vec2(0, 0));
    EXPECT_EQ(fire->getRadialAccel(), 0.0f);
    EXPECT_EQ(fire->getRadialAccelVar(), 0.0f);
    EXPECT_EQ(fire->getAngle(), 90.0f);
    EXPECT_EQ(fire->getAngleVar(), 10.0f);
    // The end size is likewise a marker: it tells the emitter to keep each particle at its start
    // size.
    EXPECT_EQ(fire->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_EQ(fire->getStartColor(), Color4F(0.76f, 0.25f, 0.12f, 1.0f));
    EXPECT_EQ(fire->getStartColorVar(), Color4F(0, 0, 0, 0));
    EXPECT_EQ(fire->getEndColor(), Color4F(0, 0, 0, 1));
    EXPECT_EQ(fire->getEndColorVar(), Color4F(0, 0, 0, 0));
    EXPECT_TRUE(fire->isBlendAdditive());
    EXPECT_EQ(fire->getPosition(), Vec2(480, 60));
    ASSERT_NE(fire->getTexture(), nullptr);
    EXPECT_EQ(fire->getTexture(), ParticleSystem::getBuiltInTexture()) << "one shared image";
    EXPECT_GT(fire->getEmissionRate(), 0.0f);
}

TEST_F(ParticleSystemTest, BuiltInImageIsASoftRoundDot) {
    engine::Texture2D* texture = ParticleSystem::getBuiltInTexture();
    ASSERT_NE(texture, nullptr);
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    // With at least 16 pixels, the sample a quarter of the width from the centre is four or more
    // pixels away from it.
    ASSERT_GE(w, 16);
    // The roundness check compares the middle of the top edge with the middle of the left edge,
    // which means something only for a square picture.
    ASSERT_EQ(w, h);
    // Reads the fourth of four bytes per pixel, with rows of w pixels. For a width of 16, pixel
    // (8, 8) has its alpha at byte (8 × 16 + 8) × 4 + 3 = 547.
    auto alphaAt = [&](int x, int y) { return texture->getPixels()[(y * w + x) * 4 + 3]; };
    EXPECT_GT(alphaAt(w / 2, h / 2), 240) << "opaque centre";
    EXPECT_EQ(alphaAt(0, 0), 0) << "transparent corner";
    EXPECT_EQ(alphaAt(w / 2, 0), alphaAt(0, h / 2)) << "round";
    EXPECT_GT(alphaAt(w / 2, h / 2), alphaAt(w / 2 + w / 4, h / 2)) << "soft edge";
    // Together with the check before it, this demands that alpha falls strictly from the centre to
    // halfway out and again to the edge, so a hard-edged disc would fail.
    EXPECT_GT(alphaAt(w / 2 + w / 4, h / 2), alphaAt(w - 1, h / 2));
}

// The preset retuned to a short-lived, dense flame that starts silent and is switched on later.
TEST_F(ParticleSystemTest, RetunedFireEmitsAt320PerSecondOnceResumed) {
    ParticleFire* fire = ParticleFire::create();
    ASSERT_NE(fire, nullptr);
    fire->setRandomSeed(99);
    fire->setLife(0.4f);
    fire->setLifeVar(0.1f);
    fire->setEmissionRate(0.0f);  // emission paused
    // A whole silent second gives the emitter the chance to save up unspent emission time, which
    // would show up as extra births after the rate is raised.
    run(fire, 1.0f);
    EXPECT_EQ(fire->getParticleCount(), 0);

    // A quarter of a second at 320 per second makes 80 births. Time carried over from the silent
    // second would push the count well past that.
    fire->setEmissionRate(320.0f);
    // Shorter than the shortest life (0.3 s), so nothing has died yet.
    run(fire, 0.25f);
    EXPECT_NEAR(fire->getParticleCount(), 80, 1) << "no burst on resume, 320 per second after";
    // Past a life time, births and deaths balance at rate × mean life.
    run(fire, 1.0f);
    // The mean life is 0.4 s, so about 128 are alive, well below the preset's total of 250. The
    // cap therefore plays no part, and the margin of 20 covers lives that vary from 0.3 to 0.5 s.
    EXPECT_NEAR(fire->getParticleCount(), 320 * 0.4, 20);
}

TEST_F(ParticleSystemTest, EmittedParticlesDoNotMoveWithTheEmitter) {
    engine::Node* parent = engine::Node::create();
    parent->retain();
    ParticleSystemQuad* system = makeSystem();
    parent->addChild(system);
    // Nothing may die during the test, as a death would upset both the counts and the comparison
    // of positions.
    system->setLife(100.0f);
    // With one birth a frame, the birth falls at the end of the frame's path, so it lands exactly
    // where the source has come to rest.
    system->setEmissionRate(60.0f);  // one a frame
    system->setPosition(10, 20);
    system->setSourcePosition(Vec2(5, 5));
    system->update(FRAME);
    ASSERT_EQ(system->getParticleCount(), 1);
    // Node position and source position add up: (10, 20) + (5, 5) = (15, 25).
    EXPECT_EQ(system->getParticle(0).position, Vec2(15, 25)) << "born at source, in world space";

    struct Move {
        const char* what;
        std::function<void()> apply;
        Vec2 newBirth;  // where the next particle is born (world)
    };
    // The moves build on one another, so their order matters. The node at (110, 20) with source
    // (5, 5) gives (115, 25), then source (0, 50) gives (110, 70), and the parent at (0, -70)
    // brings that down to (110, 0).
    const Move moves[] = {
        {"emitter node moved", [&] { system->setPosition(110, 20); }, Vec2(115, 25)},
        {"source position moved", [&] { system->setSourcePosition(Vec2(0, 50)); }, Vec2(110, 70)},
        {"parent moved", [&] { parent->setPosition(0, -70); }, Vec2(110, 0)},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        // Positions are noted before the move, so that any old particle dragged along by it can be
        // told apart afterwards.
        std::vector<Vec2> before;
        for (int i = 0; i < system->getParticleCount(); ++i) {
            before.push_back(system->getParticle(i).position);
        }
        move.apply();
        system->update(FRAME);
        ASSERT_EQ(system->getParticleCount(), static_cast<int>(before.size()) + 1);
        int born = 0;
        for (int i = 0; i < system->getParticleCount(); ++i) {
            const Vec2 p = system->getParticle(i).position;
            // A particle counts as newly born when its position matches none of the earlier ones
            // exactly. An old particle that shifted at all would be counted too and make born
            // larger than one.
            if (std::find(before.begin(), before.end(), p) == before.end()) {
                ++born;
                EXPECT_EQ(p, move.newBirth);
            }
        }
        EXPECT_EQ(born, 1) << "the old particles stayed where they were";
    }
    // The emitter outlives its parent here through the reference the fixture holds.
    parent->release();
}

// A source that moves fast spreads each frame's births along its way, so the stream has no
// clumps; a source that jumps while the emitter is silent does not trail back across the jump.
TEST_F(ParticleSystemTest, BirthsSpreadAlongTheWayAMovingSourceTook) {
    ParticleSystemQuad* system = makeSystem();
    system->setLife(100.0f);
    system->setEmissionRate(300.0f);  // five a frame
    system->setSourcePosition(Vec2(0, 0));
    // The first update has no earlier source position to start a path from, so all five births
    // belong at the source itself.
    system->update(FRAME);
    ASSERT_EQ(system->getParticleCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(system->getParticle(i).position, Vec2(0, 0))
            << "a first frame starts at the source";
    }
    // The source covers 100 units in one frame with five births, so they belong at 20, 40, 60, 80
    // and 100, the last one at the new position.
    system->setSourcePosition(Vec2(100, 0));
    system->update(FRAME);
    ASSERT_EQ(system->getParticleCount(), 10);
    std::vector<float> xs;
    // No particle has died, so the five new ones follow the first five at indices 5 to 9.
    for (int i = 5; i < 10; ++i) {
        xs.push_back(system->getParticle(i).position.x);
    }
    // Sorting leaves the order of births within the frame open and checks only that the places are
    // evenly spaced.
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(xs[static_cast<size_t>(i)], 20.0f * (i + 1), 1e-3f);
    }

    // Silent for a frame, then on again far away: everything is born at the new place.
    system->setEmissionRate(0.0f);
    // This silent update has to come before the jump. It is what ends the old path, without which
    // the next births would be strung out between (100, 0) and (500, 300).
    system->update(FRAME);
    system->setSourcePosition(Vec2(500, 300));
    system->setEmissionRate(300.0f);
    system->update(FRAME);
    ASSERT_EQ(system->getParticleCount(), 15);
    for (int i = 10; i < 15; ++i) {
        EXPECT_EQ(system->getParticle(i).position, Vec2(500, 300));
    }
}

// One row of the settings table: a change to an otherwise plain emitter, and what it must do to a
// single particle in its first frame.
struct SettingCase {
    const char* name;
    std::function<void(ParticleSystem&)> configure;
    // Checked on the only particle after its first frame.
    std::function<void(const ParticleSystem::Particle&)> check;
};

TEST_F(ParticleSystemTest, EachSettingShapesTheParticle) {
    const float t = FRAME;  // the frame a particle is born in also moves it
    const std::vector<SettingCase> cases = {
        {"angle and speed give the velocity",
         [](ParticleSystem& s) {
             s.setAngle(0.0f);
             s.setSpeed(100.0f);
         },
         [&](const ParticleSystem::Particle& p) {
             EXPECT_NEAR(p.velocity.x, 100.0f, 1e-3);
             EXPECT_NEAR(p.velocity.y, 0.0f, 1e-3);
             EXPECT_NEAR(p.position.x, 100.0f * t, 1e-3);
         }},
        {"angle 90 is up",
         [](ParticleSystem& s) {
             s.setAngle(90.0f);
             s.setSpeed(50.0f);
         },
         [](const ParticleSystem::Particle& p) {
             EXPECT_NEAR(p.velocity.x, 0.0f, 1e-3);
             EXPECT_NEAR(p.velocity.y, 50.0f, 1e-3);
         }},
        {"gravity accelerates", [](ParticleSystem& s) { s.setGravity(Vec2(0.0f, -600.0f)); },
         [&](const ParticleSystem::Particle& p) { EXPECT_NEAR(p.velocity.y, -600.0f * t, 1e-3); }},
        {"life counts down", [](ParticleSystem& s) { s.setLife(2.0f); },
         [&](const ParticleSystem::Particle& p) { EXPECT_NEAR(p.timeToLive, 2.0f - t, 1e-5); }},
        {"size goes from start to end over the life",
         [](ParticleSystem& s) {
             s.setLife(2.0f);
             s.setStartSize(40.0f);
             s.setEndSize(20.0f);
         },
         [&](const ParticleSystem::Particle& p) {
             // The change is per second, (20 - 40) / 2 = -10, so after one frame of 1/60 s the
             // size is about 39.83.
             EXPECT_NEAR(p.deltaSize, -10.0f, 1e-4);
             EXPECT_NEAR(p.size, 40.0f - 10.0f * t, 1e-4);
         }},
        {"end size equal to start keeps the size",
         [](ParticleSystem& s) {
             s.setStartSize(30.0f);
             s.setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
         },
         [](const ParticleSystem::Particle& p) {
             // Exact equality is right here: the marker must give a change of zero, not be taken
             // for a size to shrink towards.
             EXPECT_EQ(p.size, 30.0f);
             EXPECT_EQ(p.deltaSize, 0.0f);
         }},
        {"spin goes from start to end",
         [](ParticleSystem& s) {
             s.setStartSpin(10.0f);
             s.setEndSpin(110.0f);
         },
         [&](const ParticleSystem::Particle& p) {
             // From 10 to 110 degrees over one second is 100 per second, which leaves the rotation
             // at about 11.67 after the first frame.
             EXPECT_NEAR(p.deltaRotation, 100.0f, 1e-3);
             EXPECT_NEAR(p.rotation, 10.0f + 100.0f * t, 1e-3);
         }},
        {"colour goes from start to end",
         [](ParticleSystem& s) {
             s.setStartColor(Color4F(1.0f, 0.0f, 0.5f, 1.0f));
             s.setEndColor(Color4F(0.0f, 1.0f, 0.5f, 0.0f));
         },
         [&](const ParticleSystem::Particle& p) {
             // Each channel changes by end minus start over the one-second life, so red falls,
             // green rises and blue, equal at both ends, stays put.
             EXPECT_NEAR(p.deltaColor.r, -1.0f, 1e-5);
             EXPECT_NEAR(p.deltaColor.g, 1.0f, 1e-5);
             EXPECT_NEAR(p.deltaColor.b, 0.0f, 1e-5);
             EXPECT_NEAR(p.color.a, 1.0f - t, 1e-5);
         }},
        {"radial acceleration pushes away from the birth point",
         [](ParticleSystem& s) {
             s.setAngle(0.0f);
             s.setSpeed(60.0f);
             s.setRadialAccel(120.0f);
         },
         [&](const ParticleSystem::Particle& p) {
             // Born at the origin: the first frame has no direction yet, the
             // position moves.
             EXPECT_GT(p.position.x, 0.0f);
             // Had the acceleration already acted in this frame, the speed would be 60 + 120 / 60
             // = 62.
             EXPECT_NEAR(p.velocity.x, 60.0f, 1e-3);
         }},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new emitter for each row keeps one row's settings from leaking into the next.
        ParticleSystemQuad* system = makeSystem();
        // One birth per frame leaves exactly one particle to check. The rate is set before
        // configure runs, so a row could still override it.
        system->setEmissionRate(60.0f);
        c.configure(*system);
        system->update(FRAME);
        ASSERT_EQ(system->getParticleCount(), 1);
        c.check(system->getParticle(0));
    }
}

TEST_F(ParticleSystemTest, RadialAccelerationGrowsTheSpeedAlongTheWayOut) {
    ParticleSystemQuad* system = makeSystem();
    system->setEmissionRate(60.0f);
    system->setLife(10.0f);
    system->setAngle(0.0f);
    system->setSpeed(60.0f);
    system->setRadialAccel(120.0f);
    system->update(FRAME);
    ASSERT_EQ(system->getParticleCount(), 1);
    // Emission stops after the first birth, so index 0 remains the particle that is being
    // followed.
    system->setEmissionRate(0.0f);
    run(system, 0.5f);
    const auto& p = system->getParticle(0);
    // Each frame adds 120 / 60 = 2 to the speed, so the tolerance of 3 allows for about one frame
    // more or less of acceleration.
    EXPECT_NEAR(p.velocity.x, 60.0f + 120.0f * 0.5f, 3.0f);
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-3);
}

TEST_F(ParticleSystemTest, VariancesSpreadEachValueWithinItsRange) {
    ParticleSystemQuad* system = makeSystem(400);
    // The rate times the step of 1e-6 s comes to 400, the emitter's whole capacity.
    system->setEmissionRate(400.0f / 1e-6f);  // all 400 in one tiny step that moves nothing
    system->setLife(5.0f);
    system->setLifeVar(1.0f);
    system->setSpeed(100.0f);
    system->setSpeedVar(20.0f);
    system->setAngle(90.0f);
    // Directions between 60 and 120 degrees stay clear of the point where atan2 jumps from 180 to
    // -180, so they can be compared as plain numbers.
    system->setAngleVar(30.0f);
    system->setStartSize(30.0f);
    system->setStartSizeVar(10.0f);
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    system->setStartSpin(0.0f);
    system->setStartSpinVar(45.0f);
    system->setEndSpin(0.0f);
    system->setPosVar(Vec2(15.0f, 5.0f));
    system->setSourcePosition(Vec2(100.0f, 100.0f));
    system->setStartColor(Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    system->setStartColorVar(Color4F(0.25f, 0.0f, 0.0f, 0.0f));
    system->update(1e-6f);
    ASSERT_EQ(system->getParticleCount(), 400);

    struct Range {
        const char* what;
        std::function<float(const ParticleSystem::Particle&)> value;
        float low, high;
    };
    // Each range is the base value plus and minus its variance, for example a life of 5 ± 1 and an
    // x of 100 ± 15. Green has no variance, so its range is a single value and it must not spread.
    const Range ranges[] = {
        {"life", [](const auto& p) { return p.timeToLive; }, 4.0f, 6.0f},
        {"speed", [](const auto& p) { return p.velocity.length(); }, 80.0f, 120.0f},
        {"angle", [](const auto& p) { return std::atan2(p.velocity.y, p.velocity.x) * 57.29578f; },
         60.0f, 120.0f},
        {"size", [](const auto& p) { return p.size; }, 20.0f, 40.0f},
        {"spin", [](const auto& p) { return p.rotation; }, -45.0f, 45.0f},
        {"x", [](const auto& p) { return p.position.x; }, 85.0f, 115.0f},
        {"y", [](const auto& p) { return p.position.y; }, 95.0f, 105.0f},
        {"red", [](const auto& p) { return p.color.r; }, 0.25f, 0.75f},
        {"green", [](const auto& p) { return p.color.g; }, 0.5f, 0.5f},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.what);
        // The starting values lie far outside every range, so the first particle replaces both of
        // them.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < system->getParticleCount(); ++i) {
            const float v = range.value(system->getParticle(i));
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The margin grows with the size of the values, 0.12 for a speed of 120 but 0.001 for a
        // colour, and absorbs rounding and the tiny movement of the step.
        const float slack = 1e-3f * std::max(1.0f, std::fabs(range.high));
        EXPECT_GE(lo, range.low - slack);
        EXPECT_LE(hi, range.high + slack);
        // 400 draws cover most of a range; a variance that was ignored covers none
        // of it.
        EXPECT_GE(hi - lo, (range.high - range.low) * 0.8f);
    }
}

TEST_F(ParticleSystemTest, ASeedGivesTheSameBirthPlaceOnEveryCpu) {
    // The offset's two draws come in one order on every CPU (as two arguments of one call they
    // came in the compiler's order: y first on x86-64, x first on aarch64). The place is the one
    // x86-64 has always drawn for this seed, so recorded runs stay as they were.
    ParticleSystemQuad* system = makeSystem(1);
    // Replaces the seed makeSystem set, and has to do so before the update that draws from it.
    system->setRandomSeed(7);
    system->setEmissionRate(1.0f / 1e-6f);
    system->setLife(5.0f);
    system->setPosVar(Vec2(15.0f, 5.0f));
    system->setSourcePosition(Vec2(100.0f, 100.0f));
    system->update(1e-6f);
    ASSERT_EQ(system->getParticleCount(), 1);
    // The offsets from the source are about 12.117 in x and -3.905 in y, inside the variances of
    // 15 and 5. The comparison is exact, so a change in how the draws are taken or ordered shows
    // up here.
    EXPECT_EQ(system->getParticle(0).position, Vec2(112.11689f, 96.0952072f));
}

TEST_F(ParticleSystemTest, DurationStopsEmissionAndResetStartsAfresh) {
    ParticleSystemQuad* system = makeSystem();
    system->setDuration(0.5f);
    system->setLife(0.3f);
    system->setEmissionRate(60.0f);
    // The duration of 0.5 s is 30 frames. Looking after 29 and after 31 avoids frame 30 itself,
    // where rounding in the summed time could decide either way.
    run(system, 29 * FRAME);
    EXPECT_TRUE(system->isActive());
    run(system, 2 * FRAME);
    EXPECT_FALSE(system->isActive());
    const int live = system->getParticleCount();
    // A life of 0.3 s is 18 frames, so particles born shortly before the end must still be there
    // when emission stops.
    EXPECT_GT(live, 0);
    system->update(FRAME);
    EXPECT_LE(system->getParticleCount(), live) << "nothing new after the duration";
    // Runs a little longer than one life of 0.3 s, enough for the last particle born to expire.
    run(system, 0.35f);
    EXPECT_EQ(system->getParticleCount(), 0) << "the live ones died out";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(system, 0.25f);
    // A quarter of a second at 60 per second gives 15 births, and it is shorter than the life of
    // 0.3 s, so none has died yet.
    EXPECT_NEAR(system->getParticleCount(), 15, 1);
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0) << "reset clears live particles";
    EXPECT_EQ(system->getEmissionRate(), 60.0f) << "and keeps the rate";

    // The reset just before left the emitter empty, so anything counted afterwards would be a new
    // birth. Without the stop, 0.2 s would bring about 12.
    system->stopSystem();
    run(system, 0.2f);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TotalParticlesCapsTheLiveCount) {
    ParticleSystemQuad* system = makeSystem(20);
    system->setLife(10.0f);
    // This would give 600 births in the second that follows, and none dies within it, so only the
    // cap can hold the count at 20.
    system->setEmissionRate(600.0f);
    run(system, 1.0f);
    EXPECT_EQ(system->getParticleCount(), 20);
    EXPECT_TRUE(system->isFull());
    for (int bad : {0, -5, ParticleSystem::MAX_TOTAL_PARTICLES + 1}) {
        EXPECT_FALSE(system->setTotalParticles(bad)) << bad;
    }
    // A rejected total leaves the previous one in force.
    EXPECT_EQ(system->getTotalParticles(), 20);
    ASSERT_TRUE(system->setTotalParticles(5));
    // Lowering the total below the live count drops the surplus particles at once, without waiting
    // for an update.
    EXPECT_EQ(system->getParticleCount(), 5);
    ASSERT_TRUE(system->setTotalParticles(50));
    // A tenth of a second at 600 per second offers 60 births for the 45 free places, so the raised
    // cap is reached.
    run(system, 0.1f);
    EXPECT_EQ(system->getParticleCount(), 50);
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleAroundItsPosition) {
    ParticleSystemQuad* system = makeSystem();
    system->setEmissionRate(60.0f);
    system->setStartSize(20.0f);
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    system->setStartColor(Color4F(1.0f, 0.5f, 0.0f, 1.0f));
    // Size and colour are the same at both ends, so three particles of different ages must produce
    // identical quads.
    system->setEndColor(Color4F(1.0f, 0.5f, 0.0f, 1.0f));
    system->setBlendAdditive(true);
    system->setTexture(ParticleSystem::getBuiltInTexture());
    system->setSourcePosition(Vec2(100, 200));
    run(system, 3 * FRAME);
    ASSERT_EQ(system->getParticleCount(), 3);

    CapturingRenderer renderer;
    // With the identity transform the vertices come out in the same coordinates as the source
    // position.
    system->draw(renderer, engine::AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.draws, 1) << "all particles in one submission";
    // Three quads with four corners each make 12 vertices, and two triangles per quad make 18
    // indices.
    EXPECT_EQ(renderer.lastVertexCount, 12);
    EXPECT_EQ(renderer.lastIndexCount, 18);
    EXPECT_EQ(renderer.lastBlend, engine::BlendMode::Additive);
    EXPECT_EQ(renderer.lastTexture, ParticleSystem::getBuiltInTexture());
    for (int i = 0; i < renderer.lastIndexCount; ++i) {
        EXPECT_LT(renderer.lastIndices[i], renderer.lastVertexCount);
    }
    for (int i = 0; i < renderer.lastVertexCount; ++i) {
        const engine::Vertex& v = renderer.lastVertices[i];
        // Each corner is half the size of 20 away from the centre. The comparison can be exact
        // because the particles neither move nor turn.
        EXPECT_EQ(std::fabs(v.x - 100.0f), 10.0f) << i;
        EXPECT_EQ(std::fabs(v.y - 200.0f), 10.0f) << i;
        // A green of 0.5 is 127.5 on a scale to 255, and rounds up to 128.
        EXPECT_EQ(v.color, engine::Color4B(255, 128, 0, 255)) << i;
    }
}

TEST_F(ParticleSystemTest, PausingTheNodeFreezesTheSimulation) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    ParticleSystemQuad* system = makeSystem();
    system->setLife(10.0f);
    system->setEmissionRate(60.0f);
    scene->addChild(system);

    for (int i = 0; i < 10; ++i) {
        director->mainLoop(FRAME);
    }
    const int count = system->getParticleCount();
    // Ten loops at one birth a frame may lose one birth to start-up or rounding, hence nine as the
    // lower limit.
    EXPECT_GE(count, 9);
    const float ttl = system->getParticle(0).timeToLive;
    system->pause();
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(FRAME);
    }
    EXPECT_EQ(system->getParticleCount(), count);
    // Compared exactly, since even one update during the pause would take 1/60 s off the remaining
    // life.
    EXPECT_EQ(system->getParticle(0).timeToLive, ttl);
    system->resume();
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(FRAME);
    }
    EXPECT_GE(system->getParticleCount(), count + 9);
}

// Removing a node with clean-up unschedules it; an emitter moved to another parent that way must
// keep emitting there.
TEST_F(ParticleSystemTest, KeepsRunningWhenAddedAgainAfterRemovalWithCleanup) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    ParticleSystemQuad* system = makeSystem();
    system->setLife(10.0f);
    system->setEmissionRate(60.0f);
    first->addChild(system);
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(FRAME);
    }
    // The live count must grow from here after the move. With a life of 10 s nothing dies during
    // the test, so it would stand still only if updates had stopped.
    const int count = system->getParticleCount();
    ASSERT_GE(count, 9);

    // For a moment the emitter has no parent, and the fixture's reference is what keeps it alive.
    system->removeFromParentAndCleanup(true);
    second->addChild(system);
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(FRAME);
    }
    EXPECT_GE(system->getParticleCount(), count + 9);
}

TEST_F(ParticleSystemTest, SteadyUpdatesAndDrawsAllocateNothing) {
    ParticleSystemQuad* system = makeSystem(200);
    system->setLife(0.5f);
    system->setLifeVar(0.2f);
    system->setEmissionRate(300.0f);
    system->setSpeed(100.0f);
    system->setAngleVar(180.0f);
    system->setGravity(Vec2(0, -100));
    system->setRadialAccel(10.0f);
    system->setTexture(ParticleSystem::getBuiltInTexture());
    CapturingRenderer renderer;
    run(system, 2.0f);  // warm up: the pool has filled and cycled
    const size_t allocations = morvek_test::countAllocations([&] {
        // Two seconds span several lifetimes of 0.3 to 0.7 s, so births and deaths both take place
        // while allocations are counted.
        for (int i = 0; i < 120; ++i) {
            system->update(FRAME);
            system->draw(renderer, engine::AffineTransform::IDENTITY);
        }
    });
    EXPECT_EQ(allocations, 0u);
    // Guards against a count of zero that came from drawing nothing.
    EXPECT_GT(renderer.lastVertexCount, 0);
}

}  // namespace
