/*
 * Builds and runs the screen shown when a game is lost. init creates the parts once; after that,
 * setScore and setUnlockedWeaponType store new values and refresh the labels or the side panel,
 * and updateLayout recomputes the positions from the parent's size. The refreshing methods do
 * nothing until initialised_ is set, because they use the panels without checking them. Labels,
 * buttons and pictures may be missing and are tested for null, but init fails without its two
 * panels. The button handlers act on the game, the menu or the weapon and then play the click
 * sound.
 */
#include "ui/LosePopup.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/Item.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/GameControls.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekStyle.h"
#include "ui/UiGameLinks.h"

namespace Morvek {

namespace {
// Callers pass design sizes; the scaling to the screen happens here, so a size scaled beforehand
// would be scaled twice.
KelLabel* loseLabel(const std::string& text, float size, float outline) {
    return MorvekStyle::createLabel(text, KelUtilities::scaleValue(size),
                                    KelText::alternateTextColour, KelUtilities::scaleValue(outline),
                                    KelUtilities::scaleValue(-5.0f));
}

engine::LayerColor* transparentPanel(const engine::Vec2& anchor) {
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (panel != nullptr) {
        panel->setAnchorPoint(anchor);
        // Makes setPosition refer to the given anchor, which updateLayout relies on to hang the
        // main panel from the right edge and the weapon panel from the left.
        panel->setIgnoreAnchorPointForPosition(false);
    }
    return panel;
}

// A missing part counts as zero by zero, so the layout sums need no null checks of their own.
engine::Size sizeOf(const engine::Node* node) {
    return node == nullptr ? engine::Size(0.0f, 0.0f) : node->getContentSize();
}
}  // namespace

LosePopup* LosePopup::create() {
    LosePopup* popup = new (std::nothrow) LosePopup();
    if (popup == nullptr || !popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool LosePopup::init() {
    if (initialised_) {
        return true;
    }
    if (!Popup::init()) {
        return false;
    }
    background_ = engine::Sprite::create("endGameBackOverlay.jpg");
    if (background_ != nullptr) {
        background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(background_);
    }
    mainPanel_ = transparentPanel(engine::Vec2(1.0f, 0.5f));
    // The panel is needed by the layout and by everything added below, so unlike a missing picture
    // this makes init fail, and create then deletes the popup.
    if (mainPanel_ == nullptr) {
        return false;
    }
    addChild(mainPanel_);
    titleLabel_ = loseLabel("YOU DIED!", 84.0f, 4.0f);
    // These starting texts last only until updateScoreLabels runs at the end of init.
    scoreLabel_ = loseLabel("SCORE: 0", 84.0f, 4.0f);
    highScoreLabel_ = loseLabel("", 36.0f, 3.0f);
    for (KelLabel* label : {titleLabel_, scoreLabel_, highScoreLabel_}) {
        if (label != nullptr) {
            label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            mainPanel_->addChild(label);
        }
    }
    struct Row {
        const char* text;
        void (LosePopup::*pressed)();
    };
    // The order must match ButtonIndex, since getButton looks the buttons up by position.
    const Row rows[NUMBER_OF_BUTTONS] = {
        {"LAST CHECKPOINT", &LosePopup::lastCheckpointButtonPressed},
        {"MAIN MENU", &LosePopup::mainMenuButtonPressed},
        {"EXIT", &LosePopup::exitButtonPressed},
    };
    for (const Row& row : rows) {
        // Copied into the callback by value, because the rows array is gone by the time a button
        // is pressed.
        const auto pressed = row.pressed;
        KelButton* button = KelButton::create([this, pressed](engine::Ref*) { (this->*pressed)(); },
                                              "buttonHuge.png");
        if (button != nullptr) {
            MorvekStyle::styleButton(button, row.text);
            button->setAnchorPoint(0.5f, 1.0f);
            mainPanel_->addChild(button);
        }
        // A button that could not be made is stored as null, so the ones after it keep their
        // index.
        buttons_.push_back(button);
    }

    unlockedPanel_ = transparentPanel(engine::Vec2(0.0f, 0.5f));
    if (unlockedPanel_ == nullptr) {
        return false;
    }
    addChild(unlockedPanel_);
    unlockedPanel_->setVisible(false);
    unlockedBackground_ = engine::Sprite::create("mainMenuBackYellow.jpg");
    if (unlockedBackground_ != nullptr) {
        unlockedBackground_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        unlockedPanel_->addChild(unlockedBackground_);
    }
    unlockedLabel_ = loseLabel("YOU\nUNLOCKED\nTHE...", 56.0f, 3.0f);
    if (unlockedLabel_ != nullptr) {
        unlockedLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        unlockedLabel_->setAlignment(engine::TextHAlignment::CENTER,
                                     engine::TextVAlignment::CENTER);
        unlockedPanel_->addChild(unlockedLabel_);
    }
    equipButton_ =
        KelButton::create([this](engine::Ref*) { equipWeaponButtonPressed(); }, "buttonMedium.png");
    if (equipButton_ != nullptr) {
        MorvekStyle::styleButton(equipButton_, "EQUIP IT");
        equipButton_->setAnchorPoint(0.5f, 0.0f);
        unlockedPanel_->addChild(equipButton_);
    }
    // Set before the two calls below, which would otherwise return early and leave the screen
    // without its score and layout.
    initialised_ = true;
    updateScoreLabels();
    updateElement();
    return true;
}

// Null for an index out of range, and also for a button that could not be created.
KelButton* LosePopup::getButton(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

// --- score and weapon -----------------------------------------------------------------------

bool LosePopup::setScore(long newScore) {
    if (newScore < 0) {
        return false;
    }
    const SettingsManager* settings = SettingsManager::getInstance();
    const long highScore = settings == nullptr ? 0 : settings->highScore;
    // With a stored high score of 500, a score of 700 sets the flag. Once 700 has been stored, a
    // repeated 700 no longer beats it, but the second half of the test keeps the flag. A first
    // score of exactly 500 only equals the record and does not set it.
    newHighScore_ =
        newScore > highScore || (newHighScore_ && newScore == score_ && newScore == highScore);
    score_ = newScore;
    updateScoreLabels();
    return true;
}

void LosePopup::setVisible(bool visible) {
    // Read before the base call changes the visibility, so only a real change from shown to hidden
    // clears the flag; hiding an already hidden popup does not.
    const bool leaving = !visible && isVisible();
    Popup::setVisible(visible);
    if (leaving) {
        // The next game's result is judged afresh.
        newHighScore_ = false;
    }
}

void LosePopup::updateScoreLabels() {
    if (!initialised_) {
        return;
    }
    if (scoreLabel_ != nullptr) {
        scoreLabel_->setString(std::string("SCORE: ") + KelUtilities::toString(score_));
    }
    if (highScoreLabel_ != nullptr) {
        const SettingsManager* settings = SettingsManager::getInstance();
        const long highScore = settings == nullptr ? 0 : settings->highScore;
        highScoreLabel_->setString(newHighScore_ || score_ > highScore
                                       ? std::string("NEW HIGH SCORE!")
                                       : std::string("HIGH SCORE: ") +
                                             KelUtilities::toString(highScore));
    }
    // A longer score widens the column: keep it centred.
    updateLayout();
}

void LosePopup::setUnlockedWeaponType(int type) {
    // Every invalid type becomes -1 before the comparison, so going from one invalid type to
    // another counts as no change and rebuilds nothing.
    const int stored = MeleeWeaponTypes::isValid(type) ? type : -1;
    if (stored == unlockedWeaponType_) {
        return;
    }
    unlockedWeaponType_ = stored;
    updateElement();
}

// --- buttons --------------------------------------------------------------------------------

void LosePopup::lastCheckpointButtonPressed() {
    // Without a GameControls instance the game is left as it is, but the popup is still dismissed.
    if (GameControls* director = GameControls::getInstance()) {
        director->reset();
        director->useCheckpoint();
        director->setPaused(false);
    }
    notifyPopupDismissed();
    MorvekStyle::playClickSound();
}

void LosePopup::mainMenuButtonPressed() {
    notifyPopupDismissed();
    GameControls* director = GameControls::getInstance();
    if (MorvekMenu* menu = director == nullptr ? nullptr : director->getMenu()) {
        // When the menu is already in Play, setState returns without refreshing anything. It is
        // then setVisible(true), turning a hidden menu into a shown one, that brings its slider,
        // rack and high score up to date.
        menu->setState(MorvekMenuStates::Play);
        menu->setVisible(true);
    }
    MorvekStyle::playClickSound();
}

void LosePopup::exitButtonPressed() {
    engine::Director::getInstance()->end();
    MorvekStyle::playClickSound();
}

void LosePopup::equipWeaponButtonPressed() {
    // With no valid weapon the press does nothing, not even the click sound.
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType_)) {
        return;
    }
    UiGameLinks::equipWeapon(unlockedWeaponType_);
    MorvekStyle::playClickSound();
}

// --- node and layout ------------------------------------------------------------------------

void LosePopup::setParent(engine::Node* parent) {
    // The popup's size and positions come from the parent, so a new parent needs a new layout.
    Popup::setParent(parent);
    updateLayout();
}

void LosePopup::updateState() {
    Popup::updateState();
    if (!initialised_) {
        return;
    }
    // The card is rebuilt on each call. The old one leaves the panel first, and the pointer is
    // cleared because it must not outlive the removed sprite.
    if (card_ != nullptr) {
        unlockedPanel_->removeChild(card_, true);
        card_ = nullptr;
    }
    const bool valid = MeleeWeaponTypes::isValid(unlockedWeaponType_);
    if (valid) {
        const char* image =
            Item::getCardImageFileName(MeleeWeaponTypes::toString(unlockedWeaponType_));
        // A weapon without a card image still shows the panel, just without a card.
        card_ = image == nullptr ? nullptr : engine::Sprite::create(image);
        if (card_ != nullptr) {
            card_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            unlockedPanel_->addChild(card_);
        }
    }
    unlockedPanel_->setVisible(valid);
}

void LosePopup::updateLayout() {
    if (!initialised_) {
        return;
    }
    Popup::updateLayout();
    const engine::Size parent = parentSize();
    const float m = KelUtilities::scaleValue(20.0f);
    engine::LayerColor::setContentSize(parent);
    setPosition(parent.width * 0.5f, parent.height * 0.5f);

    if (background_ != nullptr) {
        const float width = background_->getContentSize().width;
        // A 1000 wide picture in a 1250 wide parent is stretched by 1.25 in width only. A picture
        // wide enough goes back to scale 1, which also undoes an earlier stretch. The test for
        // zero width prevents a division by zero.
        if (width < parent.width && width > 0.0f) {
            background_->setScaleX(parent.width / width);
        } else {
            background_->setScale(1.0f);
        }
        background_->setPosition(parent.width * 0.5f, parent.height * 0.5f);
    }

    float mainWidth = parent.width;
    if (MeleeWeaponTypes::isValid(unlockedWeaponType_)) {
        const engine::Size label = sizeOf(unlockedLabel_);
        const engine::Size button = sizeOf(equipButton_);
        const engine::Size cardSize = sizeOf(card_);
        // With m at 20, a label of 200 by 180, a button of 240 by 60 and a card of 260 by 300 give
        // a width of max(280, 260) = 280 and a height of 540 + 40 = 580.
        const engine::Size panel(
            std::max(std::max(label.width, button.width) + 2.0f * m, cardSize.width),
            label.height + button.height + cardSize.height + 2.0f * m);
        unlockedPanel_->setContentSize(panel);
        unlockedPanel_->setPosition(0.0f, parent.height * 0.5f);
        if (card_ != nullptr) {
            if (unlockedBackground_ != nullptr) {
                unlockedBackground_->setPosition(panel.width, panel.height * 0.5f);
            }
            if (equipButton_ != nullptr) {
                equipButton_->setPosition(panel.width * 0.5f, 0.0f);
            }
            // Stacked from the bottom: in that example the button starts at 0, the card at 60 + 20
            // = 80 and the label at 80 + 300 = 380. The label ends at 560, which leaves 20 free at
            // the top.
            card_->setPosition(panel.width * 0.5f, button.height + m);
            if (unlockedLabel_ != nullptr) {
                unlockedLabel_->setPosition(panel.width * 0.5f,
                                            card_->getPositionY() + cardSize.height);
            }
        }
        // The main panel takes what the weapon panel leaves: 1280 - 280 = 1000, anchored at the
        // right edge so that the two meet.
        mainWidth = parent.width - panel.width;
    }
    mainPanel_->setContentSize(engine::Size(mainWidth, parent.height));
    mainPanel_->setPosition(parent.width, parent.height * 0.5f);

    // One column of the three labels and the three buttons, centred in the main panel.
    float columnHeight = 0.0f;
    for (const KelLabel* label : {titleLabel_, scoreLabel_, highScoreLabel_}) {
        columnHeight += sizeOf(label).height;
    }
    for (const KelButton* button : buttons_) {
        // The gap is counted for a missing button too, just as the placing loop below subtracts
        // it, so both agree on the column's height.
        columnHeight += m + sizeOf(button).height;
    }
    const float free = parent.height - columnHeight;
    // The cursor is the top edge of the next item, matching the top-centre anchors set in init.
    // With a height of 720 and a column of 520, free is 200 and the column runs from 620 down to
    // 100. A column that is too tall gives a negative free and overflows equally at both ends.
    engine::Vec2 cursor(mainWidth * 0.5f, parent.height - free * 0.5f);
    for (KelLabel* label : {titleLabel_, scoreLabel_, highScoreLabel_}) {
        if (label != nullptr) {
            label->setPosition(cursor);
            cursor.y -= label->getContentSize().height;
        }
    }
    for (KelButton* button : buttons_) {
        cursor.y -= m;
        if (button != nullptr) {
            button->setPosition(cursor);
            cursor.y -= button->getContentSize().height;
        }
    }
}

}  // namespace Morvek
