/*
 * Tests a fading ribbon that trails behind a moving node. A typical test sets a position, calls
 * update to sample it as a point of the path, then looks at the kept points or draws into a
 * renderer that records what was submitted. Two tests leave the updating to the director's main
 * loop instead, which needs a running scene. The fixture keeps a reference to the streaks it makes
 * and resets the shared director before and after a test, so that no scene carries over into the
 * next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Color3B;
using engine::MotionStreak;
using engine::Vec2;

constexpr float FRAME = 1.0f / 60.0f;

// Copies the submitted arrays, so the data stays readable after draw returns and whatever the
// streak does with its own buffers later. A second draw replaces the first one's data; just the
// draws counter adds up.
class CapturingRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::Color4F&) override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture2D* texture, engine::BlendMode blendMode,
                       const engine::Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override {
        ++draws;
        lastTexture = texture;
        lastBlend = blendMode;
        // The parameters hide the members of the same name, hence this->. assign reuses the
        // capacity the vector already has, which BreakingAndDrawingAllocateNothing relies on after
        // its reserve calls.
        this->vertices.assign(vertices, vertices + vertexCount);
        this->indices.assign(indices, indices + indexCount);
    }
    int draws = 0;
    const engine::Texture2D* lastTexture = nullptr;
    // Starts at a mode the ribbon is not expected to use, so the check for Normal cannot pass
    // unless a draw really stored it.
    engine::BlendMode lastBlend = engine::BlendMode::Additive;
    std::vector<engine::Vertex> vertices;
    std::vector<uint16_t> indices;
};

class MotionStreakTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::resetForTests(); }
    void TearDown() override {
        // Gives back the references taken by makeStreak and by tests that push their own nodes.
        // The pool is cleared next, which drops the references left by the create functions, and
        // the director is reset last.
        for (engine::Node* node : kept_) {
            node->release();
        }
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }

    // Makes a streak without a picture and retains it, so it outlives both a clearing of the pool
    // and a removal from its parent. The cast of the null pointer selects the overload that takes
    // a texture; create can also be given a file name.
    MotionStreak* makeStreak(float fade = 0.5f, float minSeg = 10.0f, float stroke = 20.0f) {
        MotionStreak* streak = MotionStreak::create(fade, minSeg, stroke, Color3B(0, 255, 255),
                                                    static_cast<engine::Texture2D*>(nullptr));
        EXPECT_NE(streak, nullptr);
        streak->retain();
        kept_.push_back(streak);
        return streak;
    }

    std::vector<engine::Node*> kept_;
};

// The parent sits at (100, 50) and the node moves inside it, so the kept points must include the
// parent's offset. Node x runs 0, 4, 8, 12: the sample at 8 is too near to 0, the one at 12 is
// kept, and the count starts again from there.
TEST_F(MotionStreakTest, KeepsAPointEachMinimumSegmentInWorldSpace) {
    engine::Node* parent = engine::Node::create();
    parent->retain();
    kept_.push_back(parent);
    parent->setPosition(100, 50);
    MotionStreak* streak = makeStreak(1.0f, 10.0f);
    parent->addChild(streak);

    // Steps of 4 points: every third sample is at least 10 from the last kept one.
    for (int i = 0; i <= 9; ++i) {
        streak->setPosition(static_cast<float>(i * 4), 0.0f);
        streak->update(FRAME);
    }
    const std::vector<Vec2> expected = {{100, 50}, {112, 50}, {124, 50}, {136, 50}};
    ASSERT_EQ(streak->getNumberOfPoints(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(streak->getPoint(static_cast<int>(i)), expected[i]) << i;
    }

    // Moving the parent afterwards leaves the drawn ribbon where it was.
    parent->setPosition(0, 0);
    // The node is now at (36, 0) in the world, about 112 away from the last point at (136, 50), so
    // this update keeps one more point. The older points are stored in world space and do not
    // follow the parent.
    streak->update(FRAME);
    EXPECT_EQ(streak->getPoint(0), Vec2(100, 50));
    EXPECT_EQ(streak->getPoint(streak->getNumberOfPoints() - 1), Vec2(36, 0));
}

TEST_F(MotionStreakTest, PointsFadeOverTheFadeTimeThenDrop) {
    MotionStreak* streak = makeStreak(0.5f, 1.0f);
    streak->setPosition(0, 0);
    streak->update(FRAME);
    streak->setPosition(50, 0);
    streak->update(FRAME);
    ASSERT_EQ(streak->getNumberOfPoints(), 2);
    // The first point was kept in the first update and aged by the second one. The newest still
    // has its full life, so a point does not age in the update that keeps it.
    EXPECT_NEAR(streak->getPointLife(0), 0.5f - FRAME, 1e-5);
    EXPECT_NEAR(streak->getPointLife(1), 0.5f, 1e-5);

    CapturingRenderer renderer;
    streak->draw(renderer, engine::AffineTransform::IDENTITY);
    // Two vertices for each point, oldest first: 0 and 1 are the tail, 2 and 3 the newest point.
    ASSERT_EQ(renderer.vertices.size(), 4u);
    EXPECT_LT(renderer.vertices[0].color.a, renderer.vertices[2].color.a) << "the tail is fainter";
    EXPECT_EQ(renderer.vertices[2].color.a, 255);

    // The node rests: nothing new is kept, the old points run out; one point at the node stays.
    for (int i = 0; i < 40; ++i) {
        streak->update(FRAME);
    }
    ASSERT_EQ(streak->getNumberOfPoints(), 1);
    EXPECT_EQ(streak->getPoint(0), Vec2(50, 0));
    renderer.draws = 0;
    streak->draw(renderer, engine::AffineTransform::IDENTITY);
    EXPECT_EQ(renderer.draws, 0) << "a single point draws nothing";
}

// The path runs straight up the y axis, which makes the geometry easy to predict: kept points at y
// 0 and 100 and a drawn tip at 104. Three cross-sections of two vertices give 6 vertices, and two
// bands of two triangles give 12 indices.
TEST_F(MotionStreakTest, RibbonHasTheStrokeWidthColourAndReachesTheNode) {
    MotionStreak* streak = makeStreak(1.0f, 10.0f, 30.0f);
    streak->setOpacity(128);
    streak->setPosition(0, 0);
    streak->update(FRAME);
    streak->setPosition(0, 100);
    streak->update(FRAME);
    streak->setPosition(0, 104);  // under the minimum segment: not kept, but drawn as the tip
    streak->update(FRAME);
    ASSERT_EQ(streak->getNumberOfPoints(), 2);

    CapturingRenderer renderer;
    streak->draw(renderer, engine::AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.draws, 1);
    ASSERT_EQ(renderer.vertices.size(), 6u);
    ASSERT_EQ(renderer.indices.size(), 12u);
    EXPECT_EQ(renderer.lastBlend, engine::BlendMode::Normal);
    // Vertices come in pairs, one for each edge of the ribbon. The distance within a pair is the
    // stroke width and its midpoint lies on the path, so x is 0 there.
    for (size_t i = 0; i < renderer.vertices.size(); i += 2) {
        const auto& a = renderer.vertices[i];
        const auto& b = renderer.vertices[i + 1];
        EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 30.0f, 1e-3) << "width at point " << i / 2;
        EXPECT_NEAR((a.x + b.x) / 2, 0.0f, 1e-3);
        EXPECT_EQ(a.color.r, 0);
        EXPECT_EQ(a.color.g, 255);
        EXPECT_EQ(a.color.b, 255);
        EXPECT_LE(a.color.a, 128) << "opacity caps alpha";
        // The picture's height spans the ribbon's width...
        EXPECT_EQ(a.v, 0.0f);
        EXPECT_EQ(b.v, 1.0f);
    }
    // Vertices 4 and 5 are the tip, which follows the node although its 4 points of movement were
    // too few for a kept point.
    EXPECT_NEAR((renderer.vertices[4].y + renderer.vertices[5].y) / 2, 104.0f, 1e-3);
    // ...and its width the ribbon's length.
    EXPECT_EQ(renderer.vertices[0].u, 0.0f);
    EXPECT_EQ(renderer.vertices[4].u, 1.0f);
    for (uint16_t index : renderer.indices) {
        EXPECT_LT(index, renderer.vertices.size());
    }
}

TEST_F(MotionStreakTest, ResetForgetsThePath) {
    MotionStreak* streak = makeStreak();
    for (int i = 0; i < 5; ++i) {
        // Steps of 20 exceed the default minimum segment of 10, and five frames are far shorter
        // than the 0.5 s fade, so the five samples all remain.
        streak->setPosition(static_cast<float>(i * 20), 0.0f);
        streak->update(FRAME);
    }
    ASSERT_EQ(streak->getNumberOfPoints(), 5);
    streak->reset();
    EXPECT_EQ(streak->getNumberOfPoints(), 0);
    CapturingRenderer renderer;
    streak->draw(renderer, engine::AffineTransform::IDENTITY);
    EXPECT_EQ(renderer.draws, 0);
    streak->setPosition(500, 500);
    streak->update(FRAME);
    ASSERT_EQ(streak->getNumberOfPoints(), 1);
    EXPECT_EQ(streak->getPoint(0), Vec2(500, 500)) << "no line back to the old path";
}

// With a minimum segment of 0 each sample is kept, so the limit on the number of points decides
// what goes. If there were room for 20, the 30 samples at x 0 to 29 would leave those at 10 to 29.
TEST_F(MotionStreakTest, MorePointsThanRoomDropTheOldest) {
    MotionStreak* streak = makeStreak(0.1f, 0.0f);
    const int room = streak->getMaxPoints();
    for (int i = 0; i < room + 10; ++i) {
        streak->setPosition(static_cast<float>(i), 0.0f);
        streak->update(0.0001f);  // far more samples than the fade time has room for
    }
    ASSERT_EQ(streak->getNumberOfPoints(), room);
    EXPECT_EQ(streak->getPoint(0), Vec2(10, 0));
    EXPECT_EQ(streak->getPoint(room - 1), Vec2(static_cast<float>(room + 9), 0));
}

TEST_F(MotionStreakTest, CreationRefusesBadArguments) {
    struct Case {
        float fade, minSeg, stroke;
    };
    // A minimum segment of 0 is not in the list because it is valid and used above. NAN needs its
    // own case: it compares false with everything, so a plain test for a value at or below zero
    // would let it through.
    const Case bad[] = {{0, 10, 20},   {-1, 10, 20},  {0.5f, -1, 20},
                        {0.5f, 10, 0}, {NAN, 10, 20}, {0.5f, 10, INFINITY}};
    for (const Case& c : bad) {
        EXPECT_EQ(MotionStreak::create(c.fade, c.minSeg, c.stroke, Color3B::WHITE,
                                       static_cast<engine::Texture2D*>(nullptr)),
                  nullptr)
            << c.fade << " " << c.minSeg << " " << c.stroke;
    }
    EXPECT_EQ(MotionStreak::create(0.5f, 10, 20, Color3B::WHITE, "no-such-trail.png"), nullptr);
}

// The position is set before mainLoop, so the update within that frame sees it. While paused, the
// move to x 100 leaves no point; the first frame after resume finds the node 60 away from the last
// one at 40 and keeps the sixth.
TEST_F(MotionStreakTest, FollowsThroughTheSchedulerAndPausesWithTheNode) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    MotionStreak* streak = makeStreak(1.0f, 5.0f);
    scene->addChild(streak);
    for (int i = 0; i < 5; ++i) {
        streak->setPosition(static_cast<float>(i * 10), 0.0f);
        director->mainLoop(FRAME);
    }
    EXPECT_EQ(streak->getNumberOfPoints(), 5);
    streak->pause();
    streak->setPosition(100, 0);
    director->mainLoop(FRAME);
    EXPECT_EQ(streak->getNumberOfPoints(), 5);
    streak->resume();
    director->mainLoop(FRAME);
    EXPECT_EQ(streak->getNumberOfPoints(), 6);
}

// Removing a node with clean-up unschedules it; a streak moved to another parent that way must
// keep following its node there.
TEST_F(MotionStreakTest, KeepsFollowingWhenAddedAgainAfterRemovalWithCleanup) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    MotionStreak* streak = makeStreak(1.0f, 5.0f);
    scene->addChild(streak);
    streak->setPosition(0, 0);
    director->mainLoop(FRAME);
    ASSERT_EQ(streak->getNumberOfPoints(), 1);

    // The reference held by the fixture keeps the streak alive here, between two parents. Its path
    // survives as well: the point at 0 and the later ones at 10, 20 and 30 make four.
    streak->removeFromParentAndCleanup(true);
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    other->addChild(streak);
    for (int i = 1; i <= 3; ++i) {
        streak->setPosition(static_cast<float>(i * 10), 0.0f);
        director->mainLoop(FRAME);
    }
    ASSERT_EQ(streak->getNumberOfPoints(), 4);
    EXPECT_EQ(streak->getPoint(3), Vec2(30, 0));
}

TEST_F(MotionStreakTest, SteadyUpdatesAndDrawsAllocateNothing) {
    MotionStreak* streak = makeStreak(0.4f, 10.0f, 22.0f);
    CapturingRenderer warm;
    float angle = 0.0f;
    // One frame on a circle of radius 150. A turn of 0.2 radians moves the node about 30 points,
    // more than the minimum segment, so the ribbon keeps gaining and losing points while
    // allocations are counted.
    auto step = [&](engine::Renderer& renderer) {
        angle += 0.2f;
        streak->setPosition(200.0f + 150.0f * std::cos(angle), 200.0f + 150.0f * std::sin(angle));
        streak->update(FRAME);
        streak->draw(renderer, engine::AffineTransform::IDENTITY);
    };
    for (int i = 0; i < 120; ++i) {
        step(warm);
    }
    // Stores nothing but a total, so an allocation counted below cannot come from the renderer.
    // The total also proves that the counted frames drew something.
    struct CountingRenderer : engine::Renderer {
        void beginFrame(const engine::Color4F&) override {}
        void endFrame() override {}
        void drawTriangles(const engine::Texture2D*, engine::BlendMode, const engine::Vertex*,
                           int vertexCount, const uint16_t*, int) override {
            vertices += vertexCount;
        }
        long vertices = 0;
    } counting;
    const size_t allocations = morvek_test::countAllocations([&] {
        for (int i = 0; i < 120; ++i) {
            step(counting);
        }
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(counting.vertices, 0);
}

// A ribbon broken off keeps fading where it is; the next one starts at the new place and no band
// is drawn across the gap between them.
TEST_F(MotionStreakTest, ABrokenRibbonIsNotJoinedToTheNextOne) {
    MotionStreak* streak = makeStreak(1.0f, 10.0f, 20.0f);
    for (int i = 0; i <= 2; ++i) {
        streak->setPosition(20.0f * i, 0.0f);
        streak->update(FRAME);
    }
    // The break takes effect at the next kept point: point 3 is not joined to point 2, while point
    // 4 is joined to point 3 again.
    streak->breakRibbon();
    streak->setPosition(500, 300);
    streak->update(FRAME);
    streak->setPosition(520, 300);
    streak->update(FRAME);
    ASSERT_EQ(streak->getNumberOfPoints(), 5);
    EXPECT_TRUE(streak->isPointJoined(2));
    EXPECT_FALSE(streak->isPointJoined(3));
    EXPECT_TRUE(streak->isPointJoined(4));

    CapturingRenderer renderer;
    streak->draw(renderer, engine::AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.draws, 1);
    // Three bands: two in the first ribbon, one in the second; none from (40, 0) to (500, 300).
    ASSERT_EQ(renderer.indices.size(), 18u);
    // Six indices make one band. A proper band is 20 wide in x; one bridging the gap from 40 to
    // 500 would be 460 wide, far over the limit of 40.
    for (size_t i = 0; i < renderer.indices.size(); i += 6) {
        float minX = 1e9f, maxX = -1e9f;
        for (size_t k = i; k < i + 6; ++k) {
            const float x = renderer.vertices[renderer.indices[k]].x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        EXPECT_LT(maxX - minX, 40.0f) << "band " << i / 6 << " spans the gap";
    }
    // The first point of the new ribbon is not bent towards the old one: its edge is vertical.
    const engine::Vertex& left = renderer.vertices[6];
    const engine::Vertex& right = renderer.vertices[7];
    EXPECT_NEAR(left.x, right.x, 1e-3);
    EXPECT_NEAR(std::fabs(left.y - right.y), 20.0f, 1e-3);

    // A reset forgets a pending break along with the points.
    streak->breakRibbon();
    streak->reset();
    streak->setPosition(0, 0);
    streak->update(FRAME);
    streak->setPosition(50, 0);
    streak->update(FRAME);
    EXPECT_TRUE(streak->isPointJoined(1));
}

TEST_F(MotionStreakTest, BreakingAndDrawingAllocateNothing) {
    MotionStreak* streak = makeStreak(0.5f, 5.0f, 20.0f);
    CapturingRenderer renderer;
    // Room is reserved before counting starts, since growth of the renderer's own vectors would be
    // counted too. The streak gets no warm-up, so its storage must be ready from creation on.
    renderer.vertices.reserve(4096);
    renderer.indices.reserve(8192);
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (int i = 0; i < 200; ++i) {
            if (i % 25 == 0) {
                streak->breakRibbon();
            }
            // x moves by 13 a step and wraps at 400, so besides the breaks the path also has long
            // jumps, such as from 390 to 3 at step 31.
            streak->setPosition(static_cast<float>((i * 13) % 400), static_cast<float>(i % 50));
            streak->update(FRAME);
            streak->draw(renderer, engine::AffineTransform::IDENTITY);
        }
    });
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
