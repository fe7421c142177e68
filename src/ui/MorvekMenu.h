#pragma once

#include "engine/base/Vec2.h"
#include "framework/scene/LayoutLayer.h"
#include "game/ItemListener.h"
#include "ui/MorvekMenuStates.h"
#include "ui/PopupListener.h"

class KelButton;
class KelLabel;
namespace engine {
class Sprite;
}

namespace Morvek {

class InfoPopup;
class OptionsPopup;
class WaveSelectionSlider;
class WeaponRack;

// The game's front end over the live play field: the splash screen with one still head to
// slash, then the menu proper (starting-wave slider, weapon rack, high score and the start,
// options, information and leaderboards buttons), with the options or information popup over
// it. The director keeps itself paused while the menu shows and offers it every touch first.
class MorvekMenu : public LayoutLayer, public PopupListener, public ItemListener {
public:
    static MorvekMenu* create();
    ~MorvekMenu() override;

    bool init() override;
    void setVisible(bool visible) override;
    void setParent(engine::Node* parent) override;
    void update(float dt) override;

    virtual MorvekMenuStates::MorvekMenuState getState() const { return state; }
    // false (nothing changes) for an invalid state.
    virtual bool setState(int newState);
    virtual WaveSelectionSlider* getWaveSelectionSlider() const { return slider; }
    void popupDismissed(engine::Node* popup) override;
    void highestWaveUnlockedChanged(int wave) override;
    void itemUnlocked(const Item* item, UnlockTypes::UnlockType unlockType) override;
    void itemLocked(const Item* item) override;
    void updateElement() override;
    virtual void updateHighScoreLabel();
    void updateState() override;
    void updateLayout() override;
    virtual void playButtonPressed();
    virtual void optionsButtonPressed();
    virtual void infoButtonPressed();
    virtual void leaderboardsButtonPressed();

    // Touches in world coordinates, before the swipe weapon sees them: true keeps the touch
    // from the weapon (the slider took it).
    bool handleTouchBegan(const engine::Vec2& point);
    bool handleTouchMoved(const engine::Vec2& point);
    void handleTouchEnded(const engine::Vec2& point);
    // Escape or the Back key while the menu is shown: closes the options or information popup
    // (as its close button), or goes back from the menu to the splash screen; on the splash
    // screen it does nothing. Whether the key was used.
    bool backKeyPressed();

    // Read access for the host, layouts and tests.
    engine::Node* getMenuHead() const { return menuHead; }
    engine::Sprite* getSplashBackground() const { return splashBackground; }
    engine::Sprite* getSplashLogo() const { return splashLogo; }
    engine::Sprite* getSplashSlash() const { return splashSlash; }
    engine::Sprite* getPlayBackground() const { return playBackground; }
    KelLabel* getTitleLabel() const { return titleLabel; }
    engine::Sprite* getWeaponsBackground() const { return weaponsBackground; }
    KelLabel* getEquipLabel() const { return equipLabel; }
    WeaponRack* getWeaponRack() const { return weaponRack; }
    KelButton* getPlayButton() const { return playButton; }
    KelButton* getOptionsButton() const { return optionsButton; }
    KelButton* getInfoButton() const { return infoButton; }
    KelButton* getLeaderboardsButton() const { return leaderboardsButton; }
    KelLabel* getHighScoreLabel() const { return highScoreLabel; }
    OptionsPopup* getOptionsPopup() const { return optionsPopup; }
    InfoPopup* getInfoPopup() const { return infoPopup; }

protected:
    MorvekMenu() = default;

private:
    bool initialised = false;
    MorvekMenuStates::MorvekMenuState state = MorvekMenuStates::Invalid;
    engine::Sprite* splashBackground = nullptr;
    engine::Sprite* splashLogo = nullptr;
    engine::Sprite* splashSlash = nullptr;
    engine::Node* menuHead = nullptr;  // the head manager's
    engine::Sprite* playBackground = nullptr;
    KelLabel* titleLabel = nullptr;
    WaveSelectionSlider* slider = nullptr;
    engine::Sprite* weaponsBackground = nullptr;
    KelLabel* equipLabel = nullptr;
    WeaponRack* weaponRack = nullptr;
    KelButton* playButton = nullptr;
    KelButton* optionsButton = nullptr;
    KelButton* infoButton = nullptr;
    KelButton* leaderboardsButton = nullptr;
    KelLabel* highScoreLabel = nullptr;
    OptionsPopup* optionsPopup = nullptr;
    InfoPopup* infoPopup = nullptr;
    bool listening = false;  // registered with the item manager
};

}  // namespace Morvek
