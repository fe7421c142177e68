#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "framework/core/KelUtilities.h"
#include "framework/scene/LayoutLayer.h"

namespace Morvek {

// A row of small full-or-empty icons (hearts, bomb vests) kept in a pool that grows and shrinks
// with a maximum: one active icon per possible item, the first `full` of them full, laid out
// from the right edge leftwards so the full ones stand on the right. The row holds one reference
// to every icon, active or not; active icons are children of the target (the row itself unless
// another node is given), which is not owned.
//
// Icon is a colour-layer node with create() and setFull(bool). The displays built on this expose
// the operations under their icon's name.
template <class Icon>
class IconRow : public LayoutLayer {
public:
    ~IconRow() override {
        // Normally emptied on leaving the scene. The target is not touched here: it may be gone,
        // and it keeps its own references to the children it still holds.
        for (Icon* icon : active_) {
            icon->release();
        }
        for (Icon* icon : inactive_) {
            icon->release();
        }
    }

    // The row's initialisation (see initRow()); the layer's own init() stays visible.
    using LayoutLayer::init;
    virtual bool init(int count, engine::Node* target) { return initRow(count, target); }

    engine::Node* getTarget() const { return target_; }

    // Moves the active icons to the new target, then lays the row out again.
    virtual void setTarget(engine::Node* target) {
        clearTarget();
        target_ = target;
        if (target_ != nullptr) {
            for (Icon* icon : active_) {
                attach(icon);
            }
        }
        updateLayout();
    }

    // Takes the active icons off the target; the target stays stored.
    virtual void clearTarget() {
        for (Icon* icon : active_) {
            detach(icon);
        }
    }

    int getDepth() const { return depth_; }

    // Re-orders the active icons when the depth changes.
    virtual void setDepth(int depth) {
        if (depth == depth_) {
            return;
        }
        depth_ = depth;
        for (Icon* icon : active_) {
            if (icon->getParent() != nullptr) {
                icon->getParent()->reorderChild(icon, depth_);
            } else {
                icon->setLocalZOrder(depth_);
            }
        }
    }

    // Shows `total` icons, the first `full` of them full: surplus icons leave from the end of
    // the list (the left of the row), missing ones are appended empty. Negative counts are
    // taken as 0.
    void showCounts(int total, int full) {
        total = std::max(total, 0);
        while (numberOfActiveIcons() > total) {
            deactivateIcon(numberOfActiveIcons() - 1);
        }
        while (numberOfActiveIcons() < total) {
            if (activateIcon(false) == nullptr) {
                break;  // no picture could be made; show what there is
            }
        }
        for (int i = 0; i < numberOfActiveIcons(); ++i) {
            active_[static_cast<std::size_t>(i)]->setFull(i < full);
        }
    }

    // The row is laid out again for a new anchor too. A size set from outside is laid out (and so
    // sized to the icons) again at once.
    using LayoutLayer::setAnchorPoint;
    void setAnchorPoint(const engine::Vec2& anchor) override {
        engine::LayerColor::setAnchorPoint(anchor);
        updateLayout();
    }

    void setParent(engine::Node* parent) override {
        engine::LayerColor::setParent(parent);
        updateElement();
    }

    // Leaving the scene gives up every icon; releases are deferred to the end of the frame.
    void onExit() override {
        clearTarget();
        for (Icon* icon : active_) {
            icon->autorelease();
        }
        for (Icon* icon : inactive_) {
            icon->autorelease();
        }
        active_.clear();
        inactive_.clear();
        engine::LayerColor::onExit();
    }

    virtual void reset() { updateElement(); }

    // Brings the icons in line with what they show.
    void updateState() override = 0;

    // Sizes the row to its icons (with a gap between them) and places them from the right.
    void updateLayout() override {
        if (!initialised_) {
            return;
        }
        const float gap = KelUtilities::scaleValue(4.0f);
        engine::Size size;
        for (std::size_t i = 0; i < active_.size(); ++i) {
            const Icon* icon = active_[i];
            size.width += icon->getContentSize().width * icon->getScaleX();
            size.width += i > 0 ? gap : 0.0f;
            size.height = std::max(size.height, icon->getContentSize().height * icon->getScaleY());
        }
        engine::LayerColor::setContentSize(size);
        placeInParent();
        float x = size.width;
        const float y = size.height * 0.5f;
        for (Icon* icon : active_) {
            const float half = icon->getContentSize().width * icon->getScaleX() * 0.5f;
            x -= half;
            icon->setPosition(x, y);
            x -= half + gap;
        }
    }

protected:
    IconRow() = default;

