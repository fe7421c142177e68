/*
 * Checks the row of ten weapon buttons, first its geometry at different screen sizes, then how a
 * choice of weapon travels through the game. A selection made by touch or by a direct
 * weaponSelected call has to show up in three places: the rack, the settings and the melee weapon
 * held by the director. The state tests start the director and its menu first, while the start
 * tests build racks and buttons by themselves, after preparing the settings and items they depend
 * on. Locked or unknown types must leave a usable weapon equipped.
 */
#include <gtest/gtest.h>

#include "director/GameDirector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelButton.h"
#include "ui/MorvekMenu.h"
#include "ui/UiSizes.h"
#include "ui/WeaponButton.h"
#include "ui/WeaponRack.h"

namespace {

using Morvek::MeleeWeaponTypes;
using Morvek::WeaponButton;
using Morvek::WeaponRack;

class WeaponRackLayoutTest : public UiSizedTest {};

TEST_P(WeaponRackLayoutTest, TenButtonsOnePointApartScaledToTheScreen) {
    engine::Layer* parent = engine::Layer::create();
    scene()->addChild(parent);
    WeaponRack* rack = WeaponRack::create();
    ASSERT_NE(rack, nullptr);
    parent->addChild(rack);
    // Fatal on purpose: the loop below indexes buttons 0 to 9 and would be meaningless with
    // another count.
    ASSERT_EQ(rack->numberOfButtons(), 10);
    const float m = KelUtilities::scaleValue(1.0f);
    // Starts with the two outer margins; the loop adds the ten widths and nine gaps. With m = 2
    // and ten buttons 50 wide, that gives 4 + 500 + 18 = 522.
    float expected = 2.0f * m;
    float tallest = 0.0f;
    float x = m;
    for (int i = 0; i < 10; i++) {
        const WeaponButton* button = rack->getButton(i);
        EXPECT_EQ(button->getWeaponType(), i);
        // A tolerance is used because x is a running sum and gathers rounding errors. With m = 2
        // and width 50 the left edges fall at 2, 54, 106 and so on.
        EXPECT_NEAR(button->getPositionX(), x, 1e-3f) << "button " << i;
        EXPECT_FLOAT_EQ(button->getPositionY(), m);
        x += button->getContentSize().width + m;
        expected += button->getContentSize().width + (i < 9 ? m : 0.0f);
        tallest = std::max(tallest, button->getContentSize().height);
    }
    EXPECT_NEAR(rack->getContentSize().width, expected, 1e-3f);
    EXPECT_FLOAT_EQ(rack->getContentSize().height, tallest + 2.0f * m);
    // The rack only ever shrinks to fit: a row 522 wide on a screen 480 wide is scaled by about
    // 0.92, while a narrower row stays at 1 and is not stretched.
    const float scale = expected > width() ? width() / expected : 1.0f;
    EXPECT_FLOAT_EQ(rack->getScaleX(), scale);
    EXPECT_LE(rack->getContentSize().width * rack->getScaleX(), width() + 1e-3f);
    // The marker sits on the bottom edge: at the left end of the first weapon, centred on others.
    EXPECT_EQ(rack->getButton(0)->getEquippedMarker()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(rack->getButton(0)->getEquippedMarker()->getPosition(), engine::Vec2(0, 0));
    const WeaponButton* axe = rack->getButton(1);
    EXPECT_EQ(axe->getEquippedMarker()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(axe->getEquippedMarker()->getPosition(),
              engine::Vec2(axe->getContentSize().width * 0.5f, 0));
    // The silhouette sits behind the centre of the picture.
    EXPECT_EQ(axe->getShadow()->getPosition(), engine::Vec2(axe->getContentSize().width * 0.5f,
                                                            axe->getContentSize().height * 0.5f));
}

// A TEST_P body runs only through an instantiation, so the layout checks depend on this line.
MORVEK_AT_BOTH_SIZES(WeaponRackLayoutTest);

// Fixture with a running director and the menu in its Play state. A fatal failure in SetUp keeps
// the test body from running, so tests may use menu_ and rack_ without null checks.
class WeaponRackTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_NE(startDirector(), nullptr);
        menu_ = director_->getMenu();
        ASSERT_TRUE(menu_->setState(Morvek::MorvekMenuStates::Play));
        rack_ = menu_->getWeaponRack();
        ASSERT_NE(rack_, nullptr);
    }
    // Goes through a touch at the button's centre rather than calling weaponSelected, so
    // visibility and input handling are covered too.
    void tapWeapon(int type) { tap(centreOf(rack_->getButtonForType(type))); }
    // Asks the director's own weapon, which shows whether a choice got beyond the rack.
    int swipeWeapon() const { return director_->getMeleeWeapon()->getType(); }
    Morvek::MorvekMenu* menu_ = nullptr;
    WeaponRack* rack_ = nullptr;
};

TEST_F(WeaponRackTest, ALockedWeaponShowsItsSilhouetteAndCannotBeEquipped) {
    WeaponButton* axe = rack_->getButtonForType(MeleeWeaponTypes::BattleAxe);
    EXPECT_FALSE(axe->isUnlocked());
    EXPECT_FALSE(axe->getButton()->isVisible());
    EXPECT_TRUE(axe->getShadow()->isVisible());
    tapWeapon(MeleeWeaponTypes::BattleAxe);
    EXPECT_EQ(rack_->getEquippedType(), MeleeWeaponTypes::Dagger);
    EXPECT_EQ(settings_->equippedWeapon, MeleeWeaponTypes::Dagger);
    EXPECT_EQ(swipeWeapon(), MeleeWeaponTypes::Dagger);
    // Direct calls are refused as well as taps: first a locked type, then the values just outside
    // the valid range 0 to 9.
    EXPECT_FALSE(rack_->weaponSelected(MeleeWeaponTypes::BattleAxe));
    EXPECT_FALSE(rack_->weaponSelected(-1));
    EXPECT_FALSE(rack_->weaponSelected(10));
    EXPECT_TRUE(rack_->getButtonForType(0)->isEquipped());
    // The Scimitar of Life is free from the start.
    EXPECT_TRUE(rack_->getButtonForType(MeleeWeaponTypes::ScimitarOfLife)->isUnlocked());
}

TEST_F(WeaponRackTest, TappingAnUnlockedWeaponEquipsItAtOnceWithoutASave) {
    // The rack already exists here, so its button has to follow the item's change without being
    // rebuilt.
    items_->getItem("Ice Blade")->setObtained(true);
    ASSERT_TRUE(rack_->getButtonForType(MeleeWeaponTypes::IceBlade)->getButton()->isVisible());
    // Drops earlier sounds so that the click count below covers this tap alone.
    clearSounds();
    tapWeapon(MeleeWeaponTypes::IceBlade);
    EXPECT_EQ(rack_->getEquippedType(), MeleeWeaponTypes::IceBlade);
    EXPECT_EQ(settings_->equippedWeapon, MeleeWeaponTypes::IceBlade);
    EXPECT_EQ(swipeWeapon(), MeleeWeaponTypes::IceBlade);
    // Exactly one button may be equipped, and each marker's visibility must agree with that flag.
    for (int type = 0; type < 10; type++) {
        EXPECT_EQ(rack_->getButtonForType(type)->isEquipped(), type == MeleeWeaponTypes::IceBlade);
        EXPECT_EQ(rack_->getButtonForType(type)->getEquippedMarker()->isVisible(),
                  type == MeleeWeaponTypes::IceBlade);
    }
    EXPECT_EQ(clickCount(), 0);
    // The choice lives in settings_ in memory; equipping must not write the settings file.
    EXPECT_EQ(writable_.readFile(Morvek::SettingsManager::defaultSettingsFileName), "");
    // The equipped one again changes nothing.
    EXPECT_TRUE(rack_->weaponSelected(MeleeWeaponTypes::IceBlade));
    EXPECT_EQ(rack_->getEquippedType(), MeleeWeaponTypes::IceBlade);
}

TEST_F(WeaponRackTest, AWeaponLockedAgainWhileEquippedFallsBackToTheDagger) {
    items_->getItem("Flame Blade")->setObtained(true);
    ASSERT_TRUE(rack_->weaponSelected(MeleeWeaponTypes::FlameBlade));
    // The menu hears the lock and refreshes the rack.
    items_->getItem("Flame Blade")->setObtained(false);
    // Nothing is called on the rack in between: the item's change alone must reach the rack, the
    // settings and the held weapon.
    EXPECT_EQ(rack_->getEquippedType(), MeleeWeaponTypes::Dagger);
    EXPECT_FALSE(rack_->getButtonForType(MeleeWeaponTypes::FlameBlade)->isEquipped());
    EXPECT_TRUE(rack_->getButtonForType(MeleeWeaponTypes::Dagger)->isEquipped());
    EXPECT_EQ(settings_->equippedWeapon, MeleeWeaponTypes::Dagger);
    EXPECT_EQ(swipeWeapon(), MeleeWeaponTypes::Dagger);
}

// Leaves the director unstarted, so each test can set the stored weapon before it creates a rack.
class WeaponRackStartTest : public UiFixture {};

TEST_F(WeaponRackStartTest, AStoredWeaponThatIsLockedGivesWayToTheDagger) {
    // Must come before create, because the rack picks its equipped weapon from the settings while
    // it is being built.
    settings_->equippedWeapon = MeleeWeaponTypes::BusterSword;
    WeaponRack* rack = WeaponRack::create();
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->getEquippedType(), MeleeWeaponTypes::Dagger);
    // The fallback is written back to the settings, not just shown in the rack.
    EXPECT_EQ(settings_->equippedWeapon, MeleeWeaponTypes::Dagger);
    EXPECT_TRUE(rack->getButtonForType(0)->isEquipped());
    EXPECT_FALSE(rack->getButtonForType(MeleeWeaponTypes::BusterSword)->isEquipped());

