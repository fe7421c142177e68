/*
 * Checks how weapon perks become text and how weapon cards, rarity panels and the grid of panels
 * lay themselves out. perkLines turns a weapon's record into lines, and a card shows these under
 * or beside its picture, with the name above it. A panel shares its width among the cards of one
 * rarity and fits them below its header; the collection spreads six panels over its parent. Sizing
 * a panel places its cards, so a test that needs certain card sizes sets them first. Most expected
 * positions are worked out from measured label and picture sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/Rarities.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelLabel.h"
#include "ui/MorvekStyle.h"
#include "ui/UiSizes.h"
#include "ui/WeaponInfo.h"
#include "ui/WeaponInfoPanel.h"
#include "ui/WeaponInfoPanelCollection.h"

namespace {

using Morvek::MeleeWeaponTypes;
using Morvek::WeaponInfo;
using Morvek::WeaponInfoPanel;
using Morvek::WeaponInfoPanelCollection;
using Lines = std::vector<std::string>;

TEST(WeaponInfoPerksTest, EveryWeaponShowsItsPerksInOrder) {
    struct Case {
        int type;
        Lines lines;
    };
    // The ScimitarOfLife row fixes the order of the lines: damage, score, life, bomb immunity,
    // drop chance. Types run from 0 to 9, and the two rows outside that range expect an empty
    // list.
    const Case cases[] = {
        {MeleeWeaponTypes::Dagger, {}},
        {MeleeWeaponTypes::BattleAxe, {"Double Score!"}},
        {MeleeWeaponTypes::DragonClaws, {"Increased Hit Radius"}},
        {MeleeWeaponTypes::EclipseCutlass, {"+1 Life"}},
        {MeleeWeaponTypes::BusterSword, {"Larger Zombies!"}},
        {MeleeWeaponTypes::LightningBlade, {"Double Damage!"}},
        {MeleeWeaponTypes::IceBlade, {"Slow Zombies"}},
        {MeleeWeaponTypes::FlameBlade, {"+5% Drop Chance"}},
        {MeleeWeaponTypes::HiTechSword, {"Double Damage!", "3x Bomb Immunity"}},
        {MeleeWeaponTypes::ScimitarOfLife,
         {"Double Damage!", "Double Score!", "+1 Life", "4x Bomb Immunity", "+5% Drop Chance"}},
        {-1, {}},
        {10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeaponInfo::perkLines(c.type), c.lines) << "type " << c.type;
    }
}

TEST(WeaponInfoPerksTest, MultipliersAndScalesAreWordedByTheirValue) {
    // A copy, so the shared table stays as it is for the other tests. Record 0 has no perks of its
    // own, and a changed multiplier or scale goes back to its neutral 1.0 before the next field is
    // tried, so one line is expected at a time.
    Morvek::MeleeWeaponInfo record = MeleeWeaponTypes::meleeWeaponInfo[0];
    record.scoreMultiplier = 1.5f;
    // A multiplier of 2 is worded as Double, while 1.5 is printed with six decimals, the way
    // std::to_string writes a float.
    EXPECT_EQ(WeaponInfo::perkLines(record), Lines{"1.500000x Score!"});
    record.scoreMultiplier = 2.0f;
    EXPECT_EQ(WeaponInfo::perkLines(record), Lines{"Double Score!"});
    record.scoreMultiplier = 1.0f;
    record.zombieHeadScale = 0.8f;
    EXPECT_EQ(WeaponInfo::perkLines(record), Lines{"Smaller Zombies!"});
    record.zombieHeadScale = 1.0f;
    // The fraction is cut off, not rounded: 2.9 is shown as 2.
    record.additionalDropChance = 2.9f;
    EXPECT_EQ(WeaponInfo::perkLines(record), Lines{"+2% Drop Chance"});
}

class WeaponInfoTest : public UiSizedTest {
protected:
    // Content height without the node's own scale. It fits the labels as it is, but a picture's
    // has to be multiplied by its scale to give the height as drawn.
    static float heightOf(const engine::Node* node) { return node->getContentSize().height; }
};

TEST_P(WeaponInfoTest, CardSizesFollowThePerkCount) {
    WeaponInfo* dagger = WeaponInfo::create(MeleeWeaponTypes::Dagger);
    ASSERT_NE(dagger, nullptr);
    const engine::Sprite* picture = dagger->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.625f);
    const float pictureHeight = picture->getContentSize().height * 0.625f;
    const float name = heightOf(dagger->getNameLabel());
    // The sums below take name as the height of a single line, so a wrapped name would upset them.
    ASSERT_EQ(dagger->getNameLabel()->getStringNumLines(), 1);
    // The room for perks stays although the dagger has none. With a name 30 high and a picture
    // drawn 80 high, the card is 30 + 80 + 60 = 170 high and the picture starts at 60.
    EXPECT_EQ(dagger->numberOfEffectLabels(), 0);
    // Two name-line heights reserved under the picture.
    EXPECT_FLOAT_EQ(dagger->getContentSize().height, name + pictureHeight + 2.0f * name);
    EXPECT_FLOAT_EQ(dagger->getPicture()->getPositionY(), 2.0f * name);

    WeaponInfo* axe = WeaponInfo::create(MeleeWeaponTypes::BattleAxe);
    ASSERT_NE(axe, nullptr);
    ASSERT_EQ(axe->numberOfEffectLabels(), 1);
    const KelLabel* line = axe->getEffectLabel(0);
    EXPECT_EQ(line->getString(), "Double Score!");
    // As wide as its picture or its widest line, whichever is wider.
    EXPECT_FLOAT_EQ(
        axe->getContentSize().width,
        std::max({axe->getPicture()->getContentSize().width * 0.625f, line->getContentSize().width,
                  axe->getNameLabel()->getContentSize().width}));
    // Perk lines are placed by their horizontal centre, so half the card's width centres them.
    EXPECT_FLOAT_EQ(line->getPositionX(), axe->getContentSize().width * 0.5f);

    // Two lines stay in one centred column, the first above the second.
    WeaponInfo* hiTech = WeaponInfo::create(MeleeWeaponTypes::HiTechSword);
    ASSERT_NE(hiTech, nullptr);
    ASSERT_EQ(hiTech->numberOfEffectLabels(), 2);
    EXPECT_EQ(hiTech->getEffectLabel(0)->getString(), "Double Damage!");
    EXPECT_FLOAT_EQ(hiTech->getEffectLabel(0)->getPositionX(),
                    hiTech->getEffectLabel(1)->getPositionX());
    // Heights are measured to a label's bottom edge, so the upper line starts exactly where the
    // lower one ends, with no gap.
    EXPECT_FLOAT_EQ(
        hiTech->getEffectLabel(0)->getPositionY(),
        hiTech->getEffectLabel(1)->getPositionY() + heightOf(hiTech->getEffectLabel(1)));
    EXPECT_GE(hiTech->getPicture()->getPositionY(),
              hiTech->getEffectLabel(0)->getPositionY() + heightOf(hiTech->getEffectLabel(0)));

    // Five lines form a column right of the picture, read top to bottom.
    WeaponInfo* scimitar = WeaponInfo::create(MeleeWeaponTypes::ScimitarOfLife);
    ASSERT_NE(scimitar, nullptr);
    ASSERT_EQ(scimitar->numberOfEffectLabels(), 5);
    const float pictureWidth = scimitar->getPicture()->getContentSize().width * 0.625f;
    for (int i = 0; i < 5; i++) {
        const KelLabel* label = scimitar->getEffectLabel(i);
        // A label's left edge is its centre less half its width. It has to lie past the picture's
        // drawn width, and 0.01 allows for rounding.
        EXPECT_GE(label->getPositionX() - label->getContentSize().width * 0.5f,
                  pictureWidth - 0.01f);
        if (i > 0) {
            const KelLabel* above = scimitar->getEffectLabel(i - 1);
            EXPECT_FLOAT_EQ(above->getPositionY(), label->getPositionY() + heightOf(label));
        }
    }
    EXPECT_FLOAT_EQ(scimitar->getEffectLabel(4)->getPositionY(),
                    2.0f * heightOf(scimitar->getEffectLabel(0)));

    // create returns null for a type outside 0 to 9, so a caller has to check the result before
    // using the card.
    EXPECT_EQ(WeaponInfo::create(-1), nullptr);
    EXPECT_EQ(WeaponInfo::create(10), nullptr);
}

TEST_P(WeaponInfoTest, CardLinesWrapBetweenWordsNeverInsideOne) {
    // A word broken in two would leave the label narrower than that word alone.
    const auto widestWord = [](const std::string& text) {
        // Splits the text at its spaces and measures the parts as labels of their own. "Double
        // Score!" has 13 characters: the parts run from 0 to 6 and from 7 to 13, then start
        // becomes 14 and the loop ends. An empty text gives 0.
        float widest = 0.0f;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find(' ', start);
            // npos has to become the text's end before the + 1 below, since npos + 1 wraps to 0
            // and the loop would start over for ever.
            end = end == std::string::npos ? text.size() : end;
            // Two spaces in a row give an empty part, which needs no label.
            if (end > start) {
                // The widths can be compared only if the word is set in the same size and style as
                // the card's texts, so these arguments have to follow those of the card.
                KelLabel* word = Morvek::MorvekStyle::createLabel(
                    text.substr(start, end - start), KelUtilities::scaleValue(26.0f),
                    engine::Color4B(128, 0, 0, 255), 0.0f, KelUtilities::scaleValue(-1.0f));
                widest = std::max(widest, word->getContentSize().width);
            }
            start = end + 1;
        }
        return widest;
    };
    for (int type = 0; type < MeleeWeaponTypes::numberOfMeleeWeaponTypes; type++) {
        WeaponInfo* card = WeaponInfo::create(type);
        ASSERT_NE(card, nullptr);
        const KelLabel* name = card->getNameLabel();
        // Half a point of slack covers rounding in the measured widths.
        EXPECT_GE(name->getContentSize().width + 0.5f, widestWord(name->getString()))
            << name->getString();
        for (int i = 0; i < card->numberOfEffectLabels(); i++) {
            const KelLabel* line = card->getEffectLabel(i);
            EXPECT_GE(line->getContentSize().width + 0.5f, widestWord(line->getString()))
                << line->getString();
        }
    }
}

TEST_P(WeaponInfoTest, FittedCardsShrinkTheirPicturesNotTheirTexts) {
    WeaponInfo* axe = WeaponInfo::create(MeleeWeaponTypes::BattleAxe);
    ASSERT_NE(axe, nullptr);
    // Taken before any fitting, because getNaturalHeight follows the current picture scale and
    // changes with the fitHeight calls below.
    const float natural = axe->getNaturalHeight();
    const float name = heightOf(axe->getNameLabel());
    const float line = heightOf(axe->getEffectLabel(0));
    const float picture = axe->getPicture()->getContentSize().height;
    struct Case {
        float height;
        float pictureScale;
    };
    // With a picture 200 high, giving up 20 points costs 20 / 200 = 0.1 of scale. The rows run on
    // one card in this order, so the last one also shows that a card shrunk to its smallest
    // picture grows back.
    const Case cases[] = {
        // 20 points less: the picture alone gives them up.
        {natural - 20.0f, WeaponInfo::PICTURE_SCALE - 20.0f / picture},
        // Never below its smallest, however short the room.
        {0.0f, WeaponInfo::MIN_PICTURE_SCALE},
        // Room to spare: back at its full scale, no larger.
        {natural + 500.0f, WeaponInfo::PICTURE_SCALE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        axe->fitHeight(c.height);
        EXPECT_NEAR(axe->getPictureScale(), c.pictureScale, 1e-5f);
        // The height lost is the picture's alone: its content height times the scale it gave up.
        EXPECT_NEAR(axe->getNaturalHeight(),
                    natural - picture * (WeaponInfo::PICTURE_SCALE - c.pictureScale), 1e-3f);
        // The card takes its natural height and not the height asked for. Asked for 0 it stops at
        // the smallest picture, and 500 points to spare go unused.
        EXPECT_FLOAT_EQ(axe->getContentSize().height, axe->getNaturalHeight());
        EXPECT_FLOAT_EQ(heightOf(axe->getNameLabel()), name);
        EXPECT_FLOAT_EQ(heightOf(axe->getEffectLabel(0)), line);
        // The picture still stands between the perk and the name.
        EXPECT_GE(axe->getPicture()->getPositionY(),
                  axe->getEffectLabel(0)->getPositionY() + line - 1e-3f);
        // The picture's top is its bottom edge plus its drawn height; it may touch the name but
        // not reach into it.
        EXPECT_LE(axe->getPicture()->getPositionY() + picture * axe->getPicture()->getScaleY(),
                  axe->getNameLabel()->getPositionY() + 1e-3f);
    }
}

TEST_P(WeaponInfoTest, AWiderTextWidthUnwrapsNamesAndLonePerks) {
    WeaponInfo* axe = WeaponInfo::create(MeleeWeaponTypes::BattleAxe);
    ASSERT_NE(axe, nullptr);
    // At its picture's width both texts take two lines.
    ASSERT_EQ(axe->getNameLabel()->getStringNumLines(), 2);
    ASSERT_EQ(axe->getEffectLabel(0)->getStringNumLines(), 2);
    // Kept by value, to show below that a text width of 0 brings back exactly this size.
    const engine::Size natural = axe->getContentSize();
    // Far wider than either text, so neither has to wrap. The card loses the height of the dropped
    // lines and gains width, as it is as wide as its widest part.
    axe->setTextWidth(1000.0f);
    EXPECT_EQ(axe->getNameLabel()->getStringNumLines(), 1);
    EXPECT_EQ(axe->getEffectLabel(0)->getStringNumLines(), 1);
    EXPECT_LT(axe->getNaturalHeight(), natural.height);
    EXPECT_GT(axe->getContentSize().width, natural.width);
    // Zero does not squeeze the texts to nothing; it makes them wrap at the picture's width again.
    axe->setTextWidth(0.0f);
    EXPECT_EQ(axe->getNameLabel()->getStringNumLines(), 2);
    EXPECT_EQ(axe->getContentSize(), natural);

    // Beside a column of perks the name keeps to its picture.
    WeaponInfo* scimitar = WeaponInfo::create(MeleeWeaponTypes::ScimitarOfLife);
    ASSERT_NE(scimitar, nullptr);
    const int lines = scimitar->getNameLabel()->getStringNumLines();
    // The name has to be wrapped to begin with, or an unchanged line count would prove nothing.
    ASSERT_GT(lines, 1);
    scimitar->setTextWidth(1000.0f);
    EXPECT_EQ(scimitar->getNameLabel()->getStringNumLines(), lines);
}

TEST_P(WeaponInfoTest, ExtraHeightLiftsTheNameToTheTop) {
    WeaponInfo* axe = WeaponInfo::create(MeleeWeaponTypes::BattleAxe);
    ASSERT_NE(axe, nullptr);
    const engine::Size natural = axe->getContentSize();
    const float name = heightOf(axe->getNameLabel());
    // A negative width refuses the whole call, so the valid height of 10 is not taken either.
    EXPECT_FALSE(axe->setContentSize(-1, 10));
    EXPECT_EQ(axe->getContentSize(), natural);
    ASSERT_TRUE(axe->setContentSize(natural.width, natural.height + 100.0f));
    // The name's top reaches the card's top, a one-line name half a line below it.
    const float lowered = axe->getNameLabel()->getStringNumLines() == 1 ? name * 0.5f : 0.0f;
    EXPECT_FLOAT_EQ(axe->getNameLabel()->getPositionY() + name, natural.height + 100.0f - lowered);
    WeaponInfo* dagger = WeaponInfo::create(MeleeWeaponTypes::Dagger);
    ASSERT_NE(dagger, nullptr);
    // This makes sure that the one-line case is tested, whichever case the axe fell into. With a
    // name 30 high and a card grown from 170 to 220, the name's top stands at 220 - 15 = 205.
    ASSERT_EQ(dagger->getNameLabel()->getStringNumLines(), 1);
    const float daggerName = heightOf(dagger->getNameLabel());
    const float daggerHeight = dagger->getContentSize().height;
    ASSERT_TRUE(dagger->setContentSize(dagger->getContentSize().width, daggerHeight + 50.0f));
    EXPECT_FLOAT_EQ(dagger->getNameLabel()->getPositionY() + daggerName,
                    daggerHeight + 50.0f - daggerName * 0.5f);
}

TEST_P(WeaponInfoTest, PanelsHoldTheirRarityTextsAndWeapons) {
    struct Case {
        int rarity;
        bool range;
        const char* rangeText;
        const char* rarityText;
        const char* chance;
        std::vector<int> weapons;
    };
    // The two rarities without a level range still carry the text N/A, but their level and range
    // labels are hidden. Exotic has an empty chance text. The weapons are types, in the order of
    // the panel's cards.
    const Case cases[] = {
        {0, false, "N/A", "Common", "(Free)", {0}},
        {1, true, "0 - 5", "Uncommon", "(40% chance)", {1, 2}},
        {2, true, "6 - 10", "Unique", "(20% chance)", {3, 4}},
        {3, true, "11 - 15", "Rare", "(10% chance)", {5, 6}},
        {4, true, "16 - 20", "Legendary", "(5% chance)", {7, 8}},
        {5, false, "N/A", "Exotic", "", {9}},
    };
    for (const Case& c : cases) {
        WeaponInfoPanel* panel = WeaponInfoPanel::create(c.rarity);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getLevelLabel()->isVisible(), c.range) << c.rarityText;
        EXPECT_EQ(panel->getRangeLabel()->isVisible(), c.range) << c.rarityText;
        EXPECT_EQ(panel->getLevelLabel()->getString(), "LEVEL");
        EXPECT_EQ(panel->getRangeLabel()->getString(), c.rangeText);
        EXPECT_EQ(panel->getRarityLabel()->getString(), c.rarityText);
        EXPECT_EQ(panel->getChanceLabel()->getString(), c.chance);
        // Fatal on purpose, since the loop below fetches a card for each expected weapon.
        ASSERT_EQ(panel->numberOfWeaponInfos(), static_cast<int>(c.weapons.size()));
        for (std::size_t i = 0; i < c.weapons.size(); i++) {
            EXPECT_EQ(panel->getWeaponInfo(static_cast<int>(i))->getNameLabel()->getString(),
                      MeleeWeaponTypes::toString(c.weapons[i]));
        }
        // Without the level column the class name is centred; with it, it is centred in the
        // right half of the parchment inside the frame's border.
        panel->setContentSize(600, 400);
        // With a side of 60 the parchment runs from 60 to 540, and the centre of its right half is
        // 600 - 60 - 480 / 4 = 420. Without the level column the name moves to 300, the middle of
        // the panel.
        const float side = 600.0f * (WeaponInfoPanel::FRAME_SIDE + WeaponInfoPanel::FRAME_AIR);
        EXPECT_FLOAT_EQ(panel->getRarityLabel()->getPositionX(),
                        c.range ? 600.0f - side - (600.0f - 2.0f * side) * 0.25f : 300.0f);
    }
}

TEST_P(WeaponInfoTest, CardsSpreadAcrossThePanelWithWiderMiddleGap) {
    WeaponInfoPanel* pair = WeaponInfoPanel::create(1);
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->numberOfWeaponInfos(), 2);
    WeaponInfo* first = pair->getWeaponInfo(0);
    WeaponInfo* second = pair->getWeaponInfo(1);
    // Cards of width 200 in a panel 1000 wide share the 800 of parchment inside the border:
    // gap 400 / 3, outer gaps 0.875 of it and the middle one 1.25, so the pair is centred.
    first->setContentSize(200, first->getContentSize().height);
    second->setContentSize(200, second->getContentSize().height);
    // Sizing the panel places the cards by the widths they have now, so the widths of 200 have to
    // be set before this call.
    ASSERT_TRUE(pair->setContentSize(1000, 500));
    const float side = 1000.0f * (WeaponInfoPanel::FRAME_SIDE + WeaponInfoPanel::FRAME_AIR);
    // The gaps use up the free width, as 0.875 + 1.25 + 0.875 = 3. With a side of 100 one gap is
    // 133.3, and the card centres stand at 316.7 and 683.3.
    const float gap = (1000.0f - 2.0f * side - 400.0f) / 3.0f;
    EXPECT_NEAR(first->getPositionX(), side + 0.875f * gap + 100.0f, 1e-3f);
    EXPECT_NEAR(second->getPositionX(), side + 0.875f * gap + 200.0f + 1.25f * gap + 100.0f, 1e-3f);
    EXPECT_NEAR(first->getPositionX() + second->getPositionX(), 1000.0f, 1e-3f);
    // The header is as high as the taller of its two columns: level above range, or class name
    // above chance.
    const float top = std::max(heightOf(pair->getLevelLabel()) + heightOf(pair->getRangeLabel()),
                               heightOf(pair->getRarityLabel()) + heightOf(pair->getChanceLabel()));
    // Inside the frame's borders, top and bottom.
    const float inset = 500.0f * (WeaponInfoPanel::FRAME_INSET + WeaponInfoPanel::FRAME_AIR);
    // The card is stretched to the room that is left. The header, both insets and one more strip
    // of air below the header come off the panel's 500.
    EXPECT_FLOAT_EQ(first->getContentSize().height,
                    500.0f - top - 2.0f * inset - 500.0f * WeaponInfoPanel::FRAME_AIR);
    // Cards are placed by their bottom edge and the header labels by their top edge, so the same
    // inset counts from opposite ends.
    EXPECT_FLOAT_EQ(first->getPositionY(), inset);
    EXPECT_FLOAT_EQ(pair->getLevelLabel()->getPositionY(), 500.0f - inset);
    EXPECT_FLOAT_EQ(
        pair->getBackground()->getScaleX() * pair->getBackground()->getContentSize().width,
        1000.0f);

    WeaponInfoPanel* single = WeaponInfoPanel::create(0);
    ASSERT_NE(single, nullptr);
    // A lone card has no middle gap, and its equal outer gaps put it at 800 / 2 = 400.
    ASSERT_TRUE(single->setContentSize(800, 500));
    EXPECT_FLOAT_EQ(single->getWeaponInfo(0)->getPositionX(), 400.0f);
}

// A card's box as drawn in its panel.
engine::Rect cardBox(const WeaponInfo* info) {
    // A card is placed by the middle of its bottom edge, so half the drawn width comes off x while
    // y stays. Content size leaves out the card's scale, hence the products: a card 200 wide at
    // scale 0.9 and x = 300 spans 210 to 390.
    const float w = info->getContentSize().width * info->getScaleX();
    const float h = info->getContentSize().height * info->getScaleY();
    return engine::Rect(info->getPositionX() - w * 0.5f, info->getPositionY(), w, h);
}

TEST_P(WeaponInfoTest, AMinimumCardScaleShrinksPicturesInsteadOfTexts) {
    struct Case {
        int rarity;
        float minimum;
    };
    // These rarities have two weapons each, which gives the overlap check below a pair to compare.
    const Case cases[] = {{1, 0.9f}, {4, 0.9f}, {4, 1.0f}, {2, 0.95f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        WeaponInfoPanel* panel = WeaponInfoPanel::create(c.rarity);
        ASSERT_NE(panel, nullptr);
        // Short enough that whole cards would shrink well below the minimum.
        const float w = KelUtilities::scaleValue(640.0f);
        const float h = KelUtilities::scaleValue(340.0f);
        ASSERT_TRUE(panel->setContentSize(w, h));
        // Fixes the starting point: with no minimum set, the panel shrinks its cards as a whole,
        // to more than a tenth below the minimum that follows. Without this the later checks could
        // pass with nothing having changed.
        ASSERT_LT(panel->getWeaponInfo(0)->getScaleX(), c.minimum * 0.9f);

        // Takes effect at once, with no new call to size the panel. The cards now stop at this
        // scale, and the height still missing comes out of their pictures.
        panel->setMinimumCardScale(c.minimum);
        const float side = w * (WeaponInfoPanel::FRAME_SIDE + WeaponInfoPanel::FRAME_AIR);
        const float inset = h * (WeaponInfoPanel::FRAME_INSET + WeaponInfoPanel::FRAME_AIR);
        // The chance label is placed by its top edge, so taking off its height gives the lower end
        // of the header, which the cards must not cross.
        const float top =
            panel->getChanceLabel()->getPositionY() - heightOf(panel->getChanceLabel());
        std::vector<engine::Rect> boxes;
        for (int i = 0; i < panel->numberOfWeaponInfos(); i++) {
            const WeaponInfo* info = panel->getWeaponInfo(i);
            EXPECT_FLOAT_EQ(info->getScaleX(), c.minimum) << i;
            EXPECT_LT(info->getPictureScale(), WeaponInfo::PICTURE_SCALE) << i;
            // One picture scale for the panel's cards.
            EXPECT_FLOAT_EQ(info->getPictureScale(), panel->getWeaponInfo(0)->getPictureScale());
            const engine::Rect box = cardBox(info);
            EXPECT_GE(box.getMinX(), side - 1e-3f) << i;
            EXPECT_LE(box.getMaxX(), w - side + 1e-3f) << i;
            EXPECT_GE(box.getMinY(), inset - 1e-3f) << i;
            EXPECT_LE(box.getMaxY(), top + 1e-3f) << i;
            for (const engine::Rect& other : boxes) {
                // The overlap of two cards in x is the smaller right edge less the larger left
                // edge. Spans of 100 to 200 and 220 to 320 give 200 - 220 = -20, a gap; a result
                // above zero means that they overlap.
                EXPECT_LE(std::min(box.getMaxX(), other.getMaxX()) -
                              std::max(box.getMinX(), other.getMinX()),
                          1e-3f)
                    << i;
            }
            boxes.push_back(box);
        }

        // Room enough again: natural cards, unscaled, with their full pictures.
        ASSERT_TRUE(panel->setContentSize(KelUtilities::scaleValue(1400.0f),
                                          KelUtilities::scaleValue(900.0f)));
        // The minimum is still set, but it is a floor and not a fixed scale, so the cards return
        // to 1. The new layout also has to undo what the tight one did to the pictures and to the
        // text width, where 0 stands for the natural wrapping.
        for (int i = 0; i < panel->numberOfWeaponInfos(); i++) {
            const WeaponInfo* info = panel->getWeaponInfo(i);
            EXPECT_FLOAT_EQ(info->getScaleX(), 1.0f) << i;
            EXPECT_FLOAT_EQ(info->getPictureScale(), WeaponInfo::PICTURE_SCALE) << i;
            EXPECT_FLOAT_EQ(info->getTextWidth(), 0.0f) << i;
        }
    }
}

TEST_P(WeaponInfoTest, CollectionGridFillsItsParentInThreeColumnsAndTwoRows) {
    engine::Layer* parent = engine::Layer::create();
    // The collection is given no size here and takes its parent's, so the parent is sized before
    // the collection is added.
    parent->setContentSize(engine::Size(930, 600));
    scene()->addChild(parent);
    WeaponInfoPanelCollection* collection = WeaponInfoPanelCollection::create();
    ASSERT_NE(collection, nullptr);
    parent->addChild(collection);
    ASSERT_EQ(collection->numberOfPanels(), 6);
    const float g = KelUtilities::scaleValue(10.0f);
    // Gaps lie between the cells and not along the outer edges: two across, one down. With g = 10
    // a cell is 910 / 3 = 303.3 wide and 590 / 2 = 295 high.
    const float cellWidth = (930.0f - 2.0f * g) / 3.0f;
    const float cellHeight = (600.0f - g) / 2.0f;
    EXPECT_FLOAT_EQ(collection->getContentSize().width, 930.0f);
    EXPECT_FLOAT_EQ(collection->getContentSize().height, 600.0f);
    for (int i = 0; i < 6; i++) {
        const WeaponInfoPanel* panel = collection->getPanel(i);
        const int column = i % 3;
        // Rows count from the top while y grows upwards, hence the subtraction from 600 below.
        // Panel 4 is in column 1 and row 1, and with g = 10 its centre is at x = 465 and y =
        // 147.5.
        const int row = i / 3;
        EXPECT_FLOAT_EQ(panel->getContentSize().width, cellWidth) << "panel " << i;
        EXPECT_FLOAT_EQ(panel->getContentSize().height, cellHeight) << "panel " << i;
        EXPECT_NEAR(panel->getPositionX(), cellWidth * (column + 0.5f) + g * column, 1e-3f)
            << "panel " << i;
        EXPECT_NEAR(panel->getPositionY(), 600.0f - (cellHeight * (row + 0.5f) + g * row), 1e-3f)
            << "panel " << i;
        // Panel i holds rarity i, so the grid reads from Common at the top left to Exotic at the
        // bottom right.
        EXPECT_EQ(panel->getRarityLabel()->getString(), std::string(Morvek::Rarities::toString(i)));
    }
    // With scaleValue(10) = 10 (a 768-high screen) the first centre is at a height of 452.5.
    if (height() == 768.0f) {
        EXPECT_NEAR(collection->getPanel(0)->getPositionY(), 452.5f, 1e-3f);
    }
}

// Covers the WeaponInfoTest cases alone. The perk text tests above are plain TESTs, which need no
// window size and run once.
MORVEK_AT_BOTH_SIZES(WeaponInfoTest);

}  // namespace
