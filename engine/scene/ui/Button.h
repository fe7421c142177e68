#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Sprite;
class Touch;

namespace ui {

// A push button: shows its normal, pressed or disabled image and calls its
// click callback once when a touch that began on it ends on it. Only an enabled
// button that is visible (and whose ancestors are visible) takes touches; it
// takes them through a touch listener at scene-graph priority, so a button
// drawn above another is asked first, and it swallows the touches it takes. It follows one touch
// at a time: others that begin while one is down on it pass on to what lies below.
//
// The content size is the normal image's size (0 × 0 without one); the hit area
// is that rectangle in the button's own space, so scaling or moving the button
// moves the hit area with it. Images come from files found through the search
// paths. States without an image of their own show the normal image. Colour and
// opacity cascade to the images.
//
// While pressed, the pressed-action switch (on by default) scales the images by
// 1 + zoom scale.
class Button : public Node {
public:
    using ClickCallback = std::function<void(Ref* sender)>;

    static constexpr float DEFAULT_ZOOM_SCALE = 0.1f;

    // Autoreleased; null when initialisation fails. Empty names leave a state
    // without an image; a normal image that cannot be loaded refuses creation.
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");
    ~Button() override;

    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& pressedImage,
                      const std::string& disabledImage);

    // --- images
    // ---------------------------------------------------------------------------------

    // Each replaces one state's image; false (and the old image kept) when the
    // name is empty or the file cannot be loaded. The normal image sets the
    // content size.
    bool loadTextureNormal(const std::string& fileName);
    bool loadTexturePressed(const std::string& fileName);
    bool loadTextureDisabled(const std::string& fileName);
    void loadTextures(const std::string& normalImage, const std::string& pressedImage,
                      const std::string& disabledImage);

    // The sprites showing each state; null when the state has no image.
    Sprite* getNormalRenderer() const { return normal_; }
    Sprite* getPressedRenderer() const { return pressed_; }
    Sprite* getDisabledRenderer() const { return disabled_; }

    // --- behaviour
    // ------------------------------------------------------------------------------

    // The callback is copied; an empty one removes it.
    void addClickEventListener(const ClickCallback& callback) { clickCallback_ = callback; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether a touch is down on the button and currently over it.
    bool isHighlighted() const { return highlighted_; }

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    // Whether a point in world space lies on the button's content rectangle.
    bool hitTest(const Vec2& worldPoint) const;
    // Visible itself and every ancestor.
    bool isVisibleInTree() const;

    void onEnter() override;
    void onExit() override;

protected:
    Button() = default;

private:
    bool replaceImage(Sprite*& slot, const std::string& fileName);
    void updateImages();
    void setHighlighted(bool highlighted);

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();

    Sprite* normal_ = nullptr;  // children (the node's references keep them)
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    ClickCallback clickCallback_;
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained; registered while running
    bool enabled_ = true;
    bool highlighted_ = false;
    bool pressedActionEnabled_ = true;
    float zoomScale_ = DEFAULT_ZOOM_SCALE;
};

}  // namespace ui
}  // namespace engine
