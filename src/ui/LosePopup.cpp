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
KelLabel* loseLabel(const std::string& text, float size, float outline) {
    return MorvekStyle::createLabel(text, KelUtilities::scaleValue(size),
                                    KelText::alternateTextColour, KelUtilities::scaleValue(outline),
                                    KelUtilities::scaleValue(-5.0f));
}

engine::LayerColor* transparentPanel(const engine::Vec2& anchor) {
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (panel != nullptr) {
        panel->setAnchorPoint(anchor);
        panel->setIgnoreAnchorPointForPosition(false);
    }
    return panel;
}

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
    if (initialised) {
        return true;
    }
    if (!Popup::init()) {
        return false;
    }
    background = engine::Sprite::create("endGameBackOverlay.jpg");
    if (background != nullptr) {
        background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(background);
    }
    mainPanel = transparentPanel(engine::Vec2(1.0f, 0.5f));
    if (mainPanel == nullptr) {
        return false;
    }
    addChild(mainPanel);
    titleLabel = loseLabel("YOU DIED!", 84.0f, 4.0f);
    scoreLabel = loseLabel("SCORE: 0", 84.0f, 4.0f);
    highScoreLabel = loseLabel("", 36.0f, 3.0f);
    for (KelLabel* label : {titleLabel, scoreLabel, highScoreLabel}) {
        if (label != nullptr) {
            label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            mainPanel->addChild(label);
        }
    }
    struct Row {
        const char* text;
        void (LosePopup::*pressed)();
    };
    const Row rows[NUMBER_OF_BUTTONS] = {
        {"LAST CHECKPOINT", &LosePopup::lastCheckpointButtonPressed},
        {"MAIN MENU", &LosePopup::mainMenuButtonPressed},
        {"EXIT", &LosePopup::exitButtonPressed},
    };
    for (const Row& row : rows) {
        const auto pressed = row.pressed;
        KelButton* button = KelButton::create([this, pressed](engine::Ref*) { (this->*pressed)(); },
                                              "buttonHuge.png");
        if (button != nullptr) {
            MorvekStyle::styleButton(button, row.text);
            button->setAnchorPoint(0.5f, 1.0f);
            mainPanel->addChild(button);
        }
        buttons.push_back(button);
    }

    unlockedPanel = transparentPanel(engine::Vec2(0.0f, 0.5f));
    if (unlockedPanel == nullptr) {
        return false;
    }
    addChild(unlockedPanel);
    unlockedPanel->setVisible(false);
    unlockedBackground = engine::Sprite::create("mainMenuBackYellow.jpg");
    if (unlockedBackground != nullptr) {
        unlockedBackground->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        unlockedPanel->addChild(unlockedBackground);
    }
    unlockedLabel = loseLabel("YOU\nUNLOCKED\nTHE...", 56.0f, 3.0f);
    if (unlockedLabel != nullptr) {
        unlockedLabel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        unlockedLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        unlockedPanel->addChild(unlockedLabel);
    }
    equipButton =
        KelButton::create([this](engine::Ref*) { equipWeaponButtonPressed(); }, "buttonMedium.png");
    if (equipButton != nullptr) {
        MorvekStyle::styleButton(equipButton, "EQUIP IT");
        equipButton->setAnchorPoint(0.5f, 0.0f);
        unlockedPanel->addChild(equipButton);
    }
    initialised = true;
    updateScoreLabels();
    updateElement();
    return true;
}

KelButton* LosePopup::getButton(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

// --- score and weapon -----------------------------------------------------------------------

bool LosePopup::setScore(long newScore) {
    if (newScore < 0) {
        return false;
    }
    const SettingsManager* settings = SettingsManager::getInstance();
    const long highScore = settings == nullptr ? 0 : settings->highScore;
    newHighScore =
        newScore > highScore || (newHighScore && newScore == score && newScore == highScore);
    score = newScore;
    updateScoreLabels();
    return true;
}

void LosePopup::setVisible(bool visible) {
    const bool leaving = !visible && isVisible();
    Popup::setVisible(visible);
    if (leaving) {
        // The next game's result is judged afresh.
        newHighScore = false;
    }
}

void LosePopup::updateScoreLabels() {
    if (!initialised) {
        return;
    }
    if (scoreLabel != nullptr) {
        scoreLabel->setString(std::string("SCORE: ") + KelUtilities::toString(score));
    }
    if (highScoreLabel != nullptr) {
        const SettingsManager* settings = SettingsManager::getInstance();
        const long highScore = settings == nullptr ? 0 : settings->highScore;
        highScoreLabel->setString(newHighScore || score > highScore
                                      ? std::string("NEW HIGH SCORE!")
                                      : std::string("HIGH SCORE: ") +
                                            KelUtilities::toString(highScore));
    }
    // A longer score widens the column: keep it centred.
    updateLayout();
}

void LosePopup::setUnlockedWeaponType(int type) {
    const int stored = MeleeWeaponTypes::isValid(type) ? type : -1;
    if (stored == unlockedWeaponType) {
        return;
    }
    unlockedWeaponType = stored;
    updateElement();
}

// --- buttons --------------------------------------------------------------------------------

void LosePopup::lastCheckpointButtonPressed() {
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
    if (!MeleeWeaponTypes::isValid(unlockedWeaponType)) {
        return;
    }
    UiGameLinks::equipWeapon(unlockedWeaponType);
    MorvekStyle::playClickSound();
}

// --- node and layout ------------------------------------------------------------------------

void LosePopup::setParent(engine::Node* parent) {
    Popup::setParent(parent);
    updateLayout();
}

void LosePopup::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

bool LosePopup::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    updateLayout();
    return true;
}

