/*
 * Runs the main menu as a small state machine: a splash screen, the play screen, and the play
 * screen with the options or info popup open. Buttons, popup dismissals, the back key and the
 * per-frame update all change screens through setState, which handles what is tied to leaving or
 * entering the splash and then lets updateState show or hide the nodes. Item events and
 * reappearing refresh the slider and the rack without changing the state. updateLayout places
 * everything from the parent's size. Nearly all children may be null and are checked before use.
 */
#include "ui/MorvekMenu.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/assets/Texture2D.h"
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

// Centre anchors let updateLayout place pictures by their middle, and a later enlargement spreads
// evenly to both sides. Returns null when the sprite cannot be created.
engine::Sprite* centredSprite(const char* fileName) {
    engine::Sprite* sprite = engine::Sprite::create(fileName);
    if (sprite != nullptr) {
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    return sprite;
}

// Font size and outline are design values and are scaled here. The anchor should be the corner the
// button sits in, so that updateLayout can place it by margins alone.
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
        // A picture 1000 wide in a window of 1500 gets 1.5, either on both axes to keep its
        // proportions or on X alone to keep its height.
        if (uniform) {
            sprite->setScale(width / own);
        } else {
            sprite->setScaleX(width / own);
        }
    } else {
        // Also takes back an earlier enlargement after the window has become narrower.
        sprite->setScale(1.0f);
    }
}

void show(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

// The renderer's copy of a picture that stays hidden until the player asks for its screen again.
void releaseRendererCopy(const engine::Sprite* sprite) {
    if (sprite != nullptr && sprite->getTexture() != nullptr) {
        sprite->getTexture()->releaseBackendCopy();
    }
}

}  // namespace

