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
    button_ = nullptr;
    label_ = nullptr;
    active_ = false;
    colour_ = engine::Color4B(255, 255, 255, 255);
    activeColour_ = engine::Color4B(255, 255, 255, 255);
    disabledColour_ = engine::Color4B(160, 160, 160, 255);
    usesBlankImage_ = normalImage.empty();
    normalImageFileName_ = usesBlankImage_ ? DEFAULT_BLANK_IMAGE_FILE_NAME : normalImage;
    activeImageFileName_ = activeImage;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    engine::ui::Button* widget =
        engine::ui::Button::create(normalImageFileName_, pressedImage, disabledImage);
    if (widget == nullptr) {
        return false;
    }
    button_ = widget;
    if (usesBlankImage_) {
        button_->setScale(overrideButtonSize_.width, overrideButtonSize_.height);
    }
    button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button_->addClickEventListener(callback);
    button_->setPressedActionEnabled(false);
    button_->setZoomScale(0.0f);
    addChild(button_);
    updateLayout();
    return true;
}

// --- label ----------------------------------------------------------------------------------

const std::string* KelButton::getText() const {
    return label_ == nullptr ? nullptr : &label_->getString();
}

const engine::Color4B* KelButton::getTextColour() const {
    return label_ == nullptr ? nullptr : &label_->getTextColor();
}

float KelButton::getTextOutlineSize() const {
    return label_ == nullptr ? -1.0f : label_->getOutlineSize();
}

const engine::Color4B* KelButton::getTextOutlineColour() const {
    return label_ == nullptr ? nullptr : &label_->getEffectColour();
}

bool KelButton::isLabelVisible() const {
    return label_ != nullptr && label_->isVisible();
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
    if (label_ != nullptr) {
        removeChild(label_, true);
        label_ = nullptr;
    }
    KelLabel* created = KelLabel::createWithTTF(
        text, fontFileName, static_cast<int>(fontSize), engine::Size(0.0f, 0.0f),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (created == nullptr) {
        // A missing font leaves the button without a label rather than with a broken one.
        updateLayout();
        return false;
    }
    label_ = created;
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label_->setTextColor(textColour);
    label_->enableOutline(outlineColour, static_cast<int>(outlineSize));
    addChild(label_);
    updateLayout();
    return true;
}

bool KelButton::setButton(engine::ui::Button* widget) {
    if (widget == nullptr) {
        return false;
    }
    bool visible = true;
    if (button_ != nullptr) {
        if (widget == button_) {
            return true;
        }
        visible = button_->isVisible();
        removeChild(button_, true);
    }
    button_ = widget;
    button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button_->setVisible(visible);
    addChild(button_);
    updateLayout();
    return true;
}

bool KelButton::setOverrideButtonSize(const engine::Size& size) {
    overrideButtonSize_ = size;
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
    if (newLabel == label_) {
        return true;
    }
    bool visible = newLabel->isVisible();
    if (label_ != nullptr) {
        visible = label_->isVisible();
        removeChild(label_, true);
    }
    label_ = newLabel;
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label_->setVisible(visible);
    addChild(label_);
    updateLayout();
    return true;
}

void KelButton::setText(const char* text) {
    setText(fromCString(text));
}

void KelButton::setText(const std::string& text) {
    if (label_ == nullptr) {
        return;
    }
    label_->setString(text);
    updateLayout();
}

void KelButton::setTextColour(const engine::Color3B& newColour, uint8_t alpha) {
    setTextColour(engine::Color4B(newColour, alpha));
}

void KelButton::setTextColour(const engine::Color4B& newColour) {
    if (label_ != nullptr) {
        label_->setTextColor(newColour);
    }
}

void KelButton::setTextColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setTextColour(engine::Color4B(r, g, b, a));
}

void KelButton::setTextOutlineSize(float size) {
    if (label_ != nullptr) {
        label_->enableOutline(label_->getEffectColour(), static_cast<int>(size));
    }
}

void KelButton::setTextOutlineColour(const engine::Color3B& newColour, uint8_t alpha) {
    setTextOutlineColour(engine::Color4B(newColour, alpha));
}

void KelButton::setTextOutlineColour(const engine::Color4B& newColour) {
    if (label_ != nullptr) {
        label_->enableOutline(newColour, static_cast<int>(label_->getOutlineSize()));
    }
}

