#pragma once

#include "framework/scene/GameSystem.h"

namespace Morvek {

class GamePlay;
class MeleeWeapon;
class ZombieHeadManager;

// Finds the blade's contacts with the heads once per frame and hands each contact to the
// director, which decides what the slice does. The weapon and the heads are the director's.
class CollisionSystem : public GameSystem {
public:
    // Auto-released; null when the node cannot be initialised. Made after the director's weapon
    // and head manager, which it takes from the registered director.
    static CollisionSystem* create();
    // The same for the given director: the one being built need not be the registered one yet.
    static CollisionSystem* create(GamePlay* director);
    ~CollisionSystem() override;

    // Ready when the director had both a weapon and a head manager.
    bool init() override;
    virtual bool init(GamePlay* director);
    void update(float dt) override;
    void reset() override {}

    bool isReady() const { return ready_; }
    GamePlay* getGameDirector() const { return director_; }
    MeleeWeapon* getMeleeWeapon() const { return meleeWeapon_; }
    ZombieHeadManager* getZombieHeadManager() const { return zombieHeadManager_; }

protected:
    CollisionSystem() = default;

private:
    // Tests the blade against every active head and slices those it cuts.
    void testHeads();

    bool ready_ = false;
    GamePlay* director_ = nullptr;                    // the owner, which slices
    MeleeWeapon* meleeWeapon_ = nullptr;              // the director's
    ZombieHeadManager* zombieHeadManager_ = nullptr;  // the director's
};

}  // namespace Morvek