void LosePopup::setAnchorPoint(float x, float y) {
    setAnchorPoint(engine::Vec2(x, y));
}

void LosePopup::updateState() {
    Popup::updateState();
    if (!initialised) {
        return;
    }
    if (card != nullptr) {
        unlockedPanel->removeChild(card, true);
        card = nullptr;
    }
    const bool valid = MeleeWeaponTypes::isValid(unlockedWeaponType);
    if (valid) {
        const char* image =
            Item::getCardImageFileName(MeleeWeaponTypes::toString(unlockedWeaponType));
        card = image == nullptr ? nullptr : engine::Sprite::create(image);
        if (card != nullptr) {
            card->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            unlockedPanel->addChild(card);
        }
    }
    unlockedPanel->setVisible(valid);
}

void LosePopup::updateLayout() {
    if (!initialised) {
        return;
    }
    Popup::updateLayout();
    const engine::Size parent = parentSize();
    const float m = KelUtilities::scaleValue(20.0f);
    engine::LayerColor::setContentSize(parent);
    setPosition(parent.width * 0.5f, parent.height * 0.5f);

    if (background != nullptr) {
        const float width = background->getContentSize().width;
        if (width < parent.width && width > 0.0f) {
            background->setScaleX(parent.width / width);
        } else {
            background->setScale(1.0f);
        }
        background->setPosition(parent.width * 0.5f, parent.height * 0.5f);
    }

    float mainWidth = parent.width;
    if (MeleeWeaponTypes::isValid(unlockedWeaponType)) {
        const engine::Size label = sizeOf(unlockedLabel);
        const engine::Size button = sizeOf(equipButton);
        const engine::Size cardSize = sizeOf(card);
        const engine::Size panel(
            std::max(std::max(label.width, button.width) + 2.0f * m, cardSize.width),
            label.height + button.height + cardSize.height + 2.0f * m);
        unlockedPanel->setContentSize(panel);
        unlockedPanel->setPosition(0.0f, parent.height * 0.5f);
        if (card != nullptr) {
            if (unlockedBackground != nullptr) {
                unlockedBackground->setPosition(panel.width, panel.height * 0.5f);
            }
            if (equipButton != nullptr) {
                equipButton->setPosition(panel.width * 0.5f, 0.0f);
            }
            card->setPosition(panel.width * 0.5f, button.height + m);
            if (unlockedLabel != nullptr) {
                unlockedLabel->setPosition(panel.width * 0.5f,
                                           card->getPositionY() + cardSize.height);
            }
        }
        mainWidth = parent.width - panel.width;
    }
    mainPanel->setContentSize(engine::Size(mainWidth, parent.height));
    mainPanel->setPosition(parent.width, parent.height * 0.5f);

    // One column of the three labels and the three buttons, centred in the main panel.
    float columnHeight = 0.0f;
    for (const KelLabel* label : {titleLabel, scoreLabel, highScoreLabel}) {
        columnHeight += sizeOf(label).height;
    }
    for (const KelButton* button : buttons) {
        columnHeight += m + sizeOf(button).height;
    }
    const float free = parent.height - columnHeight;
    engine::Vec2 cursor(mainWidth * 0.5f, parent.height - free * 0.5f);
    for (KelLabel* label : {titleLabel, scoreLabel, highScoreLabel}) {
        if (label != nullptr) {
            label->setPosition(cursor);
            cursor.y -= label->getContentSize().height;
        }
    }
    for (KelButton* button : buttons) {
        cursor.y -= m;
        if (button != nullptr) {
            button->setPosition(cursor);
            cursor.y -= button->getContentSize().height;
        }
    }
}

}  // namespace Morvek
