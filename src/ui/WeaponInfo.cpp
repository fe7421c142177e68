/*
 * Turns a weapon's record into a card of labels and a picture, and keeps its size and positions in
 * step. Changes follow one order: wrapTexts() fixes the label widths, measure() derives the
 * natural size from them, and updateLayout() places the children inside the current content size.
 * A change of picture scale skips the wrapping, which uses the unscaled picture width. measure()
 * and updateLayout() repeat the same spacing rules, so a change to one needs the matching change
 * in the other.
 */
#include "ui/WeaponInfo.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelLabel.h"
#include "ui/MorvekStyle.h"

namespace Morvek {

namespace {
// Also makes the throwaway labels that wrapWidth() measures, so a word is measured in exactly the
// style it is shown in.
KelLabel* cardLabel(const std::string& text) {
    return MorvekStyle::createLabel(text, KelUtilities::scaleValue(WeaponInfo::TEXT_SIZE),
                                    MorvekStyle::DARK_TEXT_COLOUR, 0.0f,
                                    KelUtilities::scaleValue(-1.0f));
}
// The picture's width, widened to the longest word of the text: lines wrap at the picture but a
// word is never broken in two.
float wrapWidth(const std::string& text, float pictureWidth) {
    float widest = 0.0f;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Consecutive spaces give an empty word, which is skipped.
        if (end > start) {
            if (const KelLabel* word = cardLabel(text.substr(start, end - start))) {
                widest = std::max(widest, word->getContentSize().width);
            }
        }
        start = end + 1;
    }
    // Rounding up and adding one leaves slack for the longest word. A widest word of 90.4 gives
    // 92, which wins over a picture 80 wide but not over one 120 wide. Empty text gives at least
    // 1.
    return std::max(pictureWidth, std::ceil(widest) + 1.0f);
}
}  // namespace

WeaponInfo* WeaponInfo::create(int type) {
    WeaponInfo* info = new (std::nothrow) WeaponInfo();
    if (info == nullptr || !info->init(type)) {
        delete info;
        return nullptr;
    }
    info->autorelease();
    return info;
}

std::vector<std::string> WeaponInfo::perkLines(int type) {
    const MeleeWeaponInfo* info = MeleeWeaponTypes::getMeleeWeaponInfo(type);
    return info == nullptr ? std::vector<std::string>() : perkLines(*info);
}

// Works on any record, without a lookup by type. The order of the checks is the display order, and
// the number of lines decides which of the two card layouts is used. Each number is joined into a
// std::string at once, because KelUtilities::toString reuses its buffer.
std::vector<std::string> WeaponInfo::perkLines(const MeleeWeaponInfo& record) {
    std::vector<std::string> lines;
    const MeleeWeaponInfo* info = &record;
    if (info->damagePerSlice > 1) {
        lines.emplace_back("Double Damage!");
    }
    // Exactly 2 gets the wording; other values above 1 print the number, so 3 takes the branch
    // below. At 1 or less there is no line.
    if (info->scoreMultiplier == 2.0f) {
        lines.emplace_back("Double Score!");
    } else if (info->scoreMultiplier > 1.0f) {
        lines.push_back(
            std::string(KelUtilities::toString(static_cast<double>(info->scoreMultiplier))) +
            "x Score!");
    }
    if (info->numberOfExtraHearts > 0) {
        lines.push_back(std::string("+") + KelUtilities::toString(info->numberOfExtraHearts) +
                        " Life");
    }
    if (info->bombIgnoreCount > 0) {
        lines.push_back(std::string(KelUtilities::toString(info->bombIgnoreCount)) +
                        "x Bomb Immunity");
    }
    if (info->collisionRadius > 10.0f) {
        lines.emplace_back("Increased Hit Radius");
    }
    if (info->speedMultiplier < 1.0f) {
        lines.emplace_back("Slow Zombies");
    }
    if (info->additionalDropChance > 0.0f) {
        // The cast drops the fraction: 12.9 reads "+12% Drop Chance".
        lines.push_back(std::string("+") +
                        KelUtilities::toString(static_cast<int>(info->additionalDropChance)) +
                        "% Drop Chance");
    }
    if (info->zombieHeadScale != 1.0f) {
        lines.push_back(std::string(info->zombieHeadScale > 1.0f ? "Larger" : "Smaller") +
                        " Zombies!");
    }
    return lines;
}

