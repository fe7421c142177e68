// Every screen of the user interface drawn by the real renderer with the baked pictures and
// fonts, at a 4:3 and a 16:9 screen, saved under test-output/ui/ for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameRenderFixture.h"
#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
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
#include "game/carnage/MeleeWeaponTypes.h"
#include "support/BakedGameAssets.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"
#include "ui/InfoPopup.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"

namespace {

using Morvek::MorvekMenuStates;

// One screen to test, in pixels. The name ends up in the picture's file name and in the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct Screen {
    int width;
    int height;
    const char* name;
};

// Starts the game on the screen given by the parameter and lets tests ask about the picture in
// design points, whatever the pixel size. The helpers that look at pixels see the last frame
// drawn, so call shoot() after a change and before them.
class UiScreensRender : public GameRenderFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        GameRenderFixture::SetUp();
        // A skip or a fatal failure inside a called function returns from that function only, so
        // both are checked here before going on with a game that was not started.
        if (IsSkipped()) {
            return;
        }
        const Screen screen = GetParam();
        // As the game sets the view up for the Large pictures: 768 points high, as wide as the
        // screen's shape makes it (1365 points on a 16:9 screen).
        startGame(screen.width, screen.height);
        if (HasFatalFailure()) {
            return;
        }
        // 1.0 on the 1024x768 screen and 720 / 768 = 0.9375 on the 1280x720 one.
        pixelsPerPoint_ = static_cast<float>(screen.height) / 768.0f;
        window_ = engine::Director::getInstance()->getWinSize();
        menu_ = director_->getMenu();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use menu_
        // without checking it.
        ASSERT_NE(menu_, nullptr);
    }

    // Draws the scene and keeps the picture as test-output/ui/<what>_<screen>.png.
    void shoot(const std::string& what) {
        const std::string name = what + "_" + GetParam().name;
        draw("ui_" + name);
        const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "ui";
        // Does nothing when the directory is already there.
        std::filesystem::create_directories(dir);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels_.data(), width_, height_));
        EXPECT_TRUE(image.saveToPNG((dir / (name + ".png")).string()));
    }
    // The pixel under a point of the design space.
    engine::Color4B pixel(float x, float y) const {
        // Scales and cuts to a whole pixel, then clamps: on the 4:3 screen the right edge, x =
        // 1024, would be one past the last column and becomes 1023. Points off the screen
        // therefore read the nearest border pixel instead of running out of the picture.
        const int px = std::min(static_cast<int>(x * pixelsPerPoint_), GetParam().width - 1);
        const int py = std::min(static_cast<int>(y * pixelsPerPoint_), GetParam().height - 1);
        return at(std::max(px, 0), std::max(py, 0));
    }
    // Sum of the three channels: the dim layer halves it.
    int brightness(float x, float y) const {
        const engine::Color4B c = pixel(x, y);
        return c.r + c.g + c.b;
    }
    // Whether a node's rectangle on screen holds the white of a text fill somewhere.
    bool showsWhiteText(const engine::Node* node) const {
        // Takes the node's lower left and upper right corners into screen points and samples every
        // second point between them. This suits nodes that are not rotated or mirrored; an empty
        // rectangle gives false. White in the node's own artwork would count as text too.
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        for (float y = a.y; y < b.y; y += 2.0f) {
            for (float x = a.x; x < b.x; x += 2.0f) {
                const engine::Color4B c = pixel(x, y);
                // All three channels must be high, which rules out bright colours such as yellow,
                // while 235 rather than 255 leaves room for softened glyph edges.
                if (c.r > 235 && c.g > 235 && c.b > 235) {
                    return true;
                }
            }
        }
        return false;
    }
    void enterPlayScreen() {
        // With the heads gone, the menu needs a frame to notice and move on to Play, so the state
        // is checked only after frame().
        director_->getZombieHeadManager()->clearActiveZombieHeads();
        frame();
        ASSERT_EQ(menu_->getState(), MorvekMenuStates::Play);
    }

    // Borrowed from the director, never released here.
    Morvek::MorvekMenu* menu_ = nullptr;
    float pixelsPerPoint_ = 1.0f;
    engine::Size window_;
};