MorvekMenu* MorvekMenu::create() {
    MorvekMenu* menu = new (std::nothrow) MorvekMenu();
    // init may fail halfway; the destructor then skips the item manager, since listening_ is set
    // only after a successful registration.
    if (menu == nullptr || !menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

MorvekMenu::~MorvekMenu() {
    if (listening_) {
        // The manager may already be gone when the menu is destroyed, hence the null check.
        if (ItemManager* items = ItemManager::getInstance()) {
            items->removeItemListener(this);
        }
    }
}

bool MorvekMenu::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);

    splashBackground_ = centredSprite("splashBackground.jpg");
    splashLogo_ = centredSprite("splashLogoBig.png");
    splashSlash_ = centredSprite("splashSlash.png");
    playBackground_ = centredSprite("mainMenuBackYellow.jpg");
    // The casts give the braced list a single element type; a range-for over mixed pointer types
    // would not compile.
    for (engine::Node* node :
         {static_cast<engine::Node*>(splashBackground_), static_cast<engine::Node*>(splashLogo_),
          static_cast<engine::Node*>(splashSlash_), static_cast<engine::Node*>(playBackground_)}) {
        if (node != nullptr) {
            addChild(node);
        }
    }
    titleLabel_ = MorvekStyle::createLabel(
        "PREPARE YOURSELF!", KelUtilities::scaleValue(64.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(4.0f), KelUtilities::scaleValue(-7.0f));
    if (titleLabel_ != nullptr) {
        titleLabel_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        addChild(titleLabel_);
    }
    slider_ = WaveSelectionSlider::create();
    if (slider_ != nullptr) {
        slider_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(slider_);
    }
    weaponsBackground_ = centredSprite("mainMenuBackBrown.jpg");
    if (weaponsBackground_ != nullptr) {
        addChild(weaponsBackground_);
    }
    equipLabel_ = MorvekStyle::createLabel(
        "GET EQUIPPED", KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeLarge)),
        KelText::alternateTextColour, 0.0f, 0.0f);
    if (equipLabel_ != nullptr) {
        equipLabel_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        addChild(equipLabel_);
    }
    weaponRack_ = WeaponRack::create();
    if (weaponRack_ != nullptr) {
        weaponRack_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(weaponRack_);
    }
    // Each anchor names the button's corner of the window, with 0 for left or bottom and 1 for
    // right or top: play sits bottom right, options top left, info top right and leaderboards
    // bottom left.
    playButton_ = menuButton("buttonHuge.png", "SAVE THE WORLD", 52.0f, 3.0f, {1.0f, 0.0f},
                             [this](engine::Ref*) { playButtonPressed(); });
    optionsButton_ = menuButton("buttonSmall.png", "OPTIONS", 36.0f, 2.5f, {0.0f, 1.0f},
                                [this](engine::Ref*) { optionsButtonPressed(); });
    infoButton_ = menuButton("buttonSmall.png", "INFO", 36.0f, 2.5f, {1.0f, 1.0f},
                             [this](engine::Ref*) { infoButtonPressed(); });
    leaderboardsButton_ = menuButton("buttonLarge.png", "LEADERBOARDS", 36.0f, 2.5f, {0.0f, 0.0f},
                                     [this](engine::Ref*) { leaderboardsButtonPressed(); });
    for (KelButton* button : {playButton_, optionsButton_, infoButton_, leaderboardsButton_}) {
        if (button != nullptr) {
            addChild(button);
        }
    }
    highScoreLabel_ = MorvekStyle::createLabel(
        "HIGH SCORE: 0", KelUtilities::scaleValue(36.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(3.0f), KelUtilities::scaleValue(-5.0f));
    if (highScoreLabel_ != nullptr) {
        highScoreLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(highScoreLabel_);
    }
    optionsPopup_ = OptionsPopup::create();
    if (optionsPopup_ != nullptr) {
        // Listening is what brings the menu back to Play: popupDismissed reacts to this popup and
        // to the info popup.
        optionsPopup_->addPopupListener(this);
        optionsPopup_->setVisible(false);
        addChild(optionsPopup_);
    }
    infoPopup_ = InfoPopup::create();
    if (infoPopup_ != nullptr) {
        infoPopup_->addPopupListener(this);
        infoPopup_->setVisible(false);
        addChild(infoPopup_);
    }

    // Must come before the registration and setState below, because the listener methods,
    // updateState and updateLayout do nothing while it is false.
    initialised_ = true;
    if (ItemManager* items = ItemManager::getInstance()) {
        listening_ = items->addItemListener(this);
    }
    // setState acts only on a change, so state_ has to start with a value other than the initial
    // state for this call to show the first screen.
    setState(MorvekMenuStates::initialMenuState);
    return true;
}

// --- states ---------------------------------------------------------------------------------

bool MorvekMenu::setState(int newState) {
    if (!MorvekMenuStates::isValid(newState)) {
        return false;
    }
    if (newState == state_) {
        return true;
    }
    // Handled before state_ is overwritten, since it depends on the state being left.
    if (state_ == MorvekMenuStates::Main) {
        // The head stays with the head manager.
        menuHead_ = nullptr;
        // The title screen comes back only through the back button, so its full-screen pictures
        // need not be held by the renderer meanwhile; going back uploads them again.
        releaseRendererCopy(splashBackground_);
        releaseRendererCopy(splashLogo_);
        releaseRendererCopy(splashSlash_);
    }
    state_ = static_cast<MorvekMenuStates::MorvekMenuState>(newState);
    if (initialised_ && state_ == MorvekMenuStates::Main) {
        // The head has to be fetched before the layout runs, because updateLayout is what puts it
        // in its place on the splash screen.
        menuHead_ = UiGameLinks::activateMenuHead();
        updateLayout();
    }
    updateState();
    return true;
}

