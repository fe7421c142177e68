#pragma once

#include <vector>

#include "engine/base/Color4B.h"
#include "ui/Popup.h"

class KelButton;
class KelLabel;
namespace engine {
class Sprite;
}

namespace Morvek {

// The end-of-game screen: "YOU DIED!", the final score and the new or standing high score, and
// the ways on (last checkpoint, main menu, exit). A side panel presents a newly unlocked weapon
// with its card and "EQUIP IT" while an unlocked weapon type is set.
class LosePopup : public Popup {
public:
    enum ButtonIndex : int {
        LAST_CHECKPOINT_BUTTON = 0,
        MAIN_MENU_BUTTON,
        EXIT_BUTTON,
        NUMBER_OF_BUTTONS,
    };

    static LosePopup* create();

    bool init() override;
    void setVisible(bool visible) override;
    void setParent(engine::Node* parent) override;
    void updateState() override;
    void updateLayout() override;

    long getScore() const { return score_; }
    // false (nothing changes) for a negative score. Given again while the game ends (the
    // director does so every frame until the last explosion has played), a score that was a new
    // high score stays one after the director has stored it.
    bool setScore(long newScore);
    void updateScoreLabels();
    int getUnlockedWeaponType() const { return unlockedWeaponType_; }
    // An invalid type is stored as -1; a change rebuilds and lays out the side panel.
    void setUnlockedWeaponType(int type);
    void clearUnlockedWeaponType() { setUnlockedWeaponType(-1); }

    void lastCheckpointButtonPressed();
    void mainMenuButtonPressed();
    void exitButtonPressed();
    void equipWeaponButtonPressed();

    engine::Sprite* getBackground() const { return background_; }
    engine::LayerColor* getMainPanel() const { return mainPanel_; }
    KelLabel* getTitleLabel() const { return titleLabel_; }
    KelLabel* getScoreLabel() const { return scoreLabel_; }
    KelLabel* getHighScoreLabel() const { return highScoreLabel_; }
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    KelButton* getButton(int index) const;
    engine::LayerColor* getUnlockedPanel() const { return unlockedPanel_; }
    engine::Sprite* getUnlockedBackground() const { return unlockedBackground_; }
    KelLabel* getUnlockedLabel() const { return unlockedLabel_; }
    engine::Sprite* getCard() const { return card_; }
    KelButton* getEquipButton() const { return equipButton_; }

protected:
    LosePopup() = default;

private:
    bool initialised_ = false;
    int unlockedWeaponType_ = -1;
    long score_ = 0;
    // The score shown beat the high score standing before it was stored.
    bool newHighScore_ = false;
    engine::Sprite* background_ = nullptr;
    engine::LayerColor* mainPanel_ = nullptr;
    KelLabel* titleLabel_ = nullptr;
    KelLabel* scoreLabel_ = nullptr;
    KelLabel* highScoreLabel_ = nullptr;
    std::vector<KelButton*> buttons_;  // in the main panel, by ButtonIndex
    engine::LayerColor* unlockedPanel_ = nullptr;
    engine::Sprite* unlockedBackground_ = nullptr;
    KelLabel* unlockedLabel_ = nullptr;
    engine::Sprite* card_ = nullptr;
    KelButton* equipButton_ = nullptr;
};

}  // namespace Morvek