TEST_P(UiScreensRender, SplashAndPlayMenu) {
    shoot("splash");
    // The head to slash hangs in the lower right, drawn over the splash picture.
    ASSERT_NE(menu_->getMenuHead(), nullptr);
    const engine::Vec2 head = menu_->getMenuHead()->getPosition();
    // Compares the head's centre with a point 120 above it; equal colours would mean that the head
    // was not drawn.
    EXPECT_NE(pixel(head.x, head.y), pixel(head.x, head.y + 120.0f));

    // Progress is set before the play screen opens, so that the menu has a high score and an
    // obtained weapon to show.
    items_->setHighestWaveUnlocked(7);
    items_->getItem("Ice Blade")->setObtained(true);
    settings_->highScore = 1350;
    enterPlayScreen();
    shoot("play_menu");
    for (const KelButton* button : {menu_->getPlayButton(), menu_->getOptionsButton(),
                                    menu_->getInfoButton(), menu_->getLeaderboardsButton()}) {
        // The button's text is printed on failure, to tell which one in the loop it was.
        EXPECT_TRUE(showsWhiteText(button)) << *button->getText();
    }
    EXPECT_TRUE(showsWhiteText(menu_->getTitleLabel()));
    EXPECT_TRUE(menu_->getHighScoreLabel()->isVisible());
    // Drawn on screen between the play button and the weapons panel, clear of both.
    const engine::Rect score = menu_->getHighScoreLabel()->getBoundingBox();
    const engine::Rect play = menu_->getPlayButton()->getBoundingBox();
    EXPECT_TRUE(showsWhiteText(menu_->getHighScoreLabel()));
    // With y growing upwards, the score's lower edge must not be below the play button's top, nor
    // its upper edge above the panel's bottom. Touching is allowed, and 1e-3 takes up float
    // rounding.
    EXPECT_GE(score.getMinY(), play.getMaxY() - 1e-3f);
    EXPECT_LE(score.getMaxY(), menu_->getWeaponsBackground()->getBoundingBox().getMinY() + 1e-3f);
    EXPECT_LE(score.getMaxX(), window_.width);
}

TEST_P(UiScreensRender, OptionsAndInformation) {
    enterPlayScreen();
    shoot("play_menu_plain");
    // Measured before the popup opens, as the value to compare the dimmed corner with. A corner of
    // 300 must drop below 225, and halving gives 150. The corner must not be black to begin with,
    // since 0 is not less than 0.
    const int corner = brightness(5, 5);
    menu_->setState(MorvekMenuStates::Options);
    shoot("options");
    // The dim covers the menu around the panel, the panel's texts are drawn.
    EXPECT_LT(brightness(5, 5), corner * 3 / 4);
    const Morvek::OptionsPopup* options = menu_->getOptionsPopup();
    // Starts at 1, so button 0 is not required to show white text.
    for (int i = 1; i < options->numberOfButtons(); i++) {
        EXPECT_TRUE(showsWhiteText(options->getButton(i))) << *options->getButton(i)->getText();
    }
    // The longer "OFF" texts stay inside their buttons.
    Morvek::OptionsPopup* switches = menu_->getOptionsPopup();
    // These calls toggle rather than set, so the "OFF" texts appear only if sound and music were
    // on before.
    switches->toggleSoundButtonPressed();
    switches->toggleMusicButtonPressed();
    // Needed before the checks below, which would otherwise look at the picture with the old
    // texts.
    shoot("options_off");
    for (int i = 1; i < switches->numberOfButtons(); i++) {
        const KelButton* button = switches->getButton(i);
        EXPECT_TRUE(showsWhiteText(button)) << *button->getText();
        EXPECT_LE(button->getLabel()->getBoundingBox().size.width, button->getContentSize().width)
            << *button->getText();
    }
    menu_->setState(MorvekMenuStates::Info);
    shoot("information");
    EXPECT_TRUE(showsWhiteText(menu_->getInfoPopup()->getTitleLabel()));
    EXPECT_TRUE(showsWhiteText(menu_->getInfoPopup()->getFooterLabel()));
}

