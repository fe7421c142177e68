#pragma once

#include <functional>
#include <string>

#include "engine/base/Color4B.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"

class KelLabel;

// The one button of the user interface: the engine's push button with an optional centred
// label, an "active" state with its own image and tint, and tints per state that cascade to the
// images and the text. Without an image of its own it is an invisible hit area as large as its
// label (or its override size). It plays no sound: owners do that in their callbacks.
class KelButton : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    // A fully transparent 1 × 1 image: the face of buttons that have only a label.
    static const char* const DEFAULT_BLANK_IMAGE_FILE_NAME;

    // null when the node cannot be initialised or the normal image cannot be loaded.
    static KelButton* create(const Callback& callback, const char* normalImage,
                             const char* pressedImage = nullptr,
                             const char* disabledImage = nullptr,
                             const char* activeImage = nullptr);
    static KelButton* create(const Callback& callback, const std::string& normalImage,
                             const std::string& pressedImage = "",
                             const std::string& disabledImage = "",
                             const std::string& activeImage = "");

    ~KelButton() override;

    using engine::Node::setColor;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setContentSize(const engine::Size& size) override;
    void setOpacity(uint8_t opacity) override;

    // --- label ----------------------------------------------------------------------------------

    // none without a label (null, -1.0 for the outline size).
    virtual const std::string* getText() const;
    virtual const engine::Color4B* getTextColour() const;
    virtual float getTextOutlineSize() const;
    virtual const engine::Color4B* getTextOutlineColour() const;
    virtual const engine::Size& getOverrideButtonSize() const { return overrideButtonSize_; }
    virtual engine::ui::Button* getButton() const { return button_; }
    virtual KelLabel* getLabel() const { return label_; }
    virtual bool isLabelVisible() const;
    // Made without a picture of its own: a hit area as large as its label or override size.
    bool isUsingBlankImage() const { return usesBlankImage_; }
    virtual bool createLabel(const char* text, const char* fontFileName, float fontSize,
                             const engine::Color4B& textColour, float outlineSize,
                             const engine::Color4B& outlineColour);
    virtual bool createLabel(const std::string& text, const std::string& fontFileName,
                             float fontSize, const engine::Color4B& textColour, float outlineSize,
                             const engine::Color4B& outlineColour);
    virtual bool setButton(engine::ui::Button* widget);
    virtual bool setOverrideButtonSize(const engine::Size& size);
    virtual bool setOverrideButtonSize(float width, float height);
    virtual bool setLabel(KelLabel* newLabel);
    virtual void setText(const char* text);
    virtual void setText(const std::string& text);
    virtual void setTextColour(const engine::Color3B& colour, uint8_t alpha);
    virtual void setTextColour(const engine::Color4B& colour);
    virtual void setTextColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    virtual void setTextOutlineSize(float size);
    virtual void setTextOutlineColour(const engine::Color3B& colour, uint8_t alpha);
    virtual void setTextOutlineColour(const engine::Color4B& colour);
    virtual void setTextOutlineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    virtual void disableTextOutline();
    virtual bool removeLabel();
    virtual void setLabelVisible(bool visible);
    virtual bool toggleLabelVisible();

    // --- states ---------------------------------------------------------------------------------

    virtual bool isEnabled() const;
    virtual const engine::Color4B& getDisabledColour() const { return disabledColour_; }
    virtual void setEnabled(bool enabled);
    virtual void setDisabledColour(const engine::Color3B& colour, uint8_t alpha);
    virtual void setDisabledColour(const engine::Color4B& colour);
    virtual void setDisabledColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    virtual bool toggleEnabled();
    virtual bool isActive() const { return active_; }
    virtual const engine::Color4B& getActiveColour() const { return activeColour_; }
    virtual void setActive(bool isActive);
    virtual void setActiveColour(const engine::Color3B& colour, uint8_t alpha);
    virtual void setActiveColour(const engine::Color4B& colour);
    virtual void setActiveColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    virtual bool toggleActive();
    const engine::Color4B& getColour() const { return colour_; }
    virtual void setColor(const engine::Color3B& newColour, uint8_t alpha);
    virtual void setColor(const engine::Color4B& newColour);
    virtual void setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    virtual void setColour(const engine::Color3B& newColour, uint8_t alpha);
    virtual void setColour(const engine::Color4B& newColour);
    virtual void setColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // --- layout ---------------------------------------------------------------------------------

    // false (nothing changes) for a negative width or height.
    virtual bool setContentSize(float width, float height);
    virtual void setAnchorPoint(float x, float y);
    virtual void updateButton();
    virtual void updateState();
    virtual void updateLayout();

    virtual bool init(const Callback& callback, const char* normalImage, const char* pressedImage,
                      const char* disabledImage, const char* activeImage);
    virtual bool init(const Callback& callback, const std::string& normalImage,
                      const std::string& pressedImage, const std::string& disabledImage,
                      const std::string& activeImage);

protected:
    KelButton() = default;

private:
    using engine::Node::init;
    void applyTint(const engine::Color4B& tint);
    void centreChildren();

    engine::ui::Button* button_ = nullptr;  // child
    KelLabel* label_ = nullptr;             // child, or none
    bool active_ = false;
    engine::Color4B colour_{255, 255, 255, 255};
    engine::Color4B activeColour_{255, 255, 255, 255};
    engine::Color4B disabledColour_{160, 160, 160, 255};
    bool usesBlankImage_ = false;
    engine::Size overrideButtonSize_{0.0f, 0.0f};
    std::string normalImageFileName_;
    std::string activeImageFileName_;
};