bool WeaponInfo::init(int type) {
    if (initialised_) {
        return true;
    }
    // The picture and the labels may each be missing, but an invalid type fails the card.
    if (!engine::LayerColor::init() || !MeleeWeaponTypes::isValid(type)) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);

    picture_ = engine::Sprite::create(MeleeWeaponTypes::getMeleeWeaponImageFileName(type));
    // With a bottom-centre anchor, here and on the labels, each y set in updateLayout() is the
    // lower edge of the child.
    if (picture_ != nullptr) {
        picture_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        picture_->setScale(PICTURE_SCALE);
        addChild(picture_);
    }
    nameLabel_ = cardLabel(MeleeWeaponTypes::toString(type));
    if (nameLabel_ != nullptr) {
        nameLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        nameLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        addChild(nameLabel_);
    }

    const std::vector<std::string> lines = perkLines(type);
    for (const std::string& text : lines) {
        KelLabel* label = cardLabel(text);
        // A label that cannot be made is left out, so effectLabels_ holds no nulls and may be
        // shorter than lines. The layout counts the labels, not the lines.
        if (label == nullptr) {
            continue;
        }
        label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        if (lines.size() == 1) {
            label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        }
        addChild(label);
        effectLabels_.push_back(label);
    }
    // Wrapping comes first because it changes the label heights that measure() adds up.
    wrapTexts();
    measure();
    initialised_ = true;
    updateLayout();
    return true;
}

void WeaponInfo::setPictureScale(float scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    // An unchanged scale returns early and leaves a stretched card as it is.
    if (picture_ == nullptr || !(scale > 0.0f) || scale == picture_->getScaleX()) {
        return;
    }
    picture_->setScale(scale);
    // Puts the content size back to the natural one, so a height set from outside is lost and must
    // be set again.
    measure();
    updateLayout();
}

float WeaponInfo::getPictureScale() const {
    return picture_ == nullptr ? PICTURE_SCALE : picture_->getScaleX();
}

void WeaponInfo::fitHeight(float height) {
    if (picture_ == nullptr) {
        return;
    }
    // The card's height is its texts' plus its picture's: only the picture gives way.
    const float pictureHeight = picture_->getContentSize().height;
    // What remains after the scaled picture is the texts and their spacing, which do not depend on
    // the scale.
    const float texts = naturalHeight_ - pictureSize().height;
    if (pictureHeight <= 0.0f) {
        return;
    }
    // With 100 of texts and a picture 160 high unscaled, a height of 180 gives 80 / 160 = 0.5. A
    // height of 120 gives 0.125, raised to 0.25, so the card then stays taller than asked. A
    // height of 300 gives 1.25, cut to 0.625.
    const float scale =
        std::clamp((height - texts) / pictureHeight, MIN_PICTURE_SCALE, PICTURE_SCALE);
    setPictureScale(scale);
}

void WeaponInfo::setTextWidth(float width) {
    // Negative widths count as 0, which means wrapping at the picture.
    width = std::max(0.0f, width);
    if (width == textWidth_) {
        return;
    }
    textWidth_ = width;
    wrapTexts();
    measure();
    updateLayout();
}

void WeaponInfo::wrapTexts() {
    // A column of three or more lines keeps its name beside them at the picture's width.
    const float pictureWidth = picture_ == nullptr ? 0.0f : picture_->getContentSize().width;
    const float width = effectLabels_.size() >= 3 || textWidth_ <= 0.0f ? pictureWidth : textWidth_;
    if (nameLabel_ != nullptr) {
        nameLabel_->setMaxLineWidth(wrapWidth(nameLabel_->getString(), width));
    }
    // Only a lone perk line is wrapped. Two or more stay at their own width, which is why
    // measure() looks for the widest label.
    if (effectLabels_.size() == 1) {
        effectLabels_.front()->setMaxLineWidth(
            wrapWidth(effectLabels_.front()->getString(), width));
    }
}

void WeaponInfo::measure() {
    const engine::Size p = pictureSize();
    const float n = nameHeight();
    const std::size_t count = effectLabels_.size();
    engine::Size size;
    if (count >= 3) {
        float widest = 0.0f;
        for (const KelLabel* label : effectLabels_) {
            widest = std::max(widest, label->getContentSize().width);
        }
        // The height allows for the name, the picture and two perk lines' space beneath it. A name
        // of 30, a picture of 80 and perk lines of 24 give 30 + 80 + 48 = 158. The perk column's
        // own height is not counted.
        size = engine::Size(leftColumnWidth() + widest,
                            n + p.height + 2.0f * effectLabels_.front()->getContentSize().height);
    } else {
        float sum = 0.0f;
        for (const KelLabel* label : effectLabels_) {
            sum += label->getContentSize().height;
        }
        // A lone perk of one line counts double, leaving half a line of space above and below it:
        // a 24 high label takes 48.
        const float f = count == 1 && effectLabels_.front()->getStringNumLines() == 1 ? 2.0f : 1.0f;
        // With no perks, two name lines' height is kept free under the picture. Dividing by the
        // line count gives the height of one line, so a name of 60 on two lines also reserves 60.
        // The test for at least one line prevents division by zero.
        const float r =
            count == 0 && nameLines() >= 1 ? 2.0f * (n / static_cast<float>(nameLines())) : 0.0f;
        // At least as wide as its widest line, so neighbouring cards never overlap.
        float widest = p.width;
        for (const KelLabel* label : effectLabels_) {
            widest = std::max(widest, label->getContentSize().width);
        }
        if (nameLabel_ != nullptr) {
            widest = std::max(widest, nameLabel_->getContentSize().width);
        }
        size = engine::Size(widest, n + p.height + sum * f + r);
    }
    // The qualified call runs the base version directly, bypassing any override of setContentSize.
    engine::LayerColor::setContentSize(size);
    naturalHeight_ = size.height;
}

