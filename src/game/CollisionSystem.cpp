#include "game/CollisionSystem.h"

#include <new>

#include "game/GamePlay.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/MeleeWeapon.h"

namespace Morvek {

CollisionSystem* CollisionSystem::create() {
    return create(GamePlay::getInstance());
}

CollisionSystem* CollisionSystem::create(GamePlay* director) {
    CollisionSystem* system = new (std::nothrow) CollisionSystem();
    if (system == nullptr) {
        return nullptr;
    }
    if (!system->init(director)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

CollisionSystem::~CollisionSystem() = default;

bool CollisionSystem::init() {
    return init(GamePlay::getInstance());
}

bool CollisionSystem::init(GamePlay* director) {
    if (!GameSystem::init()) {
        return false;
    }
    director_ = director;
    meleeWeapon_ = director == nullptr ? nullptr : director->getMeleeWeapon();
    zombieHeadManager_ = director == nullptr ? nullptr : director->getZombieHeadManager();
    ready_ = meleeWeapon_ != nullptr && zombieHeadManager_ != nullptr;
    return true;
}

void CollisionSystem::update(float dt) {
    engine::Node::update(dt);
    if (!isEnabled() || !ready_ || !meleeWeapon_->isTouching() || !meleeWeapon_->isEnabled() ||
        !meleeWeapon_->isVisible()) {
        return;
    }
    testHeads();
    // The frame's samples have been tested: the next pass starts from the last segment.
    meleeWeapon_->strokeTested();
}

void CollisionSystem::testHeads() {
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
        if (director_ == nullptr || !director_->sliceZombieHead(i)) {
            ++i;
        }
    }
}

}  // namespace Morvek
