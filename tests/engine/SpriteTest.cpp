/*
 * Tests the path from sheet definitions and pictures on disk to sprite frames, sprites, vertices
 * and frame animations. The fixture writes small PNG and JSON files into a temporary directory,
 * makes it the resource root, and captures drawing in a recording renderer. Sprite tests draw a
 * node alone or run whole frames and then compare the recorded vertices. The animation fixture
 * builds on this by loading the sheet and reporting which frame the sprite shows. Frames, textures
 * and loaded sheets live in shared caches, so these are emptied around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;
using engine::Vertex;
using morvek_test::Rgba;

// A 16 × 8 sheet and its definition: an upright frame, a trimmed frame, a frame stored turned
// clockwise, and two entries that must be skipped (outside the picture, no width).
const char* const SHEET_JSON = R"({
  "frames": {
    "plain.png":   {"frame": {"x": 0, "y": 0, "w": 8, "h": 4}, "rotated": false, "trimmed": false,
                    "spriteSourceSize": {"x": 0, "y": 0, "w": 8, "h": 4}, "sourceSize": {"w": 8, "h": 4}},
    "trimmed.png": {"frame": {"x": 8, "y": 0, "w": 4, "h": 2}, "rotated": false, "trimmed": true,
                    "spriteSourceSize": {"x": 1, "y": 3, "w": 4, "h": 2}, "sourceSize": {"w": 10, "h": 6}},
    "rotated.png": {"frame": {"x": 8, "y": 2, "w": 4, "h": 6}, "rotated": true, "trimmed": false,
                    "sourceSize": {"w": 4, "h": 6}},
    "outside.png": {"frame": {"x": 14, "y": 6, "w": 4, "h": 4}},
    "nowidth.png": {"frame": {"x": 0, "y": 0, "h": 4}}
  },
  "meta": {"image": "sheet.png", "size": {"w": 16, "h": 8}}
})";

class SpriteTest : public morvek_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Tests reuse the same file names, so a picture or frame left in a cache would hide what
        // this test has written.
        morvek_test::resetPictureCaches();
        // From here on, relative names such as Sheets/sheet.json are looked up in the temporary
        // directory.
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
        std::filesystem::create_directories(dir_.pathOf("Sheets"));
        ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("Sheets/sheet.png"), 16, 8, [](int x, int y) {
            return morvek_test::quadrants(x, y, 16, 8);
        }));
        ASSERT_TRUE(dir_.writeFile("Sheets/sheet.json", SHEET_JSON));
        // The odd sides of 5 and 3 make half the size fractional, so a position rounded to whole
        // pixels would be noticed.
        ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("single.png"), 5, 3, [](int, int) {
            return Rgba{10, 20, 30, 255};
        }));
        // Without recording there would be no vertices for the tests to read back.
        renderer_.setRecording(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Runs after the engine has been torn down, so the next test starts without this one's
        // pictures.
        morvek_test::resetPictureCaches();
    }

    // Draws one node alone with the identity as parent transform; returns the frame's vertices.
    std::vector<Vertex> drawAlone(engine::Node* node) {
        // Starting a new frame separates this node's vertices from those of earlier draws.
        renderer_.beginFrame(engine::Color4F::BLACK);
        // The dirty flag makes the node work out its transform again, even if it was already drawn
        // in the same place.
        node->visit(renderer_, engine::AffineTransform::IDENTITY,
                    engine::Node::FLAGS_TRANSFORM_DIRTY);
        renderer_.endFrame();
        return renderer_.getRecordedVertices();
    }

    morvek_test::TemporaryDirectory dir_;
    engine::NullRenderer renderer_;
};

TEST_F(SpriteTest, SheetFramesGiveSpritesOfTheFrameSizeShowingTheirRegion) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sheets/sheet.json"));
    // Of the five entries in the sheet, the one outside the picture and the one without a width
    // are skipped. They don't make the rest of the sheet fail.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 3u);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nowidth.png"), nullptr);

    // Corners in draw order: bottom-left, bottom-right, top-left, top-right.
    struct Case {
        const char* frame;
        Size contentSize;
        // These values count upwards from the bottom, while the sheet gives its offsets from the
        // top. The trimmed frame is 2 high and 3 from the top of a height of 6, so its bottom is
        // at 6 - 3 - 2 = 1.
        float left, bottom, right, top;  // quad in node space
        // Texture coordinates run downwards, so the bottom corners of an upright frame have the
        // larger v. The plain frame covers 8 × 4 of the 16 × 8 sheet, which gives 0 to 0.5 on both
        // axes.
        Vec2 uv[4];
    };
    // For the turned frame, the 6 × 4 region at (8, 2) spans u from 8/16 to 14/16 and v from 2/8
    // to 6/8. Going up the sprite therefore moves along u, and going right moves along v.
    const Case cases[] = {
        {"plain.png",
         Size(8, 4),
         0,
         0,
         8,
         4,
         {Vec2(0, 0.5f), Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(0.5f, 0)}},
        // Trimmed 4 × 2 placed 1 from the left and 3 from the top of a 10 × 6 original.
        {"trimmed.png",
         Size(10, 6),
         1,
         1,
         5,
         3,
         {Vec2(0.5f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.5f, 0), Vec2(0.75f, 0)}},
        // Stored turned clockwise in a 6 × 4 region at (8, 2): the picture's top-left corner is
        // the region's top-right one.
        {"rotated.png",
         Size(4, 6),
         0,
         0,
         4,
         6,
         {Vec2(0.5f, 0.25f), Vec2(0.5f, 0.75f), Vec2(0.875f, 0.25f), Vec2(0.875f, 0.75f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        // A trimmed frame still reports the untrimmed size, so cutting away empty borders doesn't
        // change the layout.
        EXPECT_EQ(sprite->getContentSize(), c.contentSize);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // Sprites are anchored at their centre by default. An anchor of zero puts the lower left
        // corner of the content box at the origin, where the table expects it.
        sprite->setAnchorPoint(Vec2(0, 0));
        const std::vector<Vertex> v = drawAlone(sprite);
        // One quad, with each corner sent once.
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(renderer_.getRecordedDrawCalls()[0].texture, sprite->getTexture());
        const Vec2 corners[4] = {Vec2(c.left, c.bottom), Vec2(c.right, c.bottom),
                                 Vec2(c.left, c.top), Vec2(c.right, c.top)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(v[i].x, corners[i].x) << "corner " << i;
            EXPECT_FLOAT_EQ(v[i].y, corners[i].y) << "corner " << i;
            EXPECT_FLOAT_EQ(v[i].u, c.uv[i].x) << "corner " << i;
            EXPECT_FLOAT_EQ(v[i].v, c.uv[i].y) << "corner " << i;
        }
    }
    // The texture the frames share is the cached picture next to the definition.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_F(SpriteTest, SpritesFromFilesFramesAndNamesOrNone) {
    engine::Sprite* fromFile = engine::Sprite::create("single.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(5, 3));
    EXPECT_EQ(fromFile->getTextureRect(), Rect(0, 0, 5, 3));

    // Each failed creation returns null, so callers have to check before using a sprite.
    EXPECT_EQ(engine::Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(engine::Sprite::create(""), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("plain.png"), nullptr) << "not loaded yet";
    EXPECT_EQ(engine::Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(engine::Sprite::createWithTexture(nullptr), nullptr);

    // A whole-picture frame added under a name, as single images are used by animations.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("single.png");
    // Once registered, the frame can be found by name without any sheet having been loaded.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 5, 3)), "single.png");
    engine::Sprite* fromName = engine::Sprite::createWithSpriteFrameName("single.png");
    ASSERT_NE(fromName, nullptr);
    EXPECT_EQ(fromName->getTexture(), texture);
    EXPECT_EQ(fromName->getContentSize(), Size(5, 3));

    // Switching frame and texture moves the content size with them.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sheets/sheet.json"));
    // The content size becomes the untrimmed 10 × 6, not the 4 × 2 region that is stored in the
    // sheet.
    EXPECT_TRUE(fromName->setSpriteFrame("trimmed.png"));
    EXPECT_EQ(fromName->getContentSize(), Size(10, 6));
    EXPECT_FALSE(fromName->setSpriteFrame("absent.png"));
    EXPECT_EQ(fromName->getContentSize(), Size(10, 6)) << "a missing frame changes nothing";
    // Giving a texture drops the previous frame and shows the whole picture, hence the return to 5
    // × 3.
    EXPECT_TRUE(fromName->setTexture("single.png"));
    EXPECT_EQ(fromName->getContentSize(), Size(5, 3));
    EXPECT_FALSE(fromName->setTexture("absent.png"));
    // A failed load leaves the sprite with the texture it had.
    EXPECT_EQ(fromName->getTexture(), texture);
}

TEST_F(SpriteTest, MalformedDefinitionsAddNothing) {
    // This picture does exist, so definitions that name it can fail only because of their own
    // contents.
    ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("Sheets/tiny.png"), 2, 2, [](int, int) {
        return Rgba{0, 0, 0, 255};
    }));
    // The rows range from text that is not JSON, through valid JSON of the wrong shape, to a sound
    // frame whose picture is absent.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not-json.json", "frames: plain.png"},
        {"truncated.json", R"({"frames": {"a.png": {"frame": {"x": 0)"},
        {"no-frames.json", R"({"meta": {"image": "tiny.png"}})"},
        {"frames-number.json", R"({"frames": 3, "meta": {"image": "tiny.png"}})"},
        {"no-image.json", R"({"frames": {"a.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}}})"},
        {"missing-image.json",
         R"({"frames": {"a.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}}, "meta": {"image": "gone.png"}})"},
        {"wrong-types.json",
         R"({"frames": {"a.png": {"frame": {"x": "0", "y": 0, "w": 1, "h": 1}}}, "meta": {"image": 7}})"},
        {"array-root.json", "[1, 2, 3]"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dir_.writeFile(std::string("Sheets/") + c.name, c.text));
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            std::string("Sheets/") + c.name))
            << c.name;
        // A failed sheet must not be remembered as loaded, or a later attempt with a repaired file
        // would be skipped.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
            std::string("Sheets/") + c.name))
            << c.name;
    }
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sheets/absent.json"));
    // Checked after all the failures together, so a single frame registered before its sheet was
    // rejected would show up.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteTest, SheetsLoadOnceFromPlainOrGzipAndUnloadWhole) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The array form, gzip-compressed, with the texture named by the caller.
    const std::string arrayJson =
        R"({"frames": [{"filename": "cell.png", "frame": {"x": 0, "y": 4, "w": 8, "h": 4}}]})";
    const std::vector<uint8_t> gz = engine::FileUtils::gzip(
        reinterpret_cast<const uint8_t*>(arrayJson.data()), arrayJson.size());
    ASSERT_TRUE(dir_.writeFile("Sheets/cells.json", std::string(gz.begin(), gz.end())));
    // This definition has no meta block, so the picture can only come from the second argument.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Sheets/cells.json", "Sheets/sheet.png"));
    engine::SpriteFrame* cell = cache->getSpriteFrameByName("cell.png");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getRect(), Rect(0, 4, 8, 4));

    ASSERT_TRUE(cache->addSpriteFramesWithFile("Sheets/sheet.json"));
    engine::SpriteFrame* plain = cache->getSpriteFrameByName("plain.png");
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Sheets/sheet.json"));
    // The same pointer means that the frame was neither read again nor replaced by an equal one.
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), plain) << "a second load re-reads nothing";
    // One frame from the array sheet and three from the other.
    EXPECT_EQ(cache->getSpriteFrameCount(), 4u);

    // A sprite keeps its frame when the sheet is unloaded.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    // Both sheets use the same picture, yet unloading one by its file name must leave the other's
    // frame in place.
    cache->removeSpriteFramesFromFile("Sheets/sheet.json");
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("cell.png"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("Sheets/sheet.json"));
    // The cache has let go of this frame, and the pointer can still be compared because the sprite
    // holds on to it.
    EXPECT_TRUE(sprite->isFrameDisplayed(plain));
    EXPECT_EQ(drawAlone(sprite).size(), 4u);
}

TEST_F(SpriteTest, SheetsThatLostFramesLoadThemAgain) {
    const char* const names[] = {"plain.png", "trimmed.png", "rotated.png"};
    // Each row takes frames away by a different route. All of them must leave the sheet marked as
    // incomplete.
    const struct {
        const char* what;
        std::function<void(SpriteFrameCache*)> remove;
    } cases[] = {
        {"one frame by name",
         [](SpriteFrameCache* c) { c->removeSpriteFrameByName("rotated.png"); }},
        {"the frames of its texture",
         [](SpriteFrameCache* c) {
             c->removeSpriteFramesFromTexture(c->getSpriteFrameByName("plain.png")->getTexture());
         }},
        {"the frames nobody uses",
         [](SpriteFrameCache* c) {
             // A sprite keeps one frame in use; the others go.
             engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("plain.png");
             sprite->retain();
             // Draining the pool drops temporary references to the frames, which would otherwise
             // make unused ones look used. The sprite is retained first so that it survives this.
             engine::AutoreleasePool::getInstance()->clear();
             c->removeUnusedSpriteFrames();
             EXPECT_NE(c->getSpriteFrameByName("plain.png"), nullptr);
             EXPECT_EQ(c->getSpriteFrameByName("trimmed.png"), nullptr);
             // Balances the retain above, now that the check for frames in use is done.
             sprite->release();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row begins with an empty cache, so the effect of one way of removal can't carry
        // over to the next.
        SpriteFrameCache::destroyInstance();
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile("Sheets/sheet.json"));
        c.remove(cache);
        EXPECT_LT(cache->getSpriteFrameCount(), 3u);
        // A sheet with frames missing no longer counts as loaded, which is what lets the next add
        // read the file again and not return early.
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("Sheets/sheet.json"));

        ASSERT_TRUE(cache->addSpriteFramesWithFile("Sheets/sheet.json"));
        for (const char* name : names) {
            EXPECT_NE(engine::Sprite::createWithSpriteFrameName(name), nullptr) << name;
        }
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("Sheets/sheet.json"));
        // Unloading after the reload still takes every frame of the sheet.
        cache->removeSpriteFramesFromFile("Sheets/sheet.json");
        // The frames that came back must be tied to the sheet again, or unloading by file name
        // would leave them behind.
        EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    }
}

TEST_F(SpriteTest, ColourOpacityAndBlendGoIntoTheVertices) {
    engine::Sprite* parent = engine::Sprite::create("single.png");
    engine::Sprite* sprite = engine::Sprite::create("single.png");
    ASSERT_NE(sprite, nullptr);
    parent->addChild(sprite);

    // One combination of the parent's and the sprite's own tint, with the colour that each vertex
    // must carry.
    struct Case {
        const char* what;
        engine::Color3B parentColor;
        uint8_t parentOpacity;
        bool cascade;
        engine::Color3B color;
        uint8_t opacity;
        engine::Color4B expected;
    };
    const engine::Color3B white = engine::Color3B::WHITE;
    // Cascading multiplies each channel by the parent's: white under (128, 255, 0) at opacity 128
    // becomes (128, 255, 0, 128). Without cascading, even a black and fully transparent parent has
    // no effect.
    const Case cases[] = {
        {"untinted", white, 255, false, white, 255, engine::Color4B(255, 255, 255, 255)},
        {"tinted and faded", white, 255, false, engine::Color3B(255, 0, 0), 128,
         engine::Color4B(255, 0, 0, 128)},
        {"parent without cascading", engine::Color3B(0, 0, 0), 0, false, white, 255,
         engine::Color4B(255, 255, 255, 255)},
        {"parent cascading", engine::Color3B(128, 255, 0), 128, true, white, 255,
         engine::Color4B(128, 255, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parent->setCascadeColorEnabled(c.cascade);
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setColor(c.parentColor);
        parent->setOpacity(c.parentOpacity);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        renderer_.beginFrame(engine::Color4F::BLACK);
        // Only the child is visited, and without a dirty flag. The new colours have to reach the
        // vertices although nothing has moved.
        sprite->visit(renderer_, engine::AffineTransform::IDENTITY, 0);
        renderer_.endFrame();
        const std::vector<Vertex>& v = renderer_.getRecordedVertices();
        ASSERT_EQ(v.size(), 4u);
        for (const Vertex& vertex : v) {
            EXPECT_EQ(vertex.color, c.expected);
        }
    }

    sprite->setBlendMode(engine::BlendMode::Additive);
    drawAlone(sprite);
    ASSERT_EQ(renderer_.getRecordedDrawCalls().size(), 1u);
    EXPECT_EQ(renderer_.getRecordedDrawCalls()[0].blendMode, engine::BlendMode::Additive);

    // The last row left cascading on. Turning it off makes the sprite's own opacity the only thing
    // that can hide it.
    parent->setCascadeOpacityEnabled(false);
    sprite->setOpacity(0);
    drawAlone(sprite);
    EXPECT_EQ(renderer_.getDrawCallCount(), 0) << "an invisible quad is not sent";
}

TEST_F(SpriteTest, FlippingMirrorsTheTextureInsideTheBox) {
    engine::Sprite* sprite = engine::Sprite::create("single.png");
    // With the anchor in the corner, the box starts at the origin for both drawings.
    sprite->setAnchorPoint(Vec2(0, 0));
    const std::vector<Vertex> upright = drawAlone(sprite);
    sprite->setFlippedX(true);
    const std::vector<Vertex> mirrored = drawAlone(sprite);
    ASSERT_EQ(mirrored.size(), 4u);
    // Same positions, left and right texture coordinates exchanged.
    const int swapped[4] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) {
        // The positions must stay as they were: flipping by a negative scale would move the
        // corners as well.
        EXPECT_FLOAT_EQ(mirrored[i].x, upright[i].x);
        EXPECT_FLOAT_EQ(mirrored[i].u, upright[swapped[i]].u);
        EXPECT_FLOAT_EQ(mirrored[i].v, upright[swapped[i]].v);
    }
}

TEST_F(SpriteTest, MovingSpritesFollowAndStaticOnesAllocateNothing) {
    engine::Sprite* sprite = engine::Sprite::create("single.png");
    scene()->addChild(sprite);
    // Has the Director draw into the recording renderer, so that whole frames can be checked here
    // and not just single nodes.
    engine::Director::getInstance()->setRenderer(&renderer_);
    sprite->setPosition(100, 50);
    runFrames(2, 1.0f / 60);
    std::vector<Vertex> v = renderer_.getRecordedVertices();
    ASSERT_EQ(v.size(), 4u);
    // The sprite is centred on its position, so its lower left corner lies half of 5 × 3 away, at
    // (97.5, 48.5).
    EXPECT_FLOAT_EQ(v[0].x, 100 - 2.5f);
    EXPECT_FLOAT_EQ(v[0].y, 50 - 1.5f);

    // Hidden by opacity while moved: the quad must still be right when it shows again.
    sprite->setOpacity(0);
    runFrames(1, 1.0f / 60);
    // The sprite moves while it is invisible, and a frame passes before it returns. If the skipped
    // draw used up the note that the transform had changed, the quad would reappear at the old
    // place.
    sprite->setPosition(200, 80);
    runFrames(1, 1.0f / 60);
    sprite->setOpacity(255);
    runFrames(1, 1.0f / 60);
    v = renderer_.getRecordedVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 200 - 2.5f);
    EXPECT_FLOAT_EQ(v[0].y, 80 - 1.5f);

    // Recording is switched off so that storing vertices can't add to the count, and a few frames
    // are run first to let buffers settle.
    renderer_.setRecording(false);
    runFrames(3, 1.0f / 60);
    EXPECT_EQ(morvek_test::countAllocations([&] { runFrames(30, 1.0f / 60); }), 0u);
    // The sprite must still be drawn, otherwise the absence of allocations would prove nothing.
    EXPECT_EQ(renderer_.getDrawCallCount(), 1);
    // The renderer belongs to the fixture, so the Director must not keep pointing to it after the
    // test.
    engine::Director::getInstance()->setRenderer(nullptr);
}

// Adds a sprite in the running scene and the sheet's three frames, and reports the frame on
// display as a number.
class AnimateTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sheets/sheet.json"));
        for (const char* name : {"plain.png", "trimmed.png", "rotated.png"}) {
            // The order here sets the numbers that shown returns: 0 for plain, 1 for trimmed and 2
            // for rotated.
            frames_.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
        }
        sprite_ = engine::Sprite::create("single.png");
        scene()->addChild(sprite_);
        // Taken before any animation runs, since this is the frame that a restoring animation has
        // to bring back.
        original_ = sprite_->getSpriteFrame();
    }

    engine::Animation* makeAnimation(bool restore) {
        // Three frames of 0.1 s each make one pass of 0.3 s.
        engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames_, 0.1f);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }

    // The frame shown, as an index into `frames`; -1 for the original.
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->isFrameDisplayed(frames_[i])) {
                return static_cast<int>(i);
            }
        }
        // The value -2 stands for a frame that is neither in the list nor the original, so an
        // unexpected frame can't pass for the original.
        return sprite_->isFrameDisplayed(original_) ? -1 : -2;
    }

    // These pointers are not retained here, and the sheet must stay in the cache while a test uses
    // them.
    std::vector<engine::SpriteFrame*> frames_;
    engine::Sprite* sprite_ = nullptr;
    engine::SpriteFrame* original_ = nullptr;
};

TEST_F(AnimateTest, FramesFollowTheClockAndTheLastOneStaysOrTheOriginalReturns) {
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        // The first pass leaves the last frame on display, so the sprite goes back to its picture
        // and the original is read anew for the second.
        ASSERT_TRUE(sprite_->setTexture("single.png"));
        original_ = sprite_->getSpriteFrame();
        engine::Animate* animate = engine::Animate::create(makeAnimation(restore));
        ASSERT_NE(animate, nullptr);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
        int finishedAtFrame = -1;
        int frameCount = 0;
        // The callback follows the animation in the sequence, so the frame number it stores is the
        // one in which the animation ended.
        sprite_->runAction(engine::Sequence::create(
            {animate, engine::CallFunc::create([&] { finishedAtFrame = frameCount; })}));
        // 0.035 s frames (no frame time lands on a boundary): frame k shows from k × 0.1 s on.
        const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2};
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            // Counted before the frame runs, so that the callback sees the number of the frame it
            // runs in.
            ++frameCount;
            runFrames(1, 0.035f);
            EXPECT_EQ(shown(), expected[i]) << "at " << 0.035f * (i + 1) << " s";
        }
        // Eight frames make 0.28 s, still short of the 0.3 s the animation lasts.
        EXPECT_EQ(finishedAtFrame, -1);
        ++frameCount;
        runFrames(1, 0.035f);  // 0.315 s: done
        EXPECT_EQ(finishedAtFrame, 9) << "the completion runs in the frame the animation ends";
        EXPECT_EQ(shown(), restore ? -1 : 2);
        // The size follows the frame on display: 4 × 6 for the rotated one that stays, 5 × 3 for
        // the original.
        EXPECT_EQ(sprite_->getContentSize(), restore ? Size(5, 3) : Size(4, 6));
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0);
    }
}

TEST_F(AnimateTest, RepeatingLoopsStoppingRestoresAndPausingHolds) {
    sprite_->runAction(engine::RepeatForever::create(engine::Animate::create(makeAnimation(true))));
    // A single long step must go straight to the right frame: 0.25 s lies in the third slot of 0.1
    // s.
    runFrames(1, 0.25f);
    EXPECT_EQ(shown(), 2);
    // Time left over carries into the next pass: 0.35 s is 0.05 s into the second one, which is
    // frame 0.
    runFrames(1, 0.1f);  // 0.35 s: second pass, frame 0
    EXPECT_EQ(shown(), 0);
    sprite_->pause();
    runFrames(5, 0.1f);
    EXPECT_EQ(shown(), 0) << "a paused node's animation holds";
    sprite_->resume();
    // The half second spent paused doesn't count, so the clock stands at 0.45 s, which is 0.15 s
    // into the second pass.
    runFrames(1, 0.1f);
    EXPECT_EQ(shown(), 1);
    sprite_->stopAllActions();
    EXPECT_EQ(shown(), -1) << "stopping early brings the original frame back";

    // A looped Animation (loops = 2) shows every frame twice over twice the time.
    engine::Animation* twice = makeAnimation(false);
    twice->setLoops(2);
    engine::Animate* animate = engine::Animate::create(twice);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite_->runAction(animate);
    // With two loops of 0.3 s each, 0.45 s is again 0.15 s into the second one, hence frame 1.
    runFrames(1, 0.45f);
    EXPECT_EQ(shown(), 1);
    // At 0.65 s the 0.6 s are over, and the last frame stays because this animation doesn't
    // restore the original.
    runFrames(1, 0.2f);
    EXPECT_EQ(shown(), 2);

    EXPECT_EQ(engine::Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, AnimationCopiesFramesAndAcceptsWholeImages) {
    engine::Animation* animation = engine::Animation::create();
    // A null frame is ignored, as is the missing file below, so the count comes to one.
    animation->addSpriteFrame(nullptr);
    EXPECT_TRUE(animation->addSpriteFrameWithFile("single.png"));
    EXPECT_FALSE(animation->addSpriteFrameWithFile("absent.png"));
    ASSERT_EQ(animation->getFrameCount(), 1u);
    EXPECT_EQ(animation->getFrames()[0]->getRect(), Rect(0, 0, 5, 3));
    animation->setDelayPerUnit(-1.0f);
    // A negative delay is raised to zero, so the duration can't become negative.
    EXPECT_EQ(animation->getDelayPerUnit(), 0.0f);
    animation->setDelayPerUnit(0.25f);
    animation->setRestoreOriginalFrame(true);
    engine::Animation* copy = animation->clone();
    // The copy refers to the same frames in the same order.
    EXPECT_EQ(copy->getFrames(), animation->getFrames());
    // One frame at 0.25 s, which shows that the delay was copied along with the frames.
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.25f);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
}

}  // namespace
