#include "ui/WeaponInfoPanel.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/Rarities.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekStyle.h"
#include "ui/WeaponInfo.h"

namespace Morvek {

namespace {
KelLabel* headingLabel(const std::string& text) {
    KelLabel* label = MorvekStyle::createLabel(
        text, KelUtilities::scaleValue(34.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(3.0f), KelUtilities::scaleValue(-4.0f));
    if (label != nullptr) {
        // Anchored at the top centre, so updateLayout can hang a label from a y position and place
        // the next one by subtracting this one's height.
        label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    }
    return label;
}

KelLabel* detailLabel(const std::string& text) {
    KelLabel* label = MorvekStyle::createLabel(text, KelUtilities::scaleValue(26.0f),
                                               MorvekStyle::DARK_TEXT_COLOUR, 0.0f,
                                               KelUtilities::scaleValue(-1.0f));
    if (label != nullptr) {
        label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    }
    return label;
}

// A hidden node still counts with its full height; only a missing one counts as zero.
float heightOf(const engine::Node* node) {
    return node == nullptr ? 0.0f : node->getContentSize().height;
}

bool hasRange(int rarity) {
    return rarity >= Rarities::Uncommon && rarity <= Rarities::Legendary;
}
}  // namespace

WeaponInfoPanel* WeaponInfoPanel::create(int rarity) {
    WeaponInfoPanel* panel = new (std::nothrow) WeaponInfoPanel();
    if (panel == nullptr || !panel->init(rarity)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// From the second value on, the start is raised by one so that neighbouring ranges do not overlap:
// 1 gives "0 - 5", and 2 starts at 5 * 2 - 5 + 1 = 6, giving "6 - 10".
std::string WeaponInfoPanel::rangeText(int rarity) {
    if (!hasRange(rarity)) {
        return "N/A";
    }
    // toString hands out one shared buffer: copy each number before formatting the next.
    const std::string first = KelUtilities::toString(5 * rarity - 5 + (rarity > 1 ? 1 : 0));
    const std::string last = KelUtilities::toString(5 * rarity);
    return first + " - " + last;
}

std::string WeaponInfoPanel::chanceText(int rarity) {
    if (rarity <= Rarities::Common) {
        return "(Free)";
    }
    if (hasRange(rarity)) {
        return std::string("(") + KelUtilities::toString(Rarities::getDropChance(rarity)) +
               "% chance)";
    }
    return "";
}

bool WeaponInfoPanel::init(int rarity) {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);

    background_ = engine::Sprite::create("unlocksPanel.png");
    if (background_ != nullptr) {
        background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(background_);
    }
    levelLabel_ = headingLabel("LEVEL");
    if (levelLabel_ != nullptr) {
        levelLabel_->setVisible(hasRange(rarity));
        addChild(levelLabel_);
    }
    rangeLabel_ = detailLabel(rangeText(rarity));
    if (rangeLabel_ != nullptr) {
        rangeLabel_->setVisible(hasRange(rarity));
        addChild(rangeLabel_);
    }
    rarityLabel_ = headingLabel(Rarities::toString(rarity));
    if (rarityLabel_ != nullptr) {
        addChild(rarityLabel_);
    }
    chanceLabel_ = detailLabel(chanceText(rarity));
    if (chanceLabel_ != nullptr) {
        addChild(chanceLabel_);
    }

    const ItemManager* items = ItemManager::getInstance();
    for (int type = 0; type < MeleeWeaponTypes::numberOfMeleeWeaponTypes; type++) {
        bool shown = false;
        if (type == MeleeWeaponTypes::defaultMeleeWeaponType) {
            // The default weapon has no item: it is the free one.
            shown = rarity == Rarities::Common;
        } else if (items != nullptr) {
            const Item* item = items->getItem(MeleeWeaponTypes::toString(type));
            shown = item != nullptr && item->getRarity() == rarity;
        }
        if (!shown) {
            continue;
        }
        WeaponInfo* info = WeaponInfo::create(type);
        if (info == nullptr) {
            continue;
        }
        info->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        addChild(info);
        weaponInfos_.push_back(info);
    }

    float width = 0.0f;
    float height = 0.0f;
    const float headings = heightOf(levelLabel_) + heightOf(rangeLabel_);
    for (const WeaponInfo* info : weaponInfos_) {
        width += info->getContentSize().width;
        height = std::max(height, info->getContentSize().height + headings);
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    initialised_ = true;
    updateLayout();
    return true;
}

WeaponInfo* WeaponInfoPanel::getWeaponInfo(int index) const {
    return index >= 0 && index < numberOfWeaponInfos()
               ? weaponInfos_[static_cast<std::size_t>(index)]
               : nullptr;
}

void WeaponInfoPanel::setMinimumCardScale(float scale) {
    minimumCardScale_ = std::clamp(scale, 0.0f, 1.0f);
    updateLayout();
}

void WeaponInfoPanel::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

float WeaponInfoPanel::cardScale(float cardHeight, float room) const {
    float cardsWidth = 0.0f;
    float tallest = 0.0f;
    for (const WeaponInfo* info : weaponInfos_) {
        cardsWidth += info->getContentSize().width;
        tallest = std::max(tallest, info->getNaturalHeight());
    }
    float scale = 1.0f;
    if (tallest > cardHeight && tallest > 0.0f) {
        scale = cardHeight / tallest;
    }
    if (cardsWidth * scale > room && cardsWidth > 0.0f) {
        scale = room / cardsWidth;
    }
    return scale;
}

void WeaponInfoPanel::updateLayout() {
    if (!initialised_) {
        return;
    }
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // The frame's wooden border: texts and cards keep inside it, with a little air.
    const float inset = h * (FRAME_INSET + FRAME_AIR);
    const float side = w * (FRAME_SIDE + FRAME_AIR);
    if (background_ != nullptr) {
        background_->setPosition(w * 0.5f, h * 0.5f);
        const engine::Size& picture = background_->getContentSize();
        if (picture.width > 0.0f && picture.height > 0.0f) {
            background_->setScale(w / picture.width, h / picture.height);
        }
    }
    // Two heading columns split the parchment in half; each heading is centred in its column
    // (not at a quarter of the whole frame, which would push the right one into the border)
    // and narrowed to fit it.
    const bool twoColumns = levelLabel_ != nullptr && levelLabel_->isVisible();
    const float inner = std::max(0.0f, w - 2.0f * side);
    const float column = twoColumns ? inner * 0.5f : inner;
    for (KelLabel* label : {levelLabel_, rangeLabel_, rarityLabel_, chanceLabel_}) {
        if (label != nullptr && column > 0.0f) {
            label->setMaxWidth(column);
        }
    }
    if (levelLabel_ != nullptr) {
        levelLabel_->setPosition(side + inner * 0.25f, h - inset);
        if (rangeLabel_ != nullptr) {
            rangeLabel_->setPosition(levelLabel_->getPositionX(),
                                     levelLabel_->getPositionY() - heightOf(levelLabel_));
        }
    }
    if (rarityLabel_ != nullptr) {
        rarityLabel_->setPosition(twoColumns ? side + inner * 0.75f : w * 0.5f, h - inset);
        if (chanceLabel_ != nullptr) {
            chanceLabel_->setPosition(rarityLabel_->getPositionX(),
                                      rarityLabel_->getPositionY() - heightOf(rarityLabel_));
        }
    }
    const float top = std::max(heightOf(levelLabel_) + heightOf(rangeLabel_),
                               heightOf(rarityLabel_) + heightOf(chanceLabel_));

    // Cards fitted to an earlier frame take their natural shape back first.
    for (WeaponInfo* info : weaponInfos_) {
        info->setTextWidth(0.0f);
        info->setPictureScale(WeaponInfo::PICTURE_SCALE);
    }
    const std::size_t n = weaponInfos_.size();
    // Spare height lifts the names (the cards are stretched to the room); cards that do not fit
    // the room inside the frame are shrunk whole instead, so nothing overlaps.
    // A little air under the headings too, so a name lifted to a card's top does not touch them.
    const float cardHeight = std::max(0.0f, h - top - 2.0f * inset - h * FRAME_AIR);
    const float room = inner * 0.94f;
    float scale = cardScale(cardHeight, room);
    if (scale < minimumCardScale_) {
        // Shrunk whole, the cards' texts would be too small to read: they keep the smallest
        // readable scale and their pictures give up the height instead.
        // Their texts first wrap across their share of the parchment rather than at their
        // pictures, for fewer lines; then one picture scale for the panel, so neighbouring
        // pictures keep their proportions.
        scale = minimumCardScale_;
        const float share = room / static_cast<float>(std::max<std::size_t>(1, n)) * 0.85f;
        for (WeaponInfo* info : weaponInfos_) {
            info->setTextWidth(share / scale);
        }
        float pictures = WeaponInfo::PICTURE_SCALE;
        for (WeaponInfo* info : weaponInfos_) {
            info->fitHeight(cardHeight / scale);
            pictures = std::min(pictures, info->getPictureScale());
        }
        for (WeaponInfo* info : weaponInfos_) {
            info->setPictureScale(pictures);
        }
        scale = std::min(scale, cardScale(cardHeight, room));
    }
    float shownWidth = 0.0f;
    for (WeaponInfo* info : weaponInfos_) {
        if (scale >= 1.0f) {
            info->setScale(1.0f);
            info->setContentSize(info->getContentSize().width, cardHeight);
        } else {
            info->setContentSize(info->getContentSize().width, info->getNaturalHeight());
            info->setScale(scale);
        }
        shownWidth += info->getContentSize().width * info->getScaleX();
    }
    // The cards share the parchment's width, not the frame's, so the outer ones keep off the
    // border.
    const float gap = std::max(0.0f, inner - shownWidth) / static_cast<float>(n + 1);
    float cursor = side + (n == 2 ? gap * 0.875f : gap);
    for (std::size_t i = 0; i < n; i++) {
        WeaponInfo* info = weaponInfos_[i];
        const float width = info->getContentSize().width * info->getScaleX();
        info->setPosition(cursor + width * 0.5f, inset);
        float k = 1.0f;
        if (n == 2) {
            k = i == 0 ? 1.25f : 0.875f;
        }
        cursor += width + gap * k;
    }
}

}  // namespace Morvek
