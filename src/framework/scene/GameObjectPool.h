#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/scene/GameObject.h"
#include "framework/scene/GameSystem.h"

// A system that pools its entities: an ordered list of active entities (children of the target
// node, updated every frame) and an ordered list of inactive ones ready for reuse. The pool holds
// one reference to every entity in either list; the target node is not owned.
//
// Activation reuses the most recently deactivated entity and creates a new one only when none is
// left, so a pool never refuses and grows as needed; the count given to initPool() is only what
// is made in advance. A concrete pool supplies createEntity() and its entity-specific activation
// steps, and exposes the generic operations under its entity's names.
template <class Entity>
class GameObjectPool : public GameSystem {
public:
    ~GameObjectPool() override {
        static_assert(std::is_base_of_v<GameObject, Entity>, "pooled entities are game objects");
        // Normally emptied when the system leaves the scene; a pool destroyed without exiting
        // gives its references up here. The target is not touched: it may be gone already, and
        // it keeps its own references to the children it still holds.
        releaseAll(false);
    }

    // Back to no active entity.
    void reset() override { clearActiveEntities(); }

    // Passes the depth on to the active entities when it changed.
    void setDepth(int depth) override {
        if (depth == getDepth()) {
            return;
        }
        storeDepth(depth);
        for (Entity* entity : active_) {
            entity->setLocalZOrder(depth);
        }
    }

    // Passes the flag on to the active entities when it changed.
    void setPaused(bool paused) override {
        if (paused == isPaused()) {
            return;
        }
        storePaused(paused);
        for (std::size_t i = 0; i < active_.size(); ++i) {
            active_[i]->setPaused(paused);
        }
    }

    void update(float dt) override {
        engine::Node::update(dt);
        if (!isEnabled() || isPaused()) {
            return;
        }
        // By index: an entity's update must not invalidate the walk. The entities live apart in
        // memory; asking for one a few steps ahead hides most of the wait for it.
        constexpr std::size_t AHEAD = 4;
        for (std::size_t i = 0; i < active_.size(); ++i) {
            if (i + AHEAD < active_.size()) {
                __builtin_prefetch(active_[i + AHEAD]);
            }
            active_[i]->update(dt);
        }
    }

    // Leaving the scene gives up every entity; the releases are deferred to the end of the frame
    // so that entities still on the call stack survive it.
    void onExit() override {
        clearTarget();
        releaseAll(true);
        GameSystem::onExit();
    }

    virtual engine::Node* getTarget() const { return target_; }

    // Detaches the active entities from the old target and attaches them to the new one.
    virtual void setTarget(engine::Node* target) {
        clearTarget();
        target_ = target;
        if (target_ == nullptr) {
            return;
        }
        for (Entity* entity : active_) {
            attach(entity);
        }
    }

    // Detaches the active entities from the target; the target stays stored.
    virtual void clearTarget() {
        for (Entity* entity : active_) {
            detach(entity);
        }
    }

    int numberOfActiveEntities() const { return static_cast<int>(active_.size()); }

    bool hasActiveEntity(const Entity* entity) const { return indexOfActiveEntity(entity) >= 0; }

    int indexOfActiveEntity(const Entity* entity) const { return indexIn(active_, entity); }

    Entity* getActiveEntity(int index) const { return at(active_, index); }

    // Detaches the entity (stopping its actions and callbacks) and moves it to the inactive list;
    // the other active entities keep their order. False for an index out of range.
    virtual bool deactivateEntity(int index) {
        if (index < 0 || index >= numberOfActiveEntities()) {
            return false;
        }
        Entity* entity = active_[static_cast<std::size_t>(index)];
        detach(entity);
        active_.erase(active_.begin() + index);
        inactive_.push_back(entity);
        return true;
    }

    bool deactivateEntity(const Entity* entity) {
        return deactivateEntity(indexOfActiveEntity(entity));
    }

    // Every active entity, in order, goes back to the inactive list.
    virtual void clearActiveEntities() {
        leaving_.clear();
        for (Entity* entity : active_) {
            inactive_.push_back(entity);
            leaving_.push_back(entity);
        }
        active_.clear();
        detachLeaving();
    }

    int numberOfInactiveEntities() const { return static_cast<int>(inactive_.size()); }

    Entity* getInactiveEntity(int index) const { return at(inactive_, index); }

    // Takes a reference to the entity and appends it to the inactive list; null is refused.
    bool addInactiveEntity(Entity* entity) {
        if (entity == nullptr) {
            return false;
        }
        entity->retain();
        inactive_.push_back(entity);
        return true;
    }

