/*
 * Builds a node around one engine button widget and an optional label, and keeps their tint, size
 * and positions in step. init creates the widget and settles whether the blank image is used; that
 * choice later decides how updateLayout sizes the node and whether setActive swaps pictures.
 * Replacing the widget or label, or changing the text, ends in updateLayout, which derives the
 * node's size from the scaled widget and then centres both children. Colours are stored per state;
 * updateState picks one and applyTint writes it to the node.
 */
#include "ui/KelButton.h"

#include <new>

#include "ui/KelLabel.h"

const char* const KelButton::DEFAULT_BLANK_IMAGE_FILE_NAME = "blank.png";

namespace {
// Turns null into an empty string, since building a std::string from a null pointer is undefined.
// An omitted image name thus reaches the string overloads as empty.
std::string fromCString(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}
}  // namespace

KelButton* KelButton::create(const Callback& callback, const char* normalImage,
                             const char* pressedImage, const char* disabledImage,
                             const char* activeImage) {
    KelButton* button = new (std::nothrow) KelButton();
    if (button == nullptr ||
        !button->init(callback, normalImage, pressedImage, disabledImage, activeImage)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

KelButton* KelButton::create(const Callback& callback, const std::string& normalImage,
                             const std::string& pressedImage, const std::string& disabledImage,
                             const std::string& activeImage) {
    KelButton* button = new (std::nothrow) KelButton();
    if (button == nullptr ||
        !button->init(callback, normalImage, pressedImage, disabledImage, activeImage)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

KelButton::~KelButton() = default;

bool KelButton::init(const Callback& callback, const char* normalImage, const char* pressedImage,
                     const char* disabledImage, const char* activeImage) {
    return init(callback, fromCString(normalImage), fromCString(pressedImage),
                fromCString(disabledImage), fromCString(activeImage));
}

bool KelButton::init(const Callback& callback, const std::string& normalImage,
                     const std::string& pressedImage, const std::string& disabledImage,
                     const std::string& activeImage) {
    if (!engine::Node::init()) {
        return false;
    }
    button = nullptr;
    label = nullptr;
    active = false;
    colour = engine::Color4B(255, 255, 255, 255);
    activeColour = engine::Color4B(255, 255, 255, 255);
    disabledColour = engine::Color4B(160, 160, 160, 255);
    // An empty name selects the blank image. setButton does not revisit this choice, so a widget
    // put in later is still stretched to the label or override size.
    usesBlankImage = normalImage.empty();
    normalImageFileName = usesBlankImage ? DEFAULT_BLANK_IMAGE_FILE_NAME : normalImage;
    activeImageFileName = activeImage;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    engine::ui::Button* widget =
        engine::ui::Button::create(normalImageFileName, pressedImage, disabledImage);
    if (widget == nullptr) {
        return false;
    }
    button = widget;
    if (usesBlankImage) {
        button->setScale(overrideButtonSize.width, overrideButtonSize.height);
    }
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->addClickEventListener(callback);
    button->setPressedActionEnabled(false);
    button->setZoomScale(0.0f);
    addChild(button);
    // No label exists yet, so a blank button takes overrideButtonSize, 0 by 0 by default, and has
    // no extent until it gets a label or a size.
    updateLayout();
    return true;
}

// --- label ----------------------------------------------------------------------------------

const std::string* KelButton::getText() const {
    // Points at the label's own string, so the pointer must not be kept once the label is replaced
    // or removed.
    return label == nullptr ? nullptr : &label->getString();
}

const engine::Color4B* KelButton::getTextColour() const {
    return label == nullptr ? nullptr : &label->getTextColor();
}

float KelButton::getTextOutlineSize() const {
    return label == nullptr ? -1.0f : label->getOutlineSize();
}

const engine::Color4B* KelButton::getTextOutlineColour() const {
    return label == nullptr ? nullptr : &label->getEffectColour();
}

bool KelButton::isLabelVisible() const {
    return label != nullptr && label->isVisible();
}

bool KelButton::createLabel(const char* text, const char* fontFileName, float fontSize,
                            const engine::Color4B& textColour, float outlineSize,
                            const engine::Color4B& outlineColour) {
    return createLabel(fromCString(text), fromCString(fontFileName), fontSize, textColour,
                       outlineSize, outlineColour);
}

bool KelButton::createLabel(const std::string& text, const std::string& fontFileName,
                            float fontSize, const engine::Color4B& textColour, float outlineSize,
                            const engine::Color4B& outlineColour) {
    if (label != nullptr) {
        removeChild(label, true);
        label = nullptr;
    }
    KelLabel* created = KelLabel::createWithTTF(
        text, fontFileName, static_cast<int>(fontSize), engine::Size(0.0f, 0.0f),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (created == nullptr) {
        // A missing font leaves the button without a label rather than with a broken one.
        updateLayout();
        return false;
    }
    label = created;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTextColor(textColour);
    label->enableOutline(outlineColour, static_cast<int>(outlineSize));
    addChild(label);
    updateLayout();
    return true;
}

// Visibility carries over from the old widget, but the click listener does not: the callback given
// to init stays on the old widget, so the new one must bring its own.
bool KelButton::setButton(engine::ui::Button* widget) {
    if (widget == nullptr) {
        return false;
    }
    bool visible = true;
    if (button != nullptr) {
        if (widget == button) {
            return true;
        }
        visible = button->isVisible();
        removeChild(button, true);
    }
    button = widget;
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setVisible(visible);
    addChild(button);
    updateLayout();
    return true;
}

// Only buttons with the blank image use this size, and there a label wins: updateLayout overwrites
// the stored size with the label's content size.
bool KelButton::setOverrideButtonSize(const engine::Size& size) {
    overrideButtonSize = size;
    updateLayout();
    return true;
}

bool KelButton::setOverrideButtonSize(float width, float height) {
    return setOverrideButtonSize(engine::Size(width, height));
}

bool KelButton::setLabel(KelLabel* newLabel) {
    if (newLabel == nullptr) {
        return false;
    }
    // Without this return the current label would be taken off the node below and then added
    // again, after removeChild has given up the node's hold on it.
    if (newLabel == label) {
        return true;
    }
    // The new label takes over the old one's visibility; its own counts only when there was no
    // label before.
    bool visible = newLabel->isVisible();
    if (label != nullptr) {
        visible = label->isVisible();
        removeChild(label, true);
    }
    label = newLabel;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setVisible(visible);
    addChild(label);
    updateLayout();
    return true;
}

void KelButton::setText(const char* text) {
    setText(fromCString(text));
}

void KelButton::setText(const std::string& text) {
    if (label == nullptr) {
        return;
    }
    label->setString(text);
    // A new text changes the label's size, and a blank button has to grow or shrink with it.
    updateLayout();
}

void KelButton::setTextColour(const engine::Color3B& newColour, uint8_t alpha) {
    setTextColour(engine::Color4B(newColour, alpha));
}

void KelButton::setTextColour(const engine::Color4B& newColour) {
    if (label != nullptr) {
        label->setTextColor(newColour);
    }
}

void KelButton::setTextColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setTextColour(engine::Color4B(r, g, b, a));
}

void KelButton::setTextOutlineSize(float size) {
    if (label != nullptr) {
        label->enableOutline(label->getEffectColour(), static_cast<int>(size));
    }
}

void KelButton::setTextOutlineColour(const engine::Color3B& newColour, uint8_t alpha) {
    setTextOutlineColour(engine::Color4B(newColour, alpha));
}

void KelButton::setTextOutlineColour(const engine::Color4B& newColour) {
    if (label != nullptr) {
        label->enableOutline(newColour, static_cast<int>(label->getOutlineSize()));
    }
}

void KelButton::setTextOutlineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setTextOutlineColour(engine::Color4B(r, g, b, a));
}

void KelButton::disableTextOutline() {
    if (label != nullptr) {
        label->enableOutline(engine::Color4B(0, 0, 0, 0), -1);
    }
}

// Leaves the layout alone. A blank button keeps the size of its last label, because updateLayout
// stored that size in overrideButtonSize.
bool KelButton::removeLabel() {
    if (label == nullptr) {
        return false;
    }
    removeChild(label, true);
    label = nullptr;
    return true;
}

void KelButton::setLabelVisible(bool visible) {
    if (label != nullptr) {
        label->setVisible(visible);
    }
}

bool KelButton::toggleLabelVisible() {
    if (label == nullptr) {
        return false;
    }
    label->setVisible(!label->isVisible());
    return label->isVisible();
}

// --- states ---------------------------------------------------------------------------------

bool KelButton::isEnabled() const {
    return button != nullptr && button->isEnabled();
}

void KelButton::setEnabled(bool enabled) {
    if (button != nullptr) {
        button->setEnabled(enabled);
    }
    // Deliberately not consulting the active flag: updateState() restores the active tint.
    applyTint(isEnabled() ? colour : disabledColour);
}

void KelButton::setDisabledColour(const engine::Color3B& newColour, uint8_t alpha) {
    setDisabledColour(engine::Color4B(newColour, alpha));
}

void KelButton::setDisabledColour(const engine::Color4B& newColour) {
    disabledColour = newColour;
    updateState();
}

void KelButton::setDisabledColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setDisabledColour(engine::Color4B(r, g, b, a));
}

bool KelButton::toggleEnabled() {
    setEnabled(!isEnabled());
    return isEnabled();
}

// Swaps the picture only if the button has one of its own; a blank button shows the change by tint
// alone. The enabled state is not consulted, so a disabled button wears the active or normal tint
// until the next updateState.
void KelButton::setActive(bool isActive) {
    active = isActive;
    if (!usesBlankImage && button != nullptr) {
        button->loadTextureNormal(active ? activeImageFileName : normalImageFileName);
    }
    applyTint(active ? activeColour : colour);
}

void KelButton::setActiveColour(const engine::Color3B& newColour, uint8_t alpha) {
    setActiveColour(engine::Color4B(newColour, alpha));
}

void KelButton::setActiveColour(const engine::Color4B& newColour) {
    activeColour = newColour;
    updateState();
}

void KelButton::setActiveColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setActiveColour(engine::Color4B(r, g, b, a));
}

bool KelButton::toggleActive() {
    setActive(!active);
    return active;
}

void KelButton::setColor(const engine::Color3B& newColour, uint8_t alpha) {
    setColor(engine::Color4B(newColour, alpha));
}

// On a disabled or active button the new colour is only remembered: updateState puts that state's
// tint back at once, and the new colour shows when the state ends.
void KelButton::setColor(const engine::Color4B& newColour) {
    applyTint(newColour);
    colour = newColour;
    updateState();
}

void KelButton::setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setColor(engine::Color4B(r, g, b, a));
}

