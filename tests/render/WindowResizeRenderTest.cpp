// The game drawn on a 4:3 window, then on a 16:9 one after the window changed under it: the menu
// and the pause popup are laid out again for the new width. The frames are saved under
// test-output/render/ for a person to look at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "GameRenderFixture.h"
#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/ZombieHeadManager.h"
#include "support/BakedGameAssets.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"
#include "ui/KelButton.h"
#include "ui/MorvekMenu.h"
#include "ui/PausePopup.h"

namespace {

class WindowResizeRender : public GameRenderFixture {
protected:
    void SetUp() override {
        GameRenderFixture::SetUp();
        if (!IsSkipped()) {
            startGame(1024, 768);
        }
    }

    // The window the game sets up for its Large pictures: 768 points high, as wide as the
    // frame's shape makes it; one pixel per point at these sizes.
    void openAt(int width, int height) {
        reopen(width, height, 1024.0f, 768.0f, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
    // Sum of the three channels at a pixel.
    int brightness(int x, int y) const {
        const engine::Color4B c = at(x, y);
        return c.r + c.g + c.b;
    }
    // The button's centre on screen, in pixels (one per point).
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    // Closes the window test's host and turns the leak checker back on.
    void closeWindow() {
        host_.close();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
};

TEST_F(WindowResizeRender, TheMenuAndThePausePopupFollowTheWindowToItsNewWidth) {
    Morvek::MorvekMenu* menu = director_->getMenu();
    director_->getZombieHeadManager()->clearActiveZombieHeads();  // past the splash
    frame();
    ASSERT_EQ(menu->getState(), Morvek::MorvekMenuStates::Play);
    draw("resize_menu_1024x768");
    const engine::Vec2 playBefore = centreOf(menu->getPlayButton());
    EXPECT_LT(playBefore.x, 1024.0f);

    // The window grows to 16:9 under the running game.
    openAt(1366, 768);
    draw("resize_menu_1366x768");
    const engine::Vec2 play = centreOf(menu->getPlayButton());
    EXPECT_FLOAT_EQ(1366.0f - play.x, 1024.0f - playBefore.x) << "still at the bottom-right";
    // The play menu's background reaches the new right edge: nothing is left unpainted there.
    EXPECT_GT(brightness(1360, 384), 60);
    EXPECT_GT(brightness(1360, 700), 60);
    // The play button is drawn where it now stands, not where the old width put it.
    EXPECT_NE(at(static_cast<int>(play.x), static_cast<int>(play.y)),
              at(static_cast<int>(playBefore.x), static_cast<int>(play.y)));

    ASSERT_TRUE(director_->startGame(0));
    frame();
    draw("resize_play_1366x768");
    const int rightEdgeInPlay = brightness(1360, 384);
    const int leftEdgeInPlay = brightness(5, 384);
    director_->pauseButtonPressed();
    frame();
    draw("resize_pause_1366x768");
    // The popup stands in the middle of the new window, and its dim reaches both edges.
    const engine::Vec2 popup = centreOf(director_->getPausePopup());
    EXPECT_NEAR(popup.x, 683.0f, 1.0f);
    EXPECT_LT(brightness(1360, 384), rightEdgeInPlay * 3 / 4);
    EXPECT_LT(brightness(5, 384), leftEdgeInPlay * 3 / 4);
}

TEST_F(WindowResizeRender, ARealWindowResizedByTheUserLaysTheMenuOutAgain) {
    // A window of SDL's own (the offscreen driver makes real windows too), resized as a user
    // drags its corner: the host reads the new drawable size and the game follows it.
    host_.close();
    engine::SdlHost::Options options;
    options.title = "resize-test";
    options.width = 1024;
    options.height = 768;
    options.vsync = false;
    options.renderer = engine::SdlHost::RendererChoice::Sdl;
    // SDL's software renderer draws into the window's own surface, which follows the window's
    // size on every driver (the offscreen driver's GL surfaces keep the size they were made at).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The display's own libraries keep some of what they allocate while a window lives; the
    // same game code runs under the leak checker in the headless test above.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    const bool opened = host_.open(options, nullptr);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!opened || host_.getView()->getWindow() == nullptr) {
        closeWindow();
        GTEST_SKIP() << "no window can be made here";
    }
    ASSERT_TRUE(host_.getView()->setDesignResolutionSize(1024.0f, 768.0f,
                                                         engine::ResolutionPolicy::FIXED_HEIGHT));
    Morvek::MorvekMenu* menu = director_->getMenu();
    director_->getZombieHeadManager()->clearActiveZombieHeads();
    frame();
    draw("resize_window_1024x768");
    const engine::Vec2 before = centreOf(menu->getPlayButton());

    SDL_SetWindowSize(host_.getView()->getWindow(), 1366, 768);
    frameWidth_ = 1366;
    draw("resize_window_1366x768");
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getWinSize().width, 1366.0f);
    EXPECT_FLOAT_EQ(layer_->getContentSize().width, 1366.0f);
    const engine::Vec2 after = centreOf(menu->getPlayButton());
    EXPECT_FLOAT_EQ(1366.0f - after.x, 1024.0f - before.x);
    EXPECT_GT(brightness(1360, 384), 60) << "the menu's background reaches the new edge";
    closeWindow();
}

}  // namespace
