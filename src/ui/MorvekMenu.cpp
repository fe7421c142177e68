#include "ui/MorvekMenu.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "ui/GameControls.h"
#include "ui/InfoPopup.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekStyle.h"
#include "ui/OptionsPopup.h"
#include "ui/UiGameLinks.h"
#include "ui/WaveSelectionSlider.h"
#include "ui/WeaponRack.h"

namespace Morvek {

namespace {

engine::Sprite* centredSprite(const char* fileName) {
    engine::Sprite* sprite = engine::Sprite::create(fileName);
    if (sprite != nullptr) {
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    return sprite;
}

KelButton* menuButton(const char* image, const char* text, float fontSize, float outline,
                      const engine::Vec2& anchor, const KelButton::Callback& pressed) {
    KelButton* button = KelButton::create(pressed, image);
    if (button != nullptr) {
        MorvekStyle::styleButton(button, text, KelUtilities::scaleValue(fontSize),
                                 KelUtilities::scaleValue(outline));
        button->setAnchorPoint(anchor);
    }
    return button;
}

// Scales a full-width picture up to the window's width (never down).
void fitWidth(engine::Sprite* sprite, float width, bool uniform) {
    if (sprite == nullptr) {
        return;
    }
    const float own = sprite->getContentSize().width;
    if (width > own && own > 0.0f) {
        if (uniform) {
            sprite->setScale(width / own);
        } else {
            sprite->setScaleX(width / own);
        }
    } else {
        sprite->setScale(1.0f);
    }
}

void show(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

MorvekMenu* MorvekMenu::create() {
    MorvekMenu* menu = new (std::nothrow) MorvekMenu();
    if (menu == nullptr || !menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

MorvekMenu::~MorvekMenu() {
    if (listening) {
        if (ItemManager* items = ItemManager::getInstance()) {
            items->removeItemListener(this);
        }
    }
}

bool MorvekMenu::init() {
    if (initialised) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);

    splashBackground = centredSprite("splashBackground.jpg");
    splashLogo = centredSprite("splashLogoBig.png");
    splashSlash = centredSprite("splashSlash.png");
    playBackground = centredSprite("mainMenuBackYellow.jpg");
    for (engine::Node* node :
         {static_cast<engine::Node*>(splashBackground), static_cast<engine::Node*>(splashLogo),
          static_cast<engine::Node*>(splashSlash), static_cast<engine::Node*>(playBackground)}) {
        if (node != nullptr) {
            addChild(node);
        }
    }
    titleLabel = MorvekStyle::createLabel(
        "PREPARE YOURSELF!", KelUtilities::scaleValue(64.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(4.0f), KelUtilities::scaleValue(-7.0f));
    if (titleLabel != nullptr) {
        titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        addChild(titleLabel);
    }
    slider = WaveSelectionSlider::create();
    if (slider != nullptr) {
        slider->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(slider);
    }
    weaponsBackground = centredSprite("mainMenuBackBrown.jpg");
    if (weaponsBackground != nullptr) {
        addChild(weaponsBackground);
    }
    equipLabel = MorvekStyle::createLabel(
        "GET EQUIPPED", KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeLarge)),
        KelText::alternateTextColour, 0.0f, 0.0f);
    if (equipLabel != nullptr) {
        equipLabel->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        addChild(equipLabel);
    }
    weaponRack = WeaponRack::create();
    if (weaponRack != nullptr) {
        weaponRack->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(weaponRack);
    }
    playButton = menuButton("buttonHuge.png", "SAVE THE WORLD", 52.0f, 3.0f, {1.0f, 0.0f},
                            [this](engine::Ref*) { playButtonPressed(); });
    optionsButton = menuButton("buttonSmall.png", "OPTIONS", 36.0f, 2.5f, {0.0f, 1.0f},
                               [this](engine::Ref*) { optionsButtonPressed(); });
    infoButton = menuButton("buttonSmall.png", "INFO", 36.0f, 2.5f, {1.0f, 1.0f},
                            [this](engine::Ref*) { infoButtonPressed(); });
    leaderboardsButton = menuButton("buttonLarge.png", "LEADERBOARDS", 36.0f, 2.5f, {0.0f, 0.0f},
                                    [this](engine::Ref*) { leaderboardsButtonPressed(); });
    for (KelButton* button : {playButton, optionsButton, infoButton, leaderboardsButton}) {
        if (button != nullptr) {
            addChild(button);
        }
    }
    highScoreLabel = MorvekStyle::createLabel(
        "HIGH SCORE: 0", KelUtilities::scaleValue(36.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(3.0f), KelUtilities::scaleValue(-5.0f));
    if (highScoreLabel != nullptr) {
        highScoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(highScoreLabel);
    }
    optionsPopup = OptionsPopup::create();
    if (optionsPopup != nullptr) {
        optionsPopup->addPopupListener(this);
        optionsPopup->setVisible(false);
        addChild(optionsPopup);
    }
    infoPopup = InfoPopup::create();
    if (infoPopup != nullptr) {
        infoPopup->addPopupListener(this);
        infoPopup->setVisible(false);
        addChild(infoPopup);
    }

    initialised = true;
    if (ItemManager* items = ItemManager::getInstance()) {
        listening = items->addItemListener(this);
    }
    setState(MorvekMenuStates::initialMenuState);
    return true;
}

// --- states ---------------------------------------------------------------------------------

bool MorvekMenu::setState(int newState) {
    if (!MorvekMenuStates::isValid(newState)) {
        return false;
    }
    if (newState == state) {
        return true;
    }
    if (state == MorvekMenuStates::Main) {
        // The head stays with the head manager.
        menuHead = nullptr;
    }
    state = static_cast<MorvekMenuStates::MorvekMenuState>(newState);
    if (initialised && state == MorvekMenuStates::Main) {
        menuHead = UiGameLinks::activateMenuHead();
        updateLayout();
    }
    updateState();
    return true;
}

void MorvekMenu::updateState() {
    if (!initialised) {
        return;
    }
    const bool splash = state == MorvekMenuStates::Main;
    const bool menu = state == MorvekMenuStates::Play || state == MorvekMenuStates::Options ||
                      state == MorvekMenuStates::Info;
    for (engine::Node* node :
         {static_cast<engine::Node*>(splashBackground), static_cast<engine::Node*>(splashLogo),
          static_cast<engine::Node*>(splashSlash)}) {
        show(node, splash);
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(playBackground), static_cast<engine::Node*>(titleLabel),
          static_cast<engine::Node*>(slider), static_cast<engine::Node*>(playButton),
          static_cast<engine::Node*>(optionsButton), static_cast<engine::Node*>(infoButton),
          static_cast<engine::Node*>(leaderboardsButton),
          static_cast<engine::Node*>(weaponsBackground), static_cast<engine::Node*>(equipLabel),
          static_cast<engine::Node*>(weaponRack)}) {
        show(node, menu);
    }
    show(optionsPopup, state == MorvekMenuStates::Options);
    show(infoPopup, state == MorvekMenuStates::Info);
    if (slider != nullptr) {
        slider->updateState();
    }
    if (weaponRack != nullptr) {
        weaponRack->updateState();
    }
    updateHighScoreLabel();
}

void MorvekMenu::updateHighScoreLabel() {
    if (!initialised || highScoreLabel == nullptr) {
        return;
    }
    const SettingsManager* settings = SettingsManager::getInstance();
    const long highScore = settings == nullptr ? 0 : settings->highScore;
    if (highScore <= 0) {
        highScoreLabel->setVisible(false);
        return;
    }
    highScoreLabel->setString(std::string("HIGH SCORE: ") + KelUtilities::toString(highScore));
    highScoreLabel->setVisible(state != MorvekMenuStates::Main);
}

void MorvekMenu::update(float dt) {
    engine::LayerColor::update(dt);
    if (state == MorvekMenuStates::Main) {
        // The splash head was slashed. A hidden splash (a game started straight away) waits: it
        // is left for the play screen when the menu is shown again.
        if (isVisible() && UiGameLinks::numberOfActiveZombieHeads() == 0) {
            setState(MorvekMenuStates::Play);
        }
    } else if (state == MorvekMenuStates::Options && optionsPopup != nullptr) {
        optionsPopup->update(dt);
    } else if (state == MorvekMenuStates::Info && infoPopup != nullptr) {
        infoPopup->update(dt);
    }
}

// --- buttons --------------------------------------------------------------------------------

void MorvekMenu::playButtonPressed() {
    setVisible(false);
    GameControls* director = GameControls::getInstance();
    if (director != nullptr) {
        director->reset();
        director->setStartingWave(slider == nullptr ? 0 : slider->getSelectedWave());
        director->setPaused(false);
        director->updateLayout();
    }
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->save();
    }
    MorvekStyle::playClickSound();
}

void MorvekMenu::optionsButtonPressed() {
    setState(MorvekMenuStates::Options);
    MorvekStyle::playClickSound();
}

void MorvekMenu::infoButtonPressed() {
    setState(MorvekMenuStates::Info);
    MorvekStyle::playClickSound();
}

void MorvekMenu::leaderboardsButtonPressed() {
    // The director shows the host's, or our own boards without a host.
    if (GameControls* controls = GameControls::getInstance()) {
        controls->showLeaderboards();
    }
    MorvekStyle::playClickSound();
}

// --- listeners ------------------------------------------------------------------------------

void MorvekMenu::popupDismissed(engine::Node* popup) {
    if (popup != nullptr && (popup == optionsPopup || popup == infoPopup)) {
        setState(MorvekMenuStates::Play);
    }
}

void MorvekMenu::highestWaveUnlockedChanged(int wave) {
    if (wave >= 0 && initialised && slider != nullptr) {
        slider->updateState();
    }
}

void MorvekMenu::itemUnlocked(const Item* item, UnlockTypes::UnlockType unlockType) {
    if (item == nullptr || !UnlockTypes::isValid(unlockType) || !initialised) {
        return;
    }
    if (slider != nullptr) {
        slider->updateState();
    }
    if (weaponRack != nullptr) {
        weaponRack->updateState();
    }
}

void MorvekMenu::itemLocked(const Item* item) {
    if (item == nullptr || !initialised) {
        return;
    }
    if (slider != nullptr) {
        slider->updateState();
    }
    if (weaponRack != nullptr) {
        weaponRack->updateState();
    }
}

// --- touches --------------------------------------------------------------------------------

bool MorvekMenu::handleTouchBegan(const engine::Vec2& point) {
    if (!initialised || !isVisible() || slider == nullptr) {
        return false;
    }
    return slider->handleTouchBegan(point);
}

bool MorvekMenu::handleTouchMoved(const engine::Vec2& point) {
    if (!initialised || !isVisible() || slider == nullptr) {
        return false;
    }
    return slider->handleTouchMoved(point);
}

void MorvekMenu::handleTouchEnded(const engine::Vec2& point) {
    if (initialised && slider != nullptr) {
        slider->handleTouchEnded(point);
    }
}

// --- node and layout ------------------------------------------------------------------------

void MorvekMenu::setVisible(bool visible) {
    const bool appearing = visible && !isVisible();
    engine::LayerColor::setVisible(visible);
    if (initialised && appearing) {
        if (slider != nullptr) {
            slider->updateState();
        }
        if (weaponRack != nullptr) {
            weaponRack->updateState();
        }
        updateHighScoreLabel();
    }
}

void MorvekMenu::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void MorvekMenu::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

bool MorvekMenu::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    updateLayout();
    return true;
}

void MorvekMenu::setAnchorPoint(float x, float y) {
    setAnchorPoint(engine::Vec2(x, y));
}

void MorvekMenu::updateElement() {
    if (!initialised) {
        return;
    }
    updateState();
    updateLayout();
}

void MorvekMenu::updateLayout() {
    if (!initialised) {
        return;
    }
    const engine::Size parent =
        getParent() == nullptr ? engine::Size(0.0f, 0.0f) : getParent()->getContentSize();
    const float w = parent.width;
    const float h = parent.height;
    const float m = KelUtilities::scaleValue(20.0f);
    const float n = KelUtilities::scaleValue(12.0f);
    engine::LayerColor::setContentSize(parent);
    setPosition(w * 0.5f, h * 0.5f);

    if (splashBackground != nullptr) {
        splashBackground->setPosition(w * 0.5f, h * 0.5f);
        fitWidth(splashBackground, w, true);
    }
    if (splashLogo != nullptr) {
        splashLogo->setPosition(w * 0.5f, h * 0.5f);
    }
    if (splashSlash != nullptr) {
        splashSlash->setPosition(w * 0.65f, h * 0.15f);
    }
    if (menuHead != nullptr) {
        menuHead->setPosition(w * 0.85f, h * 0.15f);
    }
    if (playBackground != nullptr) {
        playBackground->setPosition(w * 0.5f, h * 0.5f);
        fitWidth(playBackground, w, true);
    }
    if (titleLabel != nullptr) {
        titleLabel->setPosition(w * 0.5f, h - m);
    }
    if (playButton != nullptr) {
        playButton->setPosition(w - m, m);
    }
    if (optionsButton != nullptr) {
        optionsButton->setPosition(m, h - m);
    }
    if (infoButton != nullptr) {
        infoButton->setPosition(w - m, h - m);
    }
    if (leaderboardsButton != nullptr) {
        leaderboardsButton->setPosition(m, m);
    }
    // The slider and the rack size themselves from the menu's new size (a resized window).
    if (slider != nullptr) {
        slider->updateLayout();
        slider->setPosition(w * 0.5f, h * 0.725f);
    }
    if (weaponRack != nullptr) {
        weaponRack->updateLayout();
        weaponRack->setPosition(w * 0.5f, h * 0.4f);
    }
    if (weaponsBackground != nullptr) {
        if (weaponRack != nullptr) {
            weaponsBackground->setPosition(weaponRack->getPosition());
        }
        if (equipLabel != nullptr) {
            equipLabel->setPosition(n, weaponsBackground->getPositionY() +
                                           weaponsBackground->getContentSize().height * 0.5f - n);
        }
        fitWidth(weaponsBackground, w, false);
    }
    if (highScoreLabel != nullptr && playButton != nullptr) {
        // Centred on the play button, in the band between the button's top and the weapons
        // panel: laid over the button's lower part it covered the button's own text and, on a
        // 16:9 screen, ran off the bottom edge.
        const engine::Rect play = playButton->getBoundingBox();
        const float above =
            weaponsBackground == nullptr ? h : weaponsBackground->getBoundingBox().getMinY();
        const float band = std::max(0.0f, above - play.getMaxY());
        const float height = highScoreLabel->getContentSize().height;
        highScoreLabel->setScale(height > band && height > 0.0f ? band / height : 1.0f);
        highScoreLabel->setPosition(play.getMidX(), play.getMaxY() + band * 0.5f);
    }
}

bool MorvekMenu::backKeyPressed() {
    if (!initialised || !isVisible()) {
        return false;
    }
    switch (state) {
        case MorvekMenuStates::Options:
            if (optionsPopup != nullptr) {
                optionsPopup->closeButtonPressed();
                return true;
            }
            return setState(MorvekMenuStates::Play);
        case MorvekMenuStates::Info:
            if (infoPopup != nullptr) {
                infoPopup->closeButtonPressed();
                return true;
            }
            return setState(MorvekMenuStates::Play);
        case MorvekMenuStates::Play:
            return setState(MorvekMenuStates::Main);
        default:
            return false;
    }
}

}  // namespace Morvek
