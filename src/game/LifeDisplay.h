#pragma once

#include "game/IconRow.h"
#include "game/Life.h"

namespace engine {
class Node;
}

namespace Morvek {

// The in-game row of hearts: one per possible life, the lives still left full, on the right.
// It follows the director's numberOfLives() and maxNumberOfLives().
class LifeDisplay : public IconRow<Life> {
public:
    // `count` icons are made in advance; a null target makes the icons the row's children.
    static LifeDisplay* create(int count, engine::Node* target);
    ~LifeDisplay() override;

    int numberOfActiveLives() const { return numberOfActiveIcons(); }
    bool hasActiveLife(const Life* icon) const { return indexOfActiveIcon(icon) >= 0; }
    int indexOfActiveLife(const Life* icon) const { return indexOfActiveIcon(icon); }
    Life* getActiveLife(int index) const { return getActiveIcon(index); }
    Life* activateLife(bool full) { return activateIcon(full); }
    bool deactivateLife(int index) { return deactivateIcon(index); }
    bool deactivateLife(const Life* icon) { return deactivateIcon(indexOfActiveIcon(icon)); }
    void clearActiveLives() { clearActiveIcons(); }
    int numberOfInactiveLives() const { return numberOfInactiveIcons(); }
    Life* getInactiveLife(int index) const { return getInactiveIcon(index); }
    bool addInactiveLife(Life* icon) { return addInactiveIcon(icon); }
    bool removeInactiveLife(int index) { return removeInactiveIcon(index); }
    void clearInactiveLives() { clearInactiveIcons(); }

    // One icon per item of the director's maximum, the first as many as it has left full.
    void updateState() override;

    using IconRow<Life>::init;

protected:
    LifeDisplay();
    // The row's top-right corner sits 20 design units in from its parent's.
    void placeInParent() override;
};

}  // namespace Morvek