    // The row's initialisation: anchored at its top-right corner, `count` icons made in advance.
    // A second call does nothing and succeeds.
    bool initRow(int count, engine::Node* target) {
        if (initialised_) {
            return true;
        }
        if (!engine::LayerColor::init()) {
            return false;
        }
        setIgnoreAnchorPointForPosition(false);
        engine::LayerColor::setAnchorPoint(engine::Vec2(1.0f, 1.0f));
        setTarget(target != nullptr ? target : this);
        for (int i = 0; i < count; ++i) {
            addInactiveIcon(Icon::create());
        }
        initialised_ = true;
        return true;
    }

    // Rows that place themselves in their parent do it here, after sizing.
    virtual void placeInParent() {}

    // ---- the pool, named after the icon by the displays ----
    int numberOfActiveIcons() const { return static_cast<int>(active_.size()); }
    int indexOfActiveIcon(const Icon* icon) const { return indexIn(active_, icon); }
    Icon* getActiveIcon(int index) const { return at(active_, index); }

    // Takes the last inactive icon (or makes one), sets its state and depth, attaches it to the
    // target and appends it. Null only when a new icon cannot be made.
    Icon* activateIcon(bool full) {
        Icon* icon = nullptr;
        if (!inactive_.empty()) {
            icon = inactive_.back();
            inactive_.pop_back();
        } else {
            icon = Icon::create();
            if (icon == nullptr) {
                return nullptr;
            }
            icon->retain();
        }
        icon->setFull(full);
        icon->setLocalZOrder(depth_);
        attach(icon);
        active_.push_back(icon);
        return icon;
    }

    bool deactivateIcon(int index) {
        if (index < 0 || index >= numberOfActiveIcons()) {
            return false;
        }
        Icon* icon = active_[static_cast<std::size_t>(index)];
        detach(icon);
        active_.erase(active_.begin() + index);
        inactive_.push_back(icon);
        return true;
    }

    void clearActiveIcons() {
        for (Icon* icon : active_) {
            inactive_.push_back(icon);
            detach(icon);
        }
        active_.clear();
    }

    int numberOfInactiveIcons() const { return static_cast<int>(inactive_.size()); }
    Icon* getInactiveIcon(int index) const { return at(inactive_, index); }

    bool addInactiveIcon(Icon* icon) {
        if (icon == nullptr) {
            return false;
        }
        icon->retain();
        inactive_.push_back(icon);
        return true;
    }

    bool removeInactiveIcon(int index) {
        if (index < 0 || index >= numberOfInactiveIcons()) {
            return false;
        }
        Icon* icon = inactive_[static_cast<std::size_t>(index)];
        inactive_.erase(inactive_.begin() + index);
        icon->release();
        return true;
    }

    void clearInactiveIcons() {
        std::vector<Icon*> released;
        released.swap(inactive_);
        for (Icon* icon : released) {
            icon->release();
        }
    }

    bool isInitialised() const { return initialised_; }

private:
    void attach(Icon* icon) {
        if (target_ != nullptr && icon->getParent() == nullptr) {
            target_->addChild(icon, icon->getLocalZOrder());
        }
    }

    void detach(Icon* icon) {
        if (target_ != nullptr && icon->getParent() == target_) {
            target_->removeChild(icon, true);
        }
    }

    static int indexIn(const std::vector<Icon*>& list, const Icon* icon) {
        if (icon == nullptr) {
            return -1;
        }
        const auto found = std::find(list.begin(), list.end(), icon);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    static Icon* at(const std::vector<Icon*>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size())
                   ? list[static_cast<std::size_t>(index)]
                   : nullptr;
    }

    bool initialised_ = false;
    engine::Node* target_ = nullptr;
    int depth_ = 0;
    std::vector<Icon*> active_;
    std::vector<Icon*> inactive_;
};

}  // namespace Morvek