void MorvekMenu::updateState() {
    if (!initialised_) {
        return;
    }
    const bool splash = state_ == MorvekMenuStates::Main;
    // Options and Info keep the play screen visible behind their popup, so opening or closing one
    // changes only the popup's own visibility.
    const bool menu = state_ == MorvekMenuStates::Play || state_ == MorvekMenuStates::Options ||
                      state_ == MorvekMenuStates::Info;
    for (engine::Node* node :
         {static_cast<engine::Node*>(splashBackground_), static_cast<engine::Node*>(splashLogo_),
          static_cast<engine::Node*>(splashSlash_)}) {
        show(node, splash);
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(playBackground_), static_cast<engine::Node*>(titleLabel_),
          static_cast<engine::Node*>(slider_), static_cast<engine::Node*>(playButton_),
          static_cast<engine::Node*>(optionsButton_), static_cast<engine::Node*>(infoButton_),
          static_cast<engine::Node*>(leaderboardsButton_),
          static_cast<engine::Node*>(weaponsBackground_), static_cast<engine::Node*>(equipLabel_),
          static_cast<engine::Node*>(weaponRack_)}) {
        show(node, menu);
    }
    show(optionsPopup_, state_ == MorvekMenuStates::Options);
    show(infoPopup_, state_ == MorvekMenuStates::Info);
    if (slider_ != nullptr) {
        slider_->updateState();
    }
    if (weaponRack_ != nullptr) {
        weaponRack_->updateState();
    }
    // Kept out of the lists above because the label depends on the score as well as on the state.
    updateHighScoreLabel();
}

void MorvekMenu::updateHighScoreLabel() {
    if (!initialised_ || highScoreLabel_ == nullptr) {
        return;
    }
    const SettingsManager* settings = SettingsManager::getInstance();
    const long highScore = settings == nullptr ? 0 : settings->highScore;
    // Without settings the score counts as 0, and a score of 0 or less hides the label rather than
    // showing a zero.
    if (highScore <= 0) {
        highScoreLabel_->setVisible(false);
        return;
    }
    // The label is anchored at its centre, so a longer number grows to both sides and needs no new
    // layout.
    highScoreLabel_->setString(std::string("HIGH SCORE: ") + KelUtilities::toString(highScore));
    highScoreLabel_->setVisible(state_ != MorvekMenuStates::Main);
}

void MorvekMenu::update(float dt) {
    engine::LayerColor::update(dt);
    if (state_ == MorvekMenuStates::Main) {
        // The splash head was slashed. A hidden splash (a game started straight away) waits: it
        // is left for the play screen when the menu is shown again.
        if (isVisible() && UiGameLinks::numberOfActiveZombieHeads() == 0) {
            setState(MorvekMenuStates::Play);
        }
    } else if (state_ == MorvekMenuStates::Options && optionsPopup_ != nullptr) {
        // Only the popup that belongs to the current state is given the frame time here.
        optionsPopup_->update(dt);
    } else if (state_ == MorvekMenuStates::Info && infoPopup_ != nullptr) {
        infoPopup_->update(dt);
    }
}

// --- buttons --------------------------------------------------------------------------------

