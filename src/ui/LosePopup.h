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

    long getScore() const { return score; }
    // false (nothing changes) for a negative score. Given again while the game ends (the
    // director does so every frame until the last explosion has played), a score that was a new
    // high score stays one after the director has stored it.
    bool setScore(long newScore);
    void updateScoreLabels();
    int getUnlockedWeaponType() const { return unlockedWeaponType; }
    // An invalid type is stored as -1; a change rebuilds and lays out the side panel.
    void setUnlockedWeaponType(int type);
    void clearUnlockedWeaponType() { setUnlockedWeaponType(-1); }

    void lastCheckpointButtonPressed();
    void mainMenuButtonPressed();
    void exitButtonPressed();
    void equipWeaponButtonPressed();

    engine::Sprite* getBackground() const { return background; }
    engine::LayerColor* getMainPanel() const { return mainPanel; }
    KelLabel* getTitleLabel() const { return titleLabel; }
    KelLabel* getScoreLabel() const { return scoreLabel; }
    KelLabel* getHighScoreLabel() const { return highScoreLabel; }
    int numberOfButtons() const { return static_cast<int>(buttons.size()); }
    KelButton* getButton(int index) const;
    engine::LayerColor* getUnlockedPanel() const { return unlockedPanel; }
    engine::Sprite* getUnlockedBackground() const { return unlockedBackground; }
    KelLabel* getUnlockedLabel() const { return unlockedLabel; }
    engine::Sprite* getCard() const { return card; }
    KelButton* getEquipButton() const { return equipButton; }

protected:
    LosePopup() = default;

private:
    bool initialised = false;
    int unlockedWeaponType = -1;
    long score = 0;
    // The score shown beat the high score standing before it was stored.
    bool newHighScore = false;
    engine::Sprite* background = nullptr;
    engine::LayerColor* mainPanel = nullptr;
    KelLabel* titleLabel = nullptr;
    KelLabel* scoreLabel = nullptr;
    KelLabel* highScoreLabel = nullptr;
    std::vector<KelButton*> buttons;  // in the main panel, by ButtonIndex
    engine::LayerColor* unlockedPanel = nullptr;
    engine::Sprite* unlockedBackground = nullptr;
    KelLabel* unlockedLabel = nullptr;
    engine::Sprite* card = nullptr;
    KelButton* equipButton = nullptr;
};

}  // namespace Morvek