TEST_P(UiScreensRender, PauseAndLose) {
    enterPlayScreen();
    ASSERT_TRUE(director_->startGame(3));
    director_->stopWaveCountdown();
    // The score matters beyond this picture: it beats the high score of 10 set below and must come
    // back as "HIGH SCORE: 27" after the second round.
    ASSERT_TRUE(director_->setScore(27));
    frame();
    shoot("play");
    const int corner = brightness(window_.width * 0.5f, 8.0f);
    director_->pauseButtonPressed();
    shoot("pause");
    // The + 1 lets a spot that was already black pass: 0 < 0 · 3 / 4 + 1.
    EXPECT_LT(brightness(window_.width * 0.5f, 8.0f), corner * 3 / 4 + 1);
    const Morvek::PausePopup* pause = director_->getPausePopup();
    for (int i = 1; i < pause->numberOfButtons(); i++) {
        EXPECT_TRUE(showsWhiteText(pause->getButton(i))) << *pause->getButton(i)->getText();
    }
    // Lost with a new high score, then with a standing one.
    director_->getPausePopup()->resumeButtonPressed();
    // Lowered just before the loss, so that 27 counts as a new record.
    settings_->highScore = 10;
    ASSERT_TRUE(director_->setLives(0));
    // The popup is looked for only after a frame has run with no lives left.
    frame();
    ASSERT_TRUE(director_->getLosePopup()->isVisible());
    shoot("lose_new_high_score");
    EXPECT_EQ(director_->getLosePopup()->getHighScoreLabel()->getString(), "NEW HIGH SCORE!");
    EXPECT_TRUE(showsWhiteText(director_->getLosePopup()->getTitleLabel()));

    // Hidden by hand, so that the second loss has to bring the popup up anew.
    director_->getLosePopup()->setVisible(false);
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    // Below the standing 27, so the label must show the old record; this also proves that the
    // first loss stored it.
    ASSERT_TRUE(director_->setScore(4));
    ASSERT_TRUE(director_->setLives(0));
    frame();
    shoot("lose");
    EXPECT_EQ(director_->getLosePopup()->getHighScoreLabel()->getString(), "HIGH SCORE: 27");
    for (int i = 0; i < director_->getLosePopup()->numberOfButtons(); i++) {
        EXPECT_TRUE(showsWhiteText(director_->getLosePopup()->getButton(i)));
    }
    // With the side panel of an unlocked weapon.
    director_->getLosePopup()->setUnlockedWeaponType(Morvek::MeleeWeaponTypes::IceBlade);
    shoot("lose_unlocked_weapon");
    EXPECT_TRUE(showsWhiteText(director_->getLosePopup()->getEquipButton()));
    const engine::Rect side = director_->getLosePopup()->getUnlockedPanel()->getBoundingBox();
    EXPECT_GE(side.getMinY(), 0.0f);
    EXPECT_LE(side.getMaxY(), window_.height);
}

TEST_P(UiScreensRender, ItemDropAfterAWave) {
    enterPlayScreen();
    // Whether a wave drops an item depends on chance, so seeds 1 to 59 are tried until one does.
    // Seeding before startGame() puts the whole round under that seed, which makes a run
    // repeatable.
    for (unsigned int seed = 1; seed < 60 && !director_->isDisplayingItem(); seed++) {
        KelUtilities::randomSeed(seed);
        ASSERT_TRUE(director_->startGame(0));
        director_->stopWaveCountdown();
        ASSERT_TRUE(director_->incrementCurrentWave());
    }
    // Fails here if no seed gave a drop, before the checks below look at a panel that is not
    // showing.
    ASSERT_TRUE(director_->isDisplayingItem());
    frame();
    shoot("item_drop");
    const Morvek::ItemDropDisplay* drop = director_->getItemDropDisplay();
    EXPECT_TRUE(showsWhiteText(drop->getEquipButton()));
    EXPECT_TRUE(showsWhiteText(drop->getUnlockedLabel()));
    // The panel and the completion notice below it are on screen, apart.
    const engine::Rect box = drop->getBoundingBox();
    EXPECT_GE(box.getMinY(), 0.0f);
    EXPECT_LE(box.getMaxY(), window_.height);
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), window_.width);
    const KelLabel* notice = director_->getNotificationLabel();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // The notice's top edge may touch the panel's bottom edge but not cross it.
    EXPECT_LE(notice->getBoundingBox().getMaxY(), box.getMinY() + 1e-3f);
    EXPECT_GE(notice->getBoundingBox().getMinY(), 0.0f);
}

// Runs each of the tests above once per screen; a further screen needs only another entry here.
INSTANTIATE_TEST_SUITE_P(Screens, UiScreensRender,
                         ::testing::Values(Screen{1024, 768, "1024x768"},
                                           Screen{1280, 720, "1280x720"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Gives readable test names such as
                             // Screens/UiScreensRender.PauseAndLose/1280x720 in place of a running
                             // number.
                             return std::string(info.param.name);
                         });

}  // namespace
