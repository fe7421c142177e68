#pragma once

#include "framework/scene/LayoutLayer.h"

namespace Morvek {

// One icon of a count row (a heart of the lives, a vest of the bomb charges): full while what it
// counts is still there, empty once it is gone. Sized to its pictures and placed by its anchor
// point. A subclass adds its pictures and shows the two states.
class CountIcon : public LayoutLayer {
public:
    // A second call does nothing and succeeds.
    bool init() override;
    void setParent(engine::Node* parent) override;

    bool isInitialised() const { return initialised_; }
    bool isFull() const { return full_; }
    bool isEmpty() const { return !full_; }
    void setFull(bool full);
    void setEmpty(bool empty) { setFull(!empty); }
    void fill() { setFull(true); }
    void empty() { setEmpty(true); }
    // Each returns the new value of the flag it names.
    bool toggleFull();
    bool toggleEmpty();

protected:
    CountIcon() = default;

    // Makes the icon's pictures (children), once, from init().
    virtual void addPictures() = 0;
    // Shows the pictures of the state.
    virtual void showFull(bool full) = 0;

private:
    bool initialised_ = false;
    bool full_ = true;
};

}  // namespace Morvek
