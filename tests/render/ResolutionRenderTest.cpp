#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;
using engine::ResolutionPolicy;

namespace {
constexpr Color4B BLACK(0, 0, 0, 255);
constexpr Color4B BLUE(0, 0, 255, 255);
constexpr Color4B RED(255, 0, 0, 255);

constexpr int FRAME_W = 400;
constexpr int FRAME_H = 200;

// A design resolution on a 400 × 200 frame, a 10 × 10 point sprite at a design point, and where
// its pixels must land (worked out by hand, pixels from the bottom-left corner).
struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    float designW, designH;
    float spriteX, spriteY;
    int centreX, centreY;     // pixel centre of the sprite
    int halfW, halfH;         // half its size in pixels
    int firstBlue, lastBlue;  // columns the design area covers on the frame
};

const PolicyCase CASES[] = {
    // 2 px per point; the design width grows to 200 points.
    {"fixed_height", ResolutionPolicy::FIXED_HEIGHT, 100, 100, 150, 25, 300, 50, 10, 10, 0, 399},
    // 2 px per point; the design height grows to 100 points.
    {"fixed_width", ResolutionPolicy::FIXED_WIDTH, 200, 50, 50, 80, 100, 160, 10, 10, 0, 399},
    // 1 px per point; the design area sits between 100-pixel bars.
    {"show_all", ResolutionPolicy::SHOW_ALL, 200, 200, 20, 150, 120, 150, 5, 5, 100, 299},
    // 4 px per point; the design area is 400 × 400 pixels, its bottom 100 cut off.
    {"no_border", ResolutionPolicy::NO_BORDER, 100, 100, 50, 60, 200, 140, 20, 20, 0, 399},
    // 2 px per point across, 1 up.
    {"exact_fit", ResolutionPolicy::EXACT_FIT, 200, 200, 50, 50, 100, 50, 10, 5, 0, 399},
};
}  // namespace

using ResolutionRender = RenderFixture;

TEST_F(ResolutionRender, DesignPointsLandOnThePixelsEveryPolicyGivesThem) {
    for (const PolicyCase& c : CASES) {
        SCOPED_TRACE(c.name);
        engine::Director::resetForTests();
        reopen(FRAME_W, FRAME_H, c.designW, c.designH, c.policy);
        const engine::Size design = host_.getView()->getDesignResolutionSize();

        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(BLUE, design.width, design.height));
        engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(10, 10, RED));
        sprite->setPosition(engine::Vec2(c.spriteX, c.spriteY));
        scene->addChild(sprite);

        // A press on the sprite's pixels must come back as a touch on the sprite.
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        std::vector<engine::Vec2> touches;
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&touches](engine::Touch* t, engine::Event*) {
            touches.push_back(t->getLocation());
            return true;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, layer);

        render(scene, std::string("policy_") + c.name);

        EXPECT_TRUE(colorNear(at(c.centreX, c.centreY), RED, 0));
        EXPECT_TRUE(colorNear(at(c.centreX - c.halfW + 1, c.centreY - c.halfH + 1), RED, 0));
        EXPECT_TRUE(colorNear(at(c.centreX + c.halfW - 2, c.centreY + c.halfH - 2), RED, 0));
        EXPECT_TRUE(colorNear(at(c.centreX - c.halfW - 2, c.centreY), BLUE, 0));
        EXPECT_TRUE(colorNear(at(c.centreX + c.halfW + 2, c.centreY), BLUE, 0));
        EXPECT_TRUE(colorNear(at(c.centreX, c.centreY - c.halfH - 2), BLUE, 0));
        EXPECT_TRUE(colorNear(at(c.centreX, c.centreY + c.halfH + 2), BLUE, 0));
        // Where the same point would land without the y flip.
        EXPECT_FALSE(colorNear(at(c.centreX, FRAME_H - 1 - c.centreY), RED, 0));

        // The design area, and the bars beside it, on a row the sprite does not touch.
        const int row = c.centreY > FRAME_H / 2 ? 20 : FRAME_H - 20;
        EXPECT_TRUE(colorNear(at(c.firstBlue, row), BLUE, 0));
        EXPECT_TRUE(colorNear(at(c.lastBlue, row), BLUE, 0));
        if (c.firstBlue > 0) {
            EXPECT_TRUE(colorNear(at(c.firstBlue - 1, row), BLACK, 0));
        }
        if (c.lastBlue < FRAME_W - 1) {
            EXPECT_TRUE(colorNear(at(c.lastBlue + 1, row), BLACK, 0));
        }

        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = c.centreX;
        press.button.y = FRAME_H - 1 - c.centreY;  // window rows count from the top
        SDL_PushEvent(&press);
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&release);
        ASSERT_TRUE(host_.step(0.0f));
        ASSERT_EQ(touches.size(), 1u);
        // Within a pixel's worth of points of the sprite's position.
        EXPECT_NEAR(touches[0].x, c.spriteX, 1.0f);
        EXPECT_NEAR(touches[0].y, c.spriteY, 1.0f);
    }
}

TEST_F(ResolutionRender, AnAspectLimitLeavesAPlainBorderThatTakesNoTouches) {
    // A square frame limited to 2:1: the design (100 x 50 points, 4 px each) fills the band
    // 100..299 px from the bottom; a blue layer far larger than the design tries to paint it all.
    reopen(400, 400, 100.0f, 50.0f, ResolutionPolicy::FIXED_HEIGHT);
    ASSERT_TRUE(host_.getView()->setAspectRatioLimits(2.0f, 0.0f));
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* wide = engine::LayerColor::create(BLUE, 400.0f, 400.0f);
    wide->setPosition(engine::Vec2(-150.0f, -150.0f));
    scene->addChild(wide);
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    std::vector<engine::Vec2> touches;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touches](engine::Touch* t, engine::Event*) {
        touches.push_back(t->getLocation());
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
    render(scene, "aspect_limit_border");
    for (int x = 0; x < 400; x += 13) {
        EXPECT_TRUE(colorNear(at(x, 99), BLACK, 0)) << x;
        EXPECT_TRUE(colorNear(at(x, 100), BLUE, 0)) << x;
        EXPECT_TRUE(colorNear(at(x, 299), BLUE, 0)) << x;
        EXPECT_TRUE(colorNear(at(x, 300), BLACK, 0)) << x;
    }

    // A press on the border goes nowhere; one in the band lands on its design point.
    for (int windowY : {40, 150}) {
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = 200;
        press.button.y = windowY;  // rows from the top
        SDL_PushEvent(&press);
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&release);
        ASSERT_TRUE(host_.step(0.0f));
    }
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].x, 50.0f, 0.5f);
    EXPECT_NEAR(touches[0].y, 37.5f, 0.5f);  // 250 px from the bottom, 150 into the band
}
