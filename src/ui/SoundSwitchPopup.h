#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Vec2.h"
#include "ui/Popup.h"

class KelButton;
namespace engine {
class Sprite;
}

namespace Morvek {

// What the pause and the options popups share: a holder picture, centred in the parent, with a
// column of buttons on it, two of them side by side the sound-effect and music switches (their
// texts follow the settings). Every way out of the popup writes the settings file.
class SoundSwitchPopup : public Popup {
public:
    void notifyPopupDismissed() override;
    void setParent(engine::Node* parent) override;
    void updateState() override;
    void updateLayout() override;

    void updateSoundButton();
    void updateMusicButton();
    void updateButtons();

    engine::Sprite* getHolder() const { return holder_; }
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    KelButton* getButton(int index) const;

protected:
    // The indexes of the two switches in the column (the music one right after the sound one).
    SoundSwitchPopup(int soundButton, int musicButton)
        : soundButton_(soundButton), musicButton_(musicButton) {}

    // One button of the column: its picture, its label (null: none; empty: set by
    // updateButtons()), its anchor and the popup's operation it runs.
    template <class P>
    struct ButtonRow {
        const char* image;
        const char* text;
        engine::Vec2 anchor;
        void (P::*pressed)();
    };

    // Builds the holder and the column once; true when already built.
    template <class P, std::size_t N>
    bool initPopup(const char* holderImage, const ButtonRow<P> (&rows)[N]) {
        if (initialised_) {
            return true;
        }
        if (!initHolder(holderImage)) {
            return false;
        }
        P* popup = static_cast<P*>(this);
        for (const ButtonRow<P>& row : rows) {
            const auto pressed = row.pressed;
            addButton(row.image, row.text, row.anchor, [popup, pressed]() { (popup->*pressed)(); });
        }
        initialised_ = true;
        updateElement();
        return true;
    }

    // The switches' own work: the setting flipped and the button's text shown again.
    void toggleSound();
    void toggleMusic();

private:
    bool initHolder(const char* holderImage);
    void addButton(const char* image, const char* text, const engine::Vec2& anchor,
                   std::function<void()> pressed);

    const int soundButton_;
    const int musicButton_;
    bool initialised_ = false;
    engine::Sprite* holder_ = nullptr;
    std::vector<KelButton*> buttons_;  // children, in column order
};

}  // namespace Morvek
