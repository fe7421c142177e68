#include "game/CollisionSystem.h"

#include <new>

#include "game/GameDirector.h"
#include "game/GameDirectorParts.h"

namespace Morvek {

CollisionSystem* CollisionSystem::create() {
    CollisionSystem* system = new (std::nothrow) CollisionSystem();
    if (system == nullptr) {
        return nullptr;
    }
    if (!system->init()) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

CollisionSystem::~CollisionSystem() = default;

bool CollisionSystem::init() {
    if (!GameSystem::init()) {
        return false;
    }
    GameDirector* director = GameDirector::getInstance();
    meleeWeapon_ = director == nullptr ? nullptr : director->getMeleeWeapon();
    zombieHeadManager_ = director == nullptr ? nullptr : director->getZombieHeadManager();
    ready_ = meleeWeapon_ != nullptr && zombieHeadManager_ != nullptr;
    return true;
}

void CollisionSystem::update(float dt) {
    engine::Node::update(dt);
#if MORVEK_HAS_COLLISIONS
    if (!isEnabled() || !ready_ || !meleeWeapon_->isTouching() || !meleeWeapon_->isEnabled() ||
        !meleeWeapon_->isVisible()) {
        return;
    }
    GameDirector* director = GameDirector::getInstance();
    // The count is read again at every step: a sliced head leaves the list, and the next head
    // then sits at the same index.
    for (int i = 0; i < zombieHeadManager_->numberOfActiveZombieHeads();) {
        ZombieHead* head = zombieHeadManager_->getActiveZombieHead(i);
        if (head == nullptr || !head->isEnabled() || !head->isVisible()) {
            ++i;
            continue;
        }
        if (!meleeWeapon_->checkCollision(head)) {
            head->setColliding(false);
            ++i;
            continue;
        }
        // A new contact costs the head the weapon's damage; a held one costs nothing more.
        head->setColliding(true);
        if (director == nullptr || !director->sliceZombieHead(i)) {
            ++i;
        }
    }
#endif
}

}  // namespace Morvek