engine::Size WeaponInfo::pictureSize() const {
    if (picture_ == nullptr) {
        return engine::Size(0.0f, 0.0f);
    }
    const engine::Size& size = picture_->getContentSize();
    // The content size ignores the node's own scale, so it is applied here.
    return engine::Size(size.width * picture_->getScaleX(), size.height * picture_->getScaleY());
}

float WeaponInfo::leftColumnWidth() const {
    // A name wider than the picture ("Scimitar of Life") would run into the perk column: the
    // column starts past the wider of the two, with a little air between.
    const float name = nameLabel_ == nullptr ? 0.0f : nameLabel_->getContentSize().width;
    const float air = KelUtilities::scaleValue(COLUMN_GAP);
    // Only the name gets the gap. With a picture 100 wide and a gap of 8, a name of 90 keeps the
    // column at 100, while one of 96 widens it to 104.
    return std::max(pictureSize().width, name + air);
}

float WeaponInfo::nameHeight() const {
    return nameLabel_ == nullptr ? 0.0f : nameLabel_->getContentSize().height;
}

int WeaponInfo::nameLines() const {
    return nameLabel_ == nullptr ? 0 : nameLabel_->getStringNumLines();
}

KelLabel* WeaponInfo::getEffectLabel(int index) const {
    // The range is checked before the cast, since a negative index would become a huge unsigned
    // one.
    return index >= 0 && index < numberOfEffectLabels()
               ? effectLabels_[static_cast<std::size_t>(index)]
               : nullptr;
}

void WeaponInfo::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void WeaponInfo::updateLayout() {
    if (!initialised_) {
        return;
    }
    // This may be taller than the natural size when the card has been stretched from outside; the
    // difference becomes free space that lifts the name.
    const engine::Size& card = getContentSize();
    const engine::Size p = pictureSize();
    const float n = nameHeight();
    // When there is free space, a one-line name is set half its height below the card's top edge;
    // a longer name goes right up to it.
    const float h = nameLines() == 1 ? n * 0.5f : 0.0f;
    const std::size_t count = effectLabels_.size();
    engine::Vec2 picturePosition;

    if (count >= 3) {
        const float c = 2.0f * effectLabels_.front()->getContentSize().height;
        // Zero at the natural height. With a natural height of 158 stretched to 200, free is 42,
        // and a 30 high name has its lower edge at 48 + 80 + 42 - 15 = 155.
        const float free = card.height - (n + p.height + c);
        const float left = leftColumnWidth();
        picturePosition = engine::Vec2(left * 0.5f, c);
        float widest = 0.0f;
        for (const KelLabel* label : effectLabels_) {
            widest = std::max(widest, label->getContentSize().width);
        }
        // Labels are anchored at their centre, so the column's middle is half the widest label
        // past the left column: 100 + 80 / 2 = 140.
        const float x = left + widest * 0.5f;
        float y = c;
        // Stacked upwards from the last line, so they read top to bottom in order.
        for (std::size_t i = count; i-- > 0;) {
            effectLabels_[i]->setPosition(x, y);
            y += effectLabels_[i]->getContentSize().height;
        }
        if (nameLabel_ != nullptr) {
            nameLabel_->setPosition(picturePosition.x,
                                    picturePosition.y + p.height + free - (free > 0.0f ? h : 0.0f));
        }
    } else {
        const int lines = nameLines();
        // The same reserve as r in measure(); here it raises the picture off the card's bottom
        // edge.
        const float c = count == 0 && lines > 0 ? 2.0f * (n / static_cast<float>(lines)) : 0.0f;
        // Half a line of padding, used once below the label and once above. For a 24 high label
        // the cursor goes from 12 to 48, matching the doubled height in measure().
        const float d = count == 1 && effectLabels_.front()->getStringNumLines() == 1
                            ? effectLabels_.front()->getContentSize().height * 0.5f
                            : 0.0f;
        engine::Vec2 cursor(card.width * 0.5f, c + d);
        for (std::size_t i = count; i-- > 0;) {
            effectLabels_[i]->setPosition(cursor);
            cursor.y += d + effectLabels_[i]->getContentSize().height;
        }
        const float free = card.height - (n + p.height + cursor.y);
        // The cursor now stands above the top perk line, or above the reserved space if there are
        // no perks, and the picture rests there.
        picturePosition = cursor;
        if (nameLabel_ != nullptr) {
            nameLabel_->setPosition(cursor.x,
                                    picturePosition.y + p.height + free - (free > 0.0f ? h : 0.0f));
        }
    }
    if (picture_ != nullptr) {
        picture_->setPosition(picturePosition);
    }
}

}  // namespace Morvek