void KelButton::setTextOutlineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setTextOutlineColour(engine::Color4B(r, g, b, a));
}

void KelButton::disableTextOutline() {
    if (label_ != nullptr) {
        label_->enableOutline(engine::Color4B(0, 0, 0, 0), -1);
    }
}

bool KelButton::removeLabel() {
    if (label_ == nullptr) {
        return false;
    }
    removeChild(label_, true);
    label_ = nullptr;
    return true;
}

void KelButton::setLabelVisible(bool visible) {
    if (label_ != nullptr) {
        label_->setVisible(visible);
    }
}

bool KelButton::toggleLabelVisible() {
    if (label_ == nullptr) {
        return false;
    }
    label_->setVisible(!label_->isVisible());
    return label_->isVisible();
}

// --- states ---------------------------------------------------------------------------------

bool KelButton::isEnabled() const {
    return button_ != nullptr && button_->isEnabled();
}

void KelButton::setEnabled(bool enabled) {
    if (button_ != nullptr) {
        button_->setEnabled(enabled);
    }
    // Deliberately not consulting the active flag: updateState() restores the active tint.
    applyTint(isEnabled() ? colour_ : disabledColour_);
}

void KelButton::setDisabledColour(const engine::Color3B& newColour, uint8_t alpha) {
    setDisabledColour(engine::Color4B(newColour, alpha));
}

void KelButton::setDisabledColour(const engine::Color4B& newColour) {
    disabledColour_ = newColour;
    updateState();
}

void KelButton::setDisabledColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setDisabledColour(engine::Color4B(r, g, b, a));
}

bool KelButton::toggleEnabled() {
    setEnabled(!isEnabled());
    return isEnabled();
}

void KelButton::setActive(bool isActive) {
    active_ = isActive;
    if (!usesBlankImage_ && button_ != nullptr) {
        button_->loadTextureNormal(active_ ? activeImageFileName_ : normalImageFileName_);
    }
    applyTint(active_ ? activeColour_ : colour_);
}

void KelButton::setActiveColour(const engine::Color3B& newColour, uint8_t alpha) {
    setActiveColour(engine::Color4B(newColour, alpha));
}

void KelButton::setActiveColour(const engine::Color4B& newColour) {
    activeColour_ = newColour;
    updateState();
}

void KelButton::setActiveColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setActiveColour(engine::Color4B(r, g, b, a));
}

bool KelButton::toggleActive() {
    setActive(!active_);
    return active_;
}

void KelButton::setColor(const engine::Color3B& newColour, uint8_t alpha) {
    setColor(engine::Color4B(newColour, alpha));
}

void KelButton::setColor(const engine::Color4B& newColour) {
    applyTint(newColour);
    colour_ = newColour;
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

void KelButton::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    colour_.a = opacity;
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
    if (!isEnabled()) {
        applyTint(disabledColour_);
    } else if (active_) {
        applyTint(activeColour_);
    } else {
        applyTint(colour_);
    }
}

// --- layout ---------------------------------------------------------------------------------

void KelButton::updateLayout() {
    if (button_ == nullptr) {
        return;
    }
    if (usesBlankImage_) {
        if (label_ != nullptr) {
            overrideButtonSize_ = label_->getContentSize();
        }
        button_->setScale(overrideButtonSize_.width, overrideButtonSize_.height);
    }
    const engine::Size& widgetSize = button_->getContentSize();
    engine::Node::setContentSize(engine::Size(widgetSize.width * button_->getScaleX(),
                                              widgetSize.height * button_->getScaleY()));
    centreChildren();
}

void KelButton::centreChildren() {
    if (button_ == nullptr) {
        return;
    }
    const engine::Size& size = getContentSize();
    button_->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (label_ != nullptr) {
        label_->setPosition(button_->getPosition());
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

bool KelButton::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    engine::Node::setContentSize(engine::Size(width, height));
    if (button_ != nullptr) {
        button_->setPosition(width * 0.5f, height * 0.5f);
    }
    if (label_ != nullptr) {
        const engine::Vec2& anchor = getAnchorPoint();
        label_->setPosition(width * anchor.x, height * anchor.y);
    }
    return true;
}
