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

    virtual MorvekMenuStates::MorvekMenuState getState() const { return state_; }
    // false (nothing changes) for an invalid state.
    virtual bool setState(int newState);
    virtual WaveSelectionSlider* getWaveSelectionSlider() const { return slider_; }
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
    engine::Node* getMenuHead() const { return menuHead_; }
    engine::Sprite* getSplashBackground() const { return splashBackground_; }
    engine::Sprite* getSplashLogo() const { return splashLogo_; }
    engine::Sprite* getSplashSlash() const { return splashSlash_; }
    engine::Sprite* getPlayBackground() const { return playBackground_; }
    KelLabel* getTitleLabel() const { return titleLabel_; }
    engine::Sprite* getWeaponsBackground() const { return weaponsBackground_; }
    KelLabel* getEquipLabel() const { return equipLabel_; }
    WeaponRack* getWeaponRack() const { return weaponRack_; }
    KelButton* getPlayButton() const { return playButton_; }
    KelButton* getOptionsButton() const { return optionsButton_; }
    KelButton* getInfoButton() const { return infoButton_; }
    KelButton* getLeaderboardsButton() const { return leaderboardsButton_; }
    KelLabel* getHighScoreLabel() const { return highScoreLabel_; }
    OptionsPopup* getOptionsPopup() const { return optionsPopup_; }
    InfoPopup* getInfoPopup() const { return infoPopup_; }

protected:
    MorvekMenu() = default;

private:
    bool initialised_ = false;
    MorvekMenuStates::MorvekMenuState state_ = MorvekMenuStates::Invalid;
    engine::Sprite* splashBackground_ = nullptr;
    engine::Sprite* splashLogo_ = nullptr;
    engine::Sprite* splashSlash_ = nullptr;
    engine::Node* menuHead_ = nullptr;  // the head manager's
    engine::Sprite* playBackground_ = nullptr;
    KelLabel* titleLabel_ = nullptr;
    WaveSelectionSlider* slider_ = nullptr;
    engine::Sprite* weaponsBackground_ = nullptr;
    KelLabel* equipLabel_ = nullptr;
    WeaponRack* weaponRack_ = nullptr;
    KelButton* playButton_ = nullptr;
    KelButton* optionsButton_ = nullptr;
    KelButton* infoButton_ = nullptr;
    KelButton* leaderboardsButton_ = nullptr;
    KelLabel* highScoreLabel_ = nullptr;
    OptionsPopup* optionsPopup_ = nullptr;
    InfoPopup* infoPopup_ = nullptr;
    bool listening_ = false;  // registered with the item manager
};

}  // namespace Morvek
