#pragma once

#include "engine/base/Vec2.h"
#include "framework/scene/GameObjectPool.h"
#include "game/carnage/Gib.h"

namespace Morvek {

// The pool of gibs and the ways they are thrown: a ring of body parts where a head died, a shower
// from the screen centre when a wave is completed, a rising heart and a flying bucket. Active gibs
// are children of the target node at the system's depth until they fall below the bottom edge
// (or, for hearts, stop rising).
class GibManager : public GameObjectPool<Gib> {
public:
    // Bounds of the random counts and speeds (speeds in design units, scaled when applied).
    static constexpr int MIN_CLUSTER_GIBS = 3;
    static constexpr int MAX_CLUSTER_GIBS = 8;
    static constexpr float MIN_CLUSTER_SPEED = 300.0f;
    static constexpr float MAX_CLUSTER_SPEED = 500.0f;
    static constexpr int MIN_EXPLOSION_GIBS = 40;
    static constexpr int MAX_EXPLOSION_GIBS = 80;
    static constexpr float MIN_EXPLOSION_SPEED = 300.0f;
    static constexpr float MAX_EXPLOSION_SPEED = 700.0f;
    // Unscaled, straight up.
    static constexpr float HEART_SPEED = 100.0f;
    static constexpr float MIN_BUCKET_SPEED_X = 100.0f;
    static constexpr float MAX_BUCKET_SPEED_X = 300.0f;
    static constexpr float MIN_BUCKET_SPEED_Y = 200.0f;
    static constexpr float MAX_BUCKET_SPEED_Y = 600.0f;

    // `count` gibs of random body-part type made in advance. Null when the node cannot be
    // initialised.
    static GibManager* create(int count, engine::Node* target);

    ~GibManager() override;

    // Back to no active gib.
    void reset() override { clearActiveGibs(); }

    int numberOfActiveGibs() const { return numberOfActiveEntities(); }
    bool hasActiveGib(const Gib* gib) const { return hasActiveEntity(gib); }
    int indexOfActiveGib(const Gib* gib) const { return indexOfActiveEntity(gib); }
    Gib* getActiveGib(int index) const { return getActiveEntity(index); }

    // Reuses the last inactive gib (or makes one), reset, typed, with a random spin, at the
    // system's depth under the target. An invalid type leaves the gib's own type.
    virtual Gib* activateGib(GibTypes::GibType type);
    // A random body part.
    virtual Gib* activateGibWithRandomType();

    // 3 to 8 body parts evenly spaced on a circle of the radius around the position (the ring
    // randomly turned), flying straight outwards. Returns how many were thrown.
    virtual int spawnGibCluster(const engine::Vec2& position, float radius);
    // 40 to 80 body parts flying out from the centre in random directions. Returns how many.
    virtual int spawnGibExplosion(const engine::Vec2& centre);
    // A heart rising from the position; the head's velocity is not used.
    virtual Gib* spawnHeart(const engine::Vec2& position, const engine::Vec2& velocity);
    // A bucket knocked up and sideways off a head moving at the velocity.
    virtual Gib* spawnBucket(const engine::Vec2& position, const engine::Vec2& velocity);

    bool deactivateGib(int index) { return deactivateEntity(index); }
    bool deactivateGib(const Gib* gib) { return deactivateEntity(gib); }
    void clearActiveGibs() { clearActiveEntities(); }
    // Deactivates every gib that has fallen below the bottom edge and every heart that has
    // stopped rising; returns how many. Gibs beyond the sides or the top stay: they come down.
    virtual int clearActiveOutOfBoundsGibs();

    int numberOfInactiveGibs() const { return numberOfInactiveEntities(); }
    Gib* getInactiveGib(int index) const { return getInactiveEntity(index); }
    bool addInactiveGib(Gib* gib) { return addInactiveEntity(gib); }
    bool removeInactiveGib(int index) { return removeInactiveEntity(index); }
    void clearInactiveGibs() { clearInactiveEntities(); }

    using GameObjectPool<Gib>::init;
    virtual bool init(int count, engine::Node* target) { return initPool(count, target); }

protected:
    GibManager();

    Gib* createEntity() override;
};

}  // namespace Morvek
