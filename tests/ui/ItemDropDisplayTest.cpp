/*
 * Checks the panel that shows a dropped weapon, first by setting weapon types directly and
 * comparing its layout, then through a drop made by the game director, and last with no weapon at
 * all. The tests share the director and settings of the base fixture, so they see both what the
 * panel shows and what the game has equipped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "director/GameDirector.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/UiSizes.h"

namespace {

using Morvek::ItemDropDisplay;
using Morvek::MeleeWeaponTypes;

class ItemDropDisplayTest : public UiSizedTest {
protected:
    void SetUp() override {
        UiSizedTest::SetUp();
        // The panel belongs to the director, so the director has to start first. A fatal failure
        // here keeps the test body from running, which is why the tests use both pointers
        // unchecked.
        ASSERT_NE(startDirector(), nullptr);
        display_ = director_->getItemDropDisplay();
        ASSERT_NE(display_, nullptr);
    }
    ItemDropDisplay* display_ = nullptr;
};

TEST_P(ItemDropDisplayTest, ACardAtThreeQuartersBetweenHeadingAndButton) {
    EXPECT_FALSE(display_->isVisible());
    EXPECT_EQ(display_->getCard(), nullptr);
    display_->setUnlockedWeaponType(MeleeWeaponTypes::IceBlade);
    const engine::Sprite* card = display_->getCard();
    ASSERT_NE(card, nullptr);
    engine::Sprite* expected = engine::Sprite::create("shopItemSword6.png");
    ASSERT_NE(expected, nullptr);
    // Comparing texture pointers works because loading the same picture twice is expected to yield
    // one shared texture.
    EXPECT_EQ(card->getTexture(), expected->getTexture());
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.75f);
    // The same weapon again keeps the card.
    display_->setUnlockedWeaponType(MeleeWeaponTypes::IceBlade);
    EXPECT_EQ(display_->getCard(), card);

    const float m = KelUtilities::scaleValue(20.0f);
    const engine::Size label = display_->getUnlockedLabel()->getContentSize();
    const engine::Size button = display_->getEquipButton()->getContentSize();
    const engine::Size shown(card->getContentSize().width * 0.75f,
                             card->getContentSize().height * 0.75f);
    // Only the texts get a margin on both sides. With m = 20, a label of 100, a button of 120 and
    // a card of 200, the width is max(160, 200) = 200.
    const float w = std::max(std::max(label.width, button.width) + 2 * m, shown.width);
    EXPECT_FLOAT_EQ(display_->getContentSize().width, w);
    EXPECT_FLOAT_EQ(display_->getContentSize().height,
                    label.height + button.height + shown.height + 2 * m);
    EXPECT_EQ(display_->getEquipButton()->getPosition(), engine::Vec2(w * 0.5f, 0));
    EXPECT_FLOAT_EQ(card->getPositionY(), button.height + m);
    // The label's y is the top edge of the card; the second margin counts in the panel height but
    // not here.
    EXPECT_FLOAT_EQ(display_->getUnlockedLabel()->getPositionY(), button.height + m + shown.height);

    // Any invalid type is stored as -1, not as given, and drops the card.
    display_->setUnlockedWeaponType(-5);
    EXPECT_EQ(display_->getUnlockedWeaponType(), -1);
    EXPECT_EQ(display_->getCard(), nullptr);
    // Without a card its height falls out of the sum, but both margins stay.
    EXPECT_FLOAT_EQ(display_->getContentSize().height, label.height + button.height + 2 * m);
}

TEST_P(ItemDropDisplayTest, ADropAfterAWaveIsShownOnScreenAndEquipItEquipsAtOnce) {
    // Completing wave 0 drops an Uncommon weapon four times in ten: try seeds until one does.
    for (unsigned int seed = 1; seed < 60 && !director_->isDisplayingItem(); seed++) {
        // The seed is set before the game starts, so that each attempt is repeatable.
        KelUtilities::randomSeed(seed);
        ASSERT_TRUE(director_->startGame(0));
        director_->stopWaveCountdown();
        ASSERT_TRUE(director_->incrementCurrentWave());
    }
    // Also catches the loop running out after seed 59 without a drop.
    ASSERT_TRUE(director_->isDisplayingItem());
    ASSERT_TRUE(display_->isVisible());
    const int type = display_->getUnlockedWeaponType();
    ASSERT_TRUE(MeleeWeaponTypes::isValid(type));
    // The whole panel is on screen.
    const engine::Rect box = display_->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), width());
    EXPECT_GE(box.getMinY(), 0.0f);
    EXPECT_LE(box.getMaxY(), height());
    // Sounds from the waves played above must not count towards the single click expected below.
    clearSounds();
    tap(centreOf(display_->getEquipButton()));
    EXPECT_EQ(director_->getMeleeWeapon()->getType(), type);
    EXPECT_EQ(settings_->equippedWeapon, type);
    EXPECT_EQ(clickCount(), 1);
    // Equipping hides only the button; the card stays in view.
    EXPECT_FALSE(display_->getEquipButton()->isVisible());
    EXPECT_TRUE(display_->getCard()->isVisible());
    // Hidden at the end of the countdown, offered again with the next drop.
    director_->hideItemDrop();
    EXPECT_FALSE(display_->isVisible());
    // A new weapon brings the button back even though the last one was equipped and its button
    // hidden.
    display_->setUnlockedWeaponType(MeleeWeaponTypes::DragonClaws);
    display_->setVisible(true);
    EXPECT_TRUE(display_->getEquipButton()->isVisible());
}

TEST_P(ItemDropDisplayTest, EquipItWithoutAWeaponDoesNothing) {
    display_->setVisible(true);
    clearSounds();
    // Called directly, so the result does not hang on a tap hitting the button.
    display_->equipWeaponButtonPressed();
    EXPECT_EQ(clickCount(), 0);
    EXPECT_TRUE(display_->getEquipButton()->isVisible());
    EXPECT_EQ(director_->getMeleeWeapon()->getType(), MeleeWeaponTypes::Dagger);
}

// TEST_P only defines the cases; without an instantiation of the suite none of them would run.
MORVEK_AT_BOTH_SIZES(ItemDropDisplayTest);

}  // namespace
