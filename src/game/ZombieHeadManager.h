#pragma once

#include "framework/scene/GameObjectPool.h"
#include "game/ListenerList.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadTypes.h"

namespace engine {
class Node;
}

namespace Morvek {

class LifeListener;

// The pool of every head in play. Launches heads from just below the bottom edge towards the
// top, keeps the total threat of the heads on screen (the director spawns only while it is below
// the wave's difficulty) and reports each zombie face or rib cage that falls out unslashed as a
// lost life.
class ZombieHeadManager : public GameObjectPool<ZombieHead> {
public:
    static constexpr float DEFAULT_ZOMBIE_HEAD_SCALE = 1.0f;

    // `count` heads are made in advance; the target (not owned) receives the active heads.
    static ZombieHeadManager* create(int count, engine::Node* target);
    ~ZombieHeadManager() override;

    void update(float dt) override;

    // No missed head and no active head.
    void reset() override;

    float getZombieHeadScale() const { return zombieHeadScale_; }
    // Refuses a negative scale; a new scale reaches every active head.
    bool setZombieHeadScale(float scale);
    bool resetZombieHeadScale() { return setZombieHeadScale(DEFAULT_ZOMBIE_HEAD_SCALE); }

    // Zombie faces and ribs that fell out unslashed since the last reset.
    int numberOfMissedZombieHeads() const { return missedZombieHeads_; }
    // The sum of the active heads' threat.
    int getThreat() const { return threat_; }
    // Recomputes the threat (after a bucket came off).
    void updateThreat();

    int numberOfActiveZombieHeads() const { return numberOfActiveEntities(); }
    bool hasActiveZombieHead(const ZombieHead* head) const { return hasActiveEntity(head); }
    int indexOfActiveZombieHead(const ZombieHead* head) const { return indexOfActiveEntity(head); }
    ZombieHead* getActiveZombieHead(int index) const { return getActiveEntity(index); }

    // Takes a head from the pool (or makes one), types it, gives it a bucket by the wave's chance,
    // a random spin, the manager's scale and depth, and attaches it. Position and velocity are
    // left to the caller. Never refuses unless a new head cannot be built.
    ZombieHead* activateZombieHead(ZombieHeadType type, int wave);
    // Typed for the wave; null for a negative wave.
    ZombieHead* activateZombieHeadWithRandomType(int wave, bool allowRibs, bool allowBombs);
    // Launches `count` heads typed for the wave from below the bottom edge towards the middle
    // half of the top edge. Nothing for a negative wave.
    void spawnZombieHeadsWithRandomTypes(int count, int wave, bool allowRibs, bool allowBombs);

    // Detaches the head and returns it to the pool; its threat leaves the total.
    bool deactivateZombieHead(int index) { return deactivateEntity(index); }
    bool deactivateZombieHead(const ZombieHead* head) { return deactivateEntity(head); }
    // Every active head back to the pool; the threat becomes 0 (the missed count stays).
    void clearActiveZombieHeads() { clearActiveEntities(); }
    // Lets go of every head that has fallen wholly below the bottom edge after it entered the
    // screen; a face or ribs among them costs a life. Returns how many went.
    int clearActiveOutOfBoundsZombieHeads();

    int numberOfInactiveZombieHeads() const { return numberOfInactiveEntities(); }
    ZombieHead* getInactiveZombieHead(int index) const { return getInactiveEntity(index); }
    bool addInactiveZombieHead(ZombieHead* head) { return addInactiveEntity(head); }
    bool removeInactiveZombieHead(int index) { return removeInactiveEntity(index); }
    void clearInactiveZombieHeads() { clearInactiveEntities(); }

    // ---- life listeners (not owned) ----
    int numberOfLifeListeners() const { return lifeListeners_.size(); }
    bool hasLifeListener(const LifeListener* listener) const {
        return lifeListeners_.contains(listener);
    }
    int indexOfLifeListener(const LifeListener* listener) const {
        return lifeListeners_.indexOf(listener);
    }
    LifeListener* getLifeListener(int index) const { return lifeListeners_.get(index); }
    bool addLifeListener(LifeListener* listener) { return lifeListeners_.add(listener); }
    bool removeLifeListener(const LifeListener* listener) {
        return lifeListeners_.remove(listener);
    }
    bool removeLifeListener(int index) { return lifeListeners_.removeAt(index); }
    void clearLifeListeners() { lifeListeners_.clear(); }
    void notifyLifeGained();
    void notifyLifeLost();

    using GameObjectPool<ZombieHead>::init;
    virtual bool init(int count, engine::Node* target);

    // The pool's own operations keep the threat in step.
    bool deactivateEntity(int index) override;
    using GameObjectPool::deactivateEntity;
    void clearActiveEntities() override;

protected:
    ZombieHeadManager();

    ZombieHead* createEntity() override;

private:
    float zombieHeadScale_ = DEFAULT_ZOMBIE_HEAD_SCALE;
    int threat_ = 0;
    int missedZombieHeads_ = 0;
    ListenerList<LifeListener> lifeListeners_;
};

}  // namespace Morvek
