/*
 * Supplies blood splats from a pool and takes back those that have faded. A spawn draws a type,
 * activates a splat with new times, then centres it on the position. Splats do not leave by
 * themselves, so clearDeadBloodSplats() has to be called as the game runs.
 */
#include "game/carnage/BloodSplatterManager.h"

#include <new>

namespace Morvek {

BloodSplatterManager* BloodSplatterManager::create(int count, engine::Node* target) {
    BloodSplatterManager* manager = new (std::nothrow) BloodSplatterManager();
    if (manager != nullptr && manager->init(count, target)) {
        manager->autorelease();
        return manager;
    }
    delete manager;
    return nullptr;
}

BloodSplatterManager::BloodSplatterManager() = default;

BloodSplatterManager::~BloodSplatterManager() = default;

BloodSplat* BloodSplatterManager::createEntity() {
    return BloodSplat::create(BloodSplatTypes::getRandomBloodSplatType());
}

BloodSplat* BloodSplatterManager::activateBloodSplat(BloodSplatTypes::BloodSplatType type) {
    return activateEntity([type](BloodSplat* splat) {
        splat->setType(type);
        // Without new times a reused splat would repeat the lifespan and fade of its last use.
        splat->randomizeProperties();
    });
}

BloodSplat* BloodSplatterManager::activateBloodSplatWithRandomType() {
    return activateBloodSplat(BloodSplatTypes::getRandomBloodSplatType());
}

BloodSplat* BloodSplatterManager::spawnBloodSplat(const engine::Vec2& position) {
    BloodSplat* splat = activateBloodSplatWithRandomType();
    if (splat != nullptr) {
        splat->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        splat->setPosition(position);
    }
    return splat;
}

int BloodSplatterManager::clearDeadBloodSplats() {
    // The age is compared with lifespan plus fade, so a splat still fading stays active.
    return deactivateEntitiesWhere([](const BloodSplat* splat) { return splat->isDead(); });
}

}  // namespace Morvek