    // Gives up the reference and erases the entry; false for an index out of range.
    bool removeInactiveEntity(int index) {
        if (index < 0 || index >= numberOfInactiveEntities()) {
            return false;
        }
        Entity* entity = inactive_[static_cast<std::size_t>(index)];
        inactive_.erase(inactive_.begin() + index);
        entity->release();
        return true;
    }

    void clearInactiveEntities() {
        std::vector<Entity*> released;
        released.swap(inactive_);
        for (Entity* entity : released) {
            entity->release();
        }
    }

protected:
    GameObjectPool() = default;

    // A new entity of a random type, as its create() returns it (autoreleased), or null.
    virtual Entity* createEntity() = 0;

    // The system's initialisation, then the target, then `count` entities made in advance.
    bool initPool(int count, engine::Node* target) {
        if (!GameSystem::init()) {
            return false;
        }
        setTarget(target);
        if (count > 0) {
            inactive_.reserve(static_cast<std::size_t>(count));
            active_.reserve(static_cast<std::size_t>(count));
            leaving_.reserve(static_cast<std::size_t>(count));
        }
        for (int i = 0; i < count; ++i) {
            addInactiveEntity(createEntity());
        }
        return true;
    }

    // Takes the last inactive entity (or creates one), then: reset(), the pool's own steps
    // (`prepare(entity)`: type, randomised properties, ...), the system's depth as its z-order,
    // attachment to the target, and appends it to the active list. Null only when a new entity
    // could not be created.
    template <class Prepare>
    Entity* activateEntity(Prepare&& prepare) {
        Entity* entity = nullptr;
        if (!inactive_.empty()) {
            entity = inactive_.back();
            inactive_.pop_back();
        } else {
            entity = createEntity();
            if (entity == nullptr) {
                return nullptr;
            }
            entity->retain();
        }
        entity->reset();
        std::forward<Prepare>(prepare)(entity);
        entity->setLocalZOrder(getDepth());
        attach(entity);
        active_.push_back(entity);
        // The scratch of the passes grows with the active list, never later in the middle of
        // steady play.
        if (leaving_.capacity() < active_.capacity()) {
            leaving_.reserve(active_.capacity());
        }
        return entity;
    }

    // A collection pass: deactivates every active entity for which `condition(entity)` holds,
    // as deactivateEntity() would one by one (the others keep their order; the leaving ones join
    // the inactive list in list order), but in one pass over the list and the target's children.
    // The condition must depend on the entity alone. Returns how many were deactivated.
    template <class Condition>
    int deactivateEntitiesWhere(Condition&& condition) {
        leaving_.clear();
        std::size_t kept = 0;
        for (Entity* entity : active_) {
            if (condition(entity)) {
                inactive_.push_back(entity);
                leaving_.push_back(entity);
            } else {
                active_[kept++] = entity;
            }
        }
        active_.resize(kept);
        const int removed = static_cast<int>(leaving_.size());
        detachLeaving();
        return removed;
    }

    const std::vector<Entity*>& activeEntities() const { return active_; }

private:
    void attach(Entity* entity) {
        if (target_ != nullptr && entity->getParent() == nullptr) {
            target_->addChild(entity, entity->getLocalZOrder());
        }
    }

    void detach(Entity* entity) {
        if (target_ != nullptr && entity->getParent() == target_) {
            target_->removeChild(entity, true);
        }
    }

    // Detaches what leaving_ holds from the target in one go.
    void detachLeaving() {
        if (target_ != nullptr && !leaving_.empty()) {
            target_->removeChildren(leaving_.data(), leaving_.size(), true);
        }
        leaving_.clear();
    }

    void releaseAll(bool deferred) {
        std::vector<Entity*> active;
        std::vector<Entity*> inactive;
        active.swap(active_);
        inactive.swap(inactive_);
        for (Entity* entity : active) {
            deferred ? static_cast<void>(entity->autorelease()) : entity->release();
        }
        for (Entity* entity : inactive) {
            deferred ? static_cast<void>(entity->autorelease()) : entity->release();
        }
    }

    static int indexIn(const std::vector<Entity*>& list, const Entity* entity) {
        if (entity == nullptr) {
            return -1;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == entity) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    static Entity* at(const std::vector<Entity*>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) {
            return nullptr;
        }
        return list[static_cast<std::size_t>(index)];
    }

    engine::Node* target_ = nullptr;
    std::vector<Entity*> active_;
    std::vector<Entity*> inactive_;
    std::vector<engine::Node*> leaving_;  // scratch for the passes that let many go at once
};