    items_->getItem("Buster Sword")->setObtained(true);
    // Stored again because the first rack replaced the value with the Dagger.
    settings_->equippedWeapon = MeleeWeaponTypes::BusterSword;
    WeaponRack* unlocked = WeaponRack::create();
    EXPECT_EQ(unlocked->getEquippedType(), MeleeWeaponTypes::BusterSword);
    EXPECT_TRUE(unlocked->getButtonForType(MeleeWeaponTypes::BusterSword)->isEquipped());

    settings_->equippedWeapon = 99;  // not a weapon: the default stored weapon
    WeaponRack* fallback = WeaponRack::create();
    EXPECT_EQ(fallback->getEquippedType(), Morvek::SettingsManager::defaultEquippedWeapon);
}

TEST_F(WeaponRackStartTest, WeaponButtonsKeepTheirListenersOnceEach) {
    WeaponButton* button = WeaponButton::create(MeleeWeaponTypes::DragonClaws);
    ASSERT_NE(button, nullptr);
    // Records the last type received and the number of calls, so a double notification would show
    // as a count of 2.
    struct Counter : Morvek::WeaponButtonListener {
        bool weaponSelected(int type) override {
            last = type;
            count++;
            return true;
        }
        int last = -1;
        int count = 0;
    } first, second;
    EXPECT_FALSE(button->addWeaponButtonListener(nullptr));
    EXPECT_TRUE(button->addWeaponButtonListener(&first));
    // A listener already registered is refused, which keeps it at one call per notification.
    EXPECT_FALSE(button->addWeaponButtonListener(&first));
    EXPECT_TRUE(button->addWeaponButtonListener(&second));
    button->notifyWeaponSelected();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.last, MeleeWeaponTypes::DragonClaws);
    // Removal is by index and closes the gap: the second listener moves from 1 to 0, and index 3
    // is then out of range.
    EXPECT_TRUE(button->removeWeaponButtonListener(0));
    EXPECT_EQ(button->getWeaponButtonListener(0), &second);
    EXPECT_FALSE(button->removeWeaponButtonListener(3));
    // The button starts unequipped, so one toggle returns true and shows the marker.
    EXPECT_TRUE(button->toggleEquipped());
    EXPECT_TRUE(button->getEquippedMarker()->isVisible());
    EXPECT_EQ(WeaponButton::create(-1), nullptr);
}

}  // namespace
