#pragma once

#include "game/Bomb.h"
#include "game/IconRow.h"

namespace engine {
class Node;
}

namespace Morvek {

// The in-game row of bomb vests: one per bomb charge the weapon gives, shown while the charge is
// left. It follows the director's bombCount() and maxBombCount(). The director places the row below
// the hearts; the row only sizes itself.
class BombDisplay : public IconRow<Bomb> {
public:
    // `count` icons are made in advance; a null target makes the icons the row's children.
    static BombDisplay* create(int count, engine::Node* target);
    ~BombDisplay() override;

    int numberOfActiveBombs() const { return numberOfActiveIcons(); }
    bool hasActiveBomb(const Bomb* icon) const { return indexOfActiveIcon(icon) >= 0; }
    int indexOfActiveBomb(const Bomb* icon) const { return indexOfActiveIcon(icon); }
    Bomb* getActiveBomb(int index) const { return getActiveIcon(index); }
    Bomb* activateBomb(bool full) { return activateIcon(full); }
    bool deactivateBomb(int index) { return deactivateIcon(index); }
    bool deactivateBomb(const Bomb* icon) { return deactivateIcon(indexOfActiveIcon(icon)); }
    void clearActiveBombs() { clearActiveIcons(); }
    int numberOfInactiveBombs() const { return numberOfInactiveIcons(); }
    Bomb* getInactiveBomb(int index) const { return getInactiveIcon(index); }
    bool addInactiveBomb(Bomb* icon) { return addInactiveIcon(icon); }
    bool removeInactiveBomb(int index) { return removeInactiveIcon(index); }
    void clearInactiveBombs() { clearInactiveIcons(); }

    // One icon per item of the director's maximum, the first as many as it has left full.
    void updateState() override;

    using IconRow<Bomb>::init;

protected:
    BombDisplay();
};

}  // namespace Morvek
