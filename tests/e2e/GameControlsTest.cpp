#include "GameControls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "app/MorvekScene.h"
#include "engine/assets/FileUtils.h"
#include "engine/backend/headless/NullAudioEngine.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/core/ResourceSizes.h"
#include "game/GameDirector.h"
#include "support/TemporaryDirectory.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"

namespace {

using morvek_desktop::GameControls;

void pushKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The real game in this process, headless, with the controls installed: keys go through SDL's
// queue, the host and the event dispatcher as a player's keys do.
class GameControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetForTests();
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(MORVEK_ASSETS_DIR);
        files->setWritablePath(data.path());
        // The size is chosen once a process; each test's view must get its design resolution.
        ResourceSizes::resourceSize = -1;
        app = std::make_unique<Morvek::GameApplication>();
        engine::SdlHost::Options options;
        options.headless = true;
        ASSERT_TRUE(host.open(options, app.get()));
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_TRUE(controls.install());
        director = Morvek::GameDirector::getInstance();
        ASSERT_NE(director, nullptr);
        ASSERT_NE(director->getMenu(), nullptr);
        frames(2);
    }
    void TearDown() override {
        controls.uninstall();
        engine::Director::getInstance()->endRunningScene();
        host.close();
        app.reset();
        engine::Director::resetForTests();
        engine::FileUtils::destroyInstance();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(host.step(1.0f / 60.0f));
        }
    }
    bool pauseShown() const {
        return director->getPausePopup() != nullptr && director->getPausePopup()->isVisible();
    }

    morvek_test::TemporaryDirectory data;
    engine::NullAudioEngine audio;
    engine::ScopedAudioEngine installed{&audio};
    std::unique_ptr<Morvek::GameApplication> app;
    engine::SdlHost host;
    GameControls controls;
    Morvek::GameDirector* director = nullptr;
};

TEST_F(GameControlsTest, EscapeWalksBackFromPlayThroughThePausePopupAndTheMenus) {
    Morvek::MorvekMenu* menu = director->getMenu();
    // On the splash screen Escape does nothing.
    ASSERT_EQ(menu->getState(), Morvek::MorvekMenuStates::Main);
    pushKey(SDLK_ESCAPE);
    frames(1);
    EXPECT_EQ(menu->getState(), Morvek::MorvekMenuStates::Main);
    EXPECT_TRUE(director->isMenuVisible());

    // On the play menu it goes back to the splash screen; the Back key of a phone alike.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        ASSERT_TRUE(menu->setState(Morvek::MorvekMenuStates::Play));
        pushKey(key);
        frames(1);
        EXPECT_EQ(menu->getState(), Morvek::MorvekMenuStates::Main) << key;
    }

    // In play it pauses as the pause button does, and a second press resumes.
    ASSERT_TRUE(director->startGame(0));
    frames(1);
    ASSERT_FALSE(director->isPaused());
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_ESCAPE, SDL_KEYDOWN, 1);  // the key held down: counted once
    pushKey(SDLK_ESCAPE, SDL_KEYUP);
    frames(1);
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(pauseShown());
    pushKey(SDLK_ESCAPE);
    frames(1);
    EXPECT_FALSE(pauseShown());
    EXPECT_FALSE(director->isPaused());

    // Other keys leave play alone.
    pushKey(SDLK_SPACE);
    pushKey(SDLK_a);
    frames(1);
    EXPECT_FALSE(director->isPaused());
}

TEST_F(GameControlsTest, EscapeClosesTheOptionsPopup) {
    Morvek::MorvekMenu* menu = director->getMenu();
    ASSERT_TRUE(menu->setState(Morvek::MorvekMenuStates::Play));
    menu->optionsButtonPressed();
    frames(1);
    ASSERT_NE(menu->getOptionsPopup(), nullptr);
    ASSERT_TRUE(menu->getOptionsPopup()->isVisible());
    pushKey(SDLK_ESCAPE);
    frames(1);
    EXPECT_FALSE(menu->getOptionsPopup()->isVisible());
    EXPECT_TRUE(director->isMenuVisible());
}

TEST_F(GameControlsTest, ANewFrameSizeLaysThePlayFieldOutAgain) {
    ASSERT_TRUE(director->startGame(0));
    frames(1);
    engine::Sprite* background = director->getRegularBackground();
    ASSERT_NE(background, nullptr);
    const float oldWidth = engine::Director::getInstance()->getWinSize().width;
    EXPECT_NEAR(background->getPositionX(), oldWidth * 0.5f, 1.0f);

    // A window made square: the design keeps its height and narrows.
    host.getView()->setFrameSize(720, 720);
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    ASSERT_LT(size.width, oldWidth);
    EXPECT_EQ(Morvek::MorvekScene::getInstance()->getContentSize(), size);
    EXPECT_NEAR(background->getPositionX(), size.width * 0.5f, 1.0f);
    EXPECT_NEAR(background->getPositionY(), size.height * 0.5f, 1.0f);
}

}  // namespace
