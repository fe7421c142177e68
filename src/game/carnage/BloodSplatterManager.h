#pragma once

#include "engine/base/Vec2.h"
#include "framework/scene/GameObjectPool.h"
#include "game/carnage/BloodSplat.h"

namespace Morvek {

// The pool of blood splats. Active splats are children of the target node at the system's depth;
// dead ones are collected by clearDeadBloodSplats() and kept for reuse.
class BloodSplatterManager : public GameObjectPool<BloodSplat> {
public:
    // `count` splats of random type made in advance. Null when the node cannot be initialised.
    static BloodSplatterManager* create(int count, engine::Node* target);

    ~BloodSplatterManager() override;

    // Back to no active splat.
    void reset() override { clearActiveBloodSplats(); }

    int numberOfActiveBloodSplats() const { return numberOfActiveEntities(); }
    bool hasActiveBloodSplat(const BloodSplat* splat) const { return hasActiveEntity(splat); }
    int indexOfActiveBloodSplat(const BloodSplat* splat) const {
        return indexOfActiveEntity(splat);
    }
    BloodSplat* getActiveBloodSplat(int index) const { return getActiveEntity(index); }

    // Reuses the last inactive splat (or makes one), reset, typed, with a new lifespan and fade,
    // at the system's depth under the target. An invalid type leaves the splat's own type.
    virtual BloodSplat* activateBloodSplat(BloodSplatTypes::BloodSplatType type);
    virtual BloodSplat* activateBloodSplatWithRandomType();
    // A splat of random type centred on the position.
    virtual BloodSplat* spawnBloodSplat(const engine::Vec2& position);

    bool deactivateBloodSplat(int index) { return deactivateEntity(index); }
    bool deactivateBloodSplat(const BloodSplat* splat) { return deactivateEntity(splat); }
    void clearActiveBloodSplats() { clearActiveEntities(); }
    // Deactivates every splat whose fade has ended; returns how many.
    virtual int clearDeadBloodSplats();

    int numberOfInactiveBloodSplats() const { return numberOfInactiveEntities(); }
    BloodSplat* getInactiveBloodSplat(int index) const { return getInactiveEntity(index); }
    bool addInactiveBloodSplat(BloodSplat* splat) { return addInactiveEntity(splat); }
    bool removeInactiveBloodSplat(int index) { return removeInactiveEntity(index); }
    void clearInactiveBloodSplats() { clearInactiveEntities(); }

    using GameObjectPool<BloodSplat>::init;
    virtual bool init(int count, engine::Node* target) { return initPool(count, target); }

protected:
    BloodSplatterManager();

    BloodSplat* createEntity() override;
};

}  // namespace Morvek