void MorvekMenu::playButtonPressed() {
    // The director hides this menu, starts the game at the wave and saves the settings; a wave
    // it refuses (or a director not yet initialised) starts nothing.
    if (GameControls* director = GameControls::getInstance()) {
        // Without a slider the game starts at wave 0.
        director->startGame(slider_ == nullptr ? 0 : slider_->getSelectedWave());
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
    // The null test matters: a popup that could not be created is stored as null, and a null
    // argument would otherwise match it.
    if (popup != nullptr && (popup == optionsPopup_ || popup == infoPopup_)) {
        setState(MorvekMenuStates::Play);
    }
}

void MorvekMenu::highestWaveUnlockedChanged(int wave) {
    // The wave number only filters out negative values. It is not passed on; the slider is just
    // told to refresh.
    if (wave >= 0 && initialised_ && slider_ != nullptr) {
        slider_->updateState();
    }
}

void MorvekMenu::itemUnlocked(const Item* item, UnlockTypes::UnlockType unlockType) {
    // The item and the unlock type are only checked for validity. Any unlock refreshes both the
    // slider and the rack, even while the menu is hidden.
    if (item == nullptr || !UnlockTypes::isValid(unlockType) || !initialised_) {
        return;
    }
    if (slider_ != nullptr) {
        slider_->updateState();
    }
    if (weaponRack_ != nullptr) {
        weaponRack_->updateState();
    }
}

void MorvekMenu::itemLocked(const Item* item) {
    // Locking refreshes the same two parts as unlocking, so they follow changes in both
    // directions.
    if (item == nullptr || !initialised_) {
        return;
    }
    if (slider_ != nullptr) {
        slider_->updateState();
    }
    if (weaponRack_ != nullptr) {
        weaponRack_->updateState();
    }
}

// --- touches --------------------------------------------------------------------------------

bool MorvekMenu::handleTouchBegan(const engine::Vec2& point) {
    // Touches go to the slider alone, and its answer is returned unchanged. A hidden menu takes
    // none, so it cannot catch touches meant for the game.
    if (!initialised_ || !isVisible() || slider_ == nullptr) {
        return false;
    }
    return slider_->handleTouchBegan(point);
}

bool MorvekMenu::handleTouchMoved(const engine::Vec2& point) {
    if (!initialised_ || !isVisible() || slider_ == nullptr) {
        return false;
    }
    return slider_->handleTouchMoved(point);
}

void MorvekMenu::handleTouchEnded(const engine::Vec2& point) {
    // Visibility is deliberately not required here: a drag that began while the menu was shown
    // still reaches its end if the menu is hidden in between.
    if (initialised_ && slider_ != nullptr) {
        slider_->handleTouchEnded(point);
    }
}

// --- node and layout ------------------------------------------------------------------------

void MorvekMenu::setVisible(bool visible) {
    // Read before the base call changes it, so the refresh below runs only when a hidden menu
    // appears and not on repeated calls with true.
    const bool appearing = visible && !isVisible();
    engine::LayerColor::setVisible(visible);
    if (initialised_ && appearing) {
        if (slider_ != nullptr) {
            slider_->updateState();
        }
        if (weaponRack_ != nullptr) {
            weaponRack_->updateState();
        }
        updateHighScoreLabel();
    }
}

void MorvekMenu::setParent(engine::Node* parent) {
    // The base call comes first, because updateLayout reads the size from getParent().
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void MorvekMenu::updateElement() {
    if (!initialised_) {
        return;
    }
    // State before layout: updateState may change the high score text, whose height updateLayout
    // then measures.
    updateState();
    updateLayout();
}

void MorvekMenu::updateLayout() {
    if (!initialised_) {
        return;
    }
    // Without a parent everything is laid out for a size of zero; setParent repeats the layout
    // once there is one.
    const engine::Size parent =
        getParent() == nullptr ? engine::Size(0.0f, 0.0f) : getParent()->getContentSize();
    const float w = parent.width;
    const float h = parent.height;
    const float m = KelUtilities::scaleValue(20.0f);
    const float n = KelUtilities::scaleValue(12.0f);
    // Has to happen before the slider and the rack are laid out further down, since they measure
    // the menu.
    engine::LayerColor::setContentSize(parent);
    setPosition(w * 0.5f, h * 0.5f);

    if (splashBackground_ != nullptr) {
        splashBackground_->setPosition(w * 0.5f, h * 0.5f);
        fitWidth(splashBackground_, w, true);
    }
    if (splashLogo_ != nullptr) {
        splashLogo_->setPosition(w * 0.5f, h * 0.5f);
    }
    if (splashSlash_ != nullptr) {
        splashSlash_->setPosition(w * 0.65f, h * 0.15f);
    }
    // Set only on the splash screen. At 1280 by 720 the head goes to 1088, 108, to the right of
    // the slash picture at 832, 108.
    if (menuHead_ != nullptr) {
        menuHead_->setPosition(w * 0.85f, h * 0.15f);
    }
    if (playBackground_ != nullptr) {
        playBackground_->setPosition(w * 0.5f, h * 0.5f);
        fitWidth(playBackground_, w, true);
    }
    if (titleLabel_ != nullptr) {
        titleLabel_->setPosition(w * 0.5f, h - m);
    }
    if (playButton_ != nullptr) {
        playButton_->setPosition(w - m, m);
    }
    if (optionsButton_ != nullptr) {
        optionsButton_->setPosition(m, h - m);
    }
    if (infoButton_ != nullptr) {
        infoButton_->setPosition(w - m, h - m);
    }
    if (leaderboardsButton_ != nullptr) {
        leaderboardsButton_->setPosition(m, m);
    }
    // The slider and the rack size themselves from the menu's new size (a resized window).
    if (slider_ != nullptr) {
        slider_->updateLayout();
        // At a height of 720 the slider's centre lies at 522 and the rack's at 288.
        slider_->setPosition(w * 0.5f, h * 0.725f);
    }
    if (weaponRack_ != nullptr) {
        weaponRack_->updateLayout();
        weaponRack_->setPosition(w * 0.5f, h * 0.4f);
    }
    if (weaponsBackground_ != nullptr) {
        if (weaponRack_ != nullptr) {
            // The panel follows the rack, so moving the rack's position above moves the panel and
            // its heading too.
            weaponsBackground_->setPosition(weaponRack_->getPosition());
        }
        if (equipLabel_ != nullptr) {
            // The heading hangs n inside the panel's top left corner. Half the unscaled height is
            // the right distance to the top because the fitWidth call below stretches the panel in
            // width only.
            equipLabel_->setPosition(n, weaponsBackground_->getPositionY() +
                                            weaponsBackground_->getContentSize().height * 0.5f - n);
        }
        fitWidth(weaponsBackground_, w, false);
    }
    if (highScoreLabel_ != nullptr && playButton_ != nullptr) {
        // Centred on the play button, in the band between the button's top and the weapons
        // panel: laid over the button's lower part it covered the button's own text and, on a
        // 16:9 screen, ran off the bottom edge.
        const engine::Rect play = playButton_->getBoundingBox();
        // The panel and the play button must already be placed, as both bounding boxes are read
        // here. Without a panel the band reaches up to the top of the menu.
        const float above =
            weaponsBackground_ == nullptr ? h : weaponsBackground_->getBoundingBox().getMinY();
        // With the button's top at 120 and the panel's bottom at 170, the band is 50. A label 60
        // high is scaled to 0.83 and centred at 145, while one 40 high keeps scale 1. When the two
        // overlap the band is 0 rather than negative, and the label shrinks to nothing.
        const float band = std::max(0.0f, above - play.getMaxY());
        const float height = highScoreLabel_->getContentSize().height;
        highScoreLabel_->setScale(height > band && height > 0.0f ? band / height : 1.0f);
        highScoreLabel_->setPosition(play.getMidX(), play.getMaxY() + band * 0.5f);
    }
}

bool MorvekMenu::backKeyPressed() {
    // False means the key was not used, which is also the answer on the splash screen, where there
    // is no earlier screen to go back to.
    if (!initialised_ || !isVisible()) {
        return false;
    }
    switch (state_) {
        case MorvekMenuStates::Options:
            if (optionsPopup_ != nullptr) {
                // Closes the popup the way its own button does; the state returns to Play through
                // popupDismissed. Only when the popup is missing is the state set directly.
                optionsPopup_->closeButtonPressed();
                return true;
            }
            return setState(MorvekMenuStates::Play);
        case MorvekMenuStates::Info:
            if (infoPopup_ != nullptr) {
                infoPopup_->closeButtonPressed();
                return true;
            }
            return setState(MorvekMenuStates::Play);
        case MorvekMenuStates::Play:
            // Going back to the splash activates a head again, so the player can slash it to
            // return to Play.
            return setState(MorvekMenuStates::Main);
        default:
            return false;
    }
}

}  // namespace Morvek
