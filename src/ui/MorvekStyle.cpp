/*
 * Gives labels and buttons one common look and plays the shared click sound. createLabel() builds
 * a free-standing label, while styleButton() has an existing button make its own label and then
 * sets it up in order: font and outline, kerning, width limit, text. Both use the same font file
 * and outline colour, so changing those constants alters both kinds of label.
 */
#include "ui/MorvekStyle.h"

#include "framework/assets/AudioManager.h"
#include "framework/core/KelUtilities.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"

namespace Morvek {

const char* const MorvekStyle::FONT_FILE_NAME = "Batty_Girl.ttf";
const char* const MorvekStyle::CLICK_SOUND_FILE_NAME = "Menu_Button.wav";
const engine::Color4B MorvekStyle::OUTLINE_COLOUR(128, 0, 0, 255);
const engine::Color4B MorvekStyle::DARK_TEXT_COLOUR(128, 0, 0, 255);
const float MorvekStyle::TEXT_WIDTH_SHARE = 0.88f;

KelLabel* MorvekStyle::createLabel(const std::string& text, float fontSize,
                                   const engine::Color4B& textColour, float outlineSize,
                                   float additionalKerning) {
    // The cast drops fractions, so a size of 31.5 points becomes 31.
    KelLabel* label = KelLabel::createWithTTF(
        text, FONT_FILE_NAME, static_cast<int>(fontSize), engine::Size(0.0f, 0.0f),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (label == nullptr) {
        return nullptr;
    }
    label->setTextColor(textColour);
    // The test is on the whole number: 0.9 becomes 0 and gives no outline, while 2.7 gives an
    // outline of 2.
    if (static_cast<int>(outlineSize) > 0) {
        label->enableOutline(OUTLINE_COLOUR, static_cast<int>(outlineSize));
    }
    label->setAdditionalKerning(additionalKerning);
    return label;
}

bool MorvekStyle::styleButton(KelButton* button, const std::string& text, float fontSize,
                              float outlineSize) {
    if (button == nullptr) {
        return false;
    }
    // Only negative values select the default; 0 is passed on as given.
    const float size = fontSize < 0.0f ? KelUtilities::scaleValue(42.0f) : fontSize;
    const float outline = outlineSize < 0.0f ? KelUtilities::scaleValue(3.0f) : outlineSize;
    if (!button->createLabel("", FONT_FILE_NAME, size, KelText::alternateTextColour, outline,
                             OUTLINE_COLOUR)) {
        return false;
    }
    button->getLabel()->setAdditionalKerning(KelUtilities::scaleValue(-5.0f));
    // A blank image or a zero width offers no picture to fit into, so no limit is set. A picture
    // 200 wide limits the text to 176.
    if (!button->isUsingBlankImage() && button->getContentSize().width > 0.0f) {
        // A text longer than its picture ("MUSIC: OFF" on a medium button, say) is squeezed
        // to stay inside the button's rounded ends.
        button->getLabel()->setMaxWidth(button->getContentSize().width * TEXT_WIDTH_SHARE);
    }
    button->setText(text);
    return true;
}

void MorvekStyle::playClickSound() {
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->playSound(CLICK_SOUND_FILE_NAME, false);
    }
}

}  // namespace Morvek