void KelButton::setColour(const engine::Color3B& newColour, uint8_t alpha) {
    setColor(newColour, alpha);
}

void KelButton::setColour(const engine::Color4B& newColour) {
    setColor(newColour);
}

void KelButton::setColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setColor(r, g, b, a);
}

// The opacity is kept in the normal colour's alpha. With 128 set on a disabled button, updateState
// still shows the alpha of disabledColour, 255 by default, and 128 appears once the button is
// enabled again.
void KelButton::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    colour.a = opacity;
    updateState();
}

void KelButton::applyTint(const engine::Color4B& tint) {
    engine::Node::setColor(tint.rgb());
    // The base call must stay qualified: this class's own setOpacity calls updateState, which
    // comes back to applyTint, and the two would call each other without end.
    engine::Node::setOpacity(tint.a);
}

void KelButton::updateButton() {
    updateState();
    updateLayout();
}

void KelButton::updateState() {
    // Disabled beats active, and active beats normal. A button without a widget counts as
    // disabled.
    if (!isEnabled()) {
        applyTint(disabledColour);
    } else if (active) {
        applyTint(activeColour);
    } else {
        applyTint(colour);
    }
}

// --- layout ---------------------------------------------------------------------------------

void KelButton::updateLayout() {
    if (button == nullptr) {
        return;
    }
    // The blank image is 1 by 1, so its scale equals its size: a 120 by 30 label gives a scale of
    // 120 by 30 and a node of 120 by 30.
    if (usesBlankImage) {
        if (label != nullptr) {
            overrideButtonSize = label->getContentSize();
        }
        button->setScale(overrideButtonSize.width, overrideButtonSize.height);
    }
    const engine::Size& widgetSize = button->getContentSize();
    // The widget's content size leaves out its scale, so the scale is multiplied in: 200 by 80 at
    // scale 0.5 makes a node of 100 by 40, with the widget centred at (50, 20).
    engine::Node::setContentSize(engine::Size(widgetSize.width * button->getScaleX(),
                                              widgetSize.height * button->getScaleY()));
    centreChildren();
}

void KelButton::centreChildren() {
    if (button == nullptr) {
        return;
    }
    const engine::Size& size = getContentSize();
    // Both children have their anchor in the middle, so half the node's size centres them whatever
    // the node's own anchor is.
    button->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (label != nullptr) {
        label->setPosition(button->getPosition());
    }
}

void KelButton::setAnchorPoint(const engine::Vec2& anchor) {
    engine::Node::setAnchorPoint(anchor);
    centreChildren();
}

void KelButton::setAnchorPoint(float x, float y) {
    setAnchorPoint(engine::Vec2(x, y));
}

void KelButton::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

// Changes the node's box without rescaling the widget. The size lasts until updateLayout derives
// it from the widget again.
bool KelButton::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    // Calls the base directly, since this class's Size overload leads straight back here.
    engine::Node::setContentSize(engine::Size(width, height));
    if (button != nullptr) {
        button->setPosition(width * 0.5f, height * 0.5f);
    }
    if (label != nullptr) {
        const engine::Vec2& anchor = getAnchorPoint();
        // Placed by the node's anchor rather than by its centre: at width 200, anchor x 0.5 gives
        // 100 and 0.25 gives 50.
        label->setPosition(width * anchor.x, height * anchor.y);
    }
    return true;
}
