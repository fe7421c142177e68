#pragma once

#include "engine/base/Vec2.h"
#include "framework/scene/GameObjectPool.h"
#include "game/carnage/Explosion.h"

namespace Morvek {

// The pool of explosions. Active explosions are children of the target node at the system's
// depth; finished ones are collected by clearFinishedExplosions() and kept for reuse.
class ExplosionManager : public GameObjectPool<Explosion> {
public:
    // `count` explosions made in advance. Null when the node cannot be initialised.
    static ExplosionManager* create(int count, engine::Node* target);

    ~ExplosionManager() override;

    // Back to no active explosion.
    void reset() override { clearActiveExplosions(); }

    int numberOfActiveExplosions() const { return numberOfActiveEntities(); }
    bool hasActiveExplosion(const Explosion* explosion) const { return hasActiveEntity(explosion); }
    int indexOfActiveExplosion(const Explosion* explosion) const {
        return indexOfActiveEntity(explosion);
    }
    Explosion* getActiveExplosion(int index) const { return getActiveEntity(index); }

    // Reuses the last inactive explosion (or makes one), reset and typed, at the system's depth
    // under the target; its animation is not started. An invalid type leaves its own type.
    virtual Explosion* activateExplosion(ExplosionTypes::ExplosionType type);
    virtual Explosion* activateExplosionWithRandomType();
    // An explosion of the type centred on the position, drifting at the velocity and playing;
    // nothing (null) for an invalid type.
    virtual Explosion* spawnExplosion(ExplosionTypes::ExplosionType type,
                                      const engine::Vec2& position, const engine::Vec2& velocity);

    bool deactivateExplosion(int index) { return deactivateEntity(index); }
    bool deactivateExplosion(const Explosion* explosion) { return deactivateEntity(explosion); }
    void clearActiveExplosions() { clearActiveEntities(); }
    // Deactivates every explosion whose animation has played through; returns how many.
    virtual int clearFinishedExplosions();

    int numberOfInactiveExplosions() const { return numberOfInactiveEntities(); }
    Explosion* getInactiveExplosion(int index) const { return getInactiveEntity(index); }
    bool addInactiveExplosion(Explosion* explosion) { return addInactiveEntity(explosion); }
    bool removeInactiveExplosion(int index) { return removeInactiveEntity(index); }
    void clearInactiveExplosions() { clearInactiveEntities(); }

    using GameObjectPool<Explosion>::init;
    virtual bool init(int count, engine::Node* target) { return initPool(count, target); }

protected:
    ExplosionManager();

    Explosion* createEntity() override;
};

}  // namespace Morvek
