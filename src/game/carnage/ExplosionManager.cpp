/*
 * Supplies explosions from a pool and takes back those that have played through. spawnExplosion()
 * is the complete path: it checks the type, activates, places, sets the velocity and starts the
 * animation. Activation alone leaves the animation stopped, and a stopped explosion reads as
 * finished, so the next clearFinishedExplosions() would collect it.
 */
#include "game/carnage/ExplosionManager.h"

#include <new>

namespace Morvek {

ExplosionManager* ExplosionManager::create(int count, engine::Node* target) {
    ExplosionManager* manager = new (std::nothrow) ExplosionManager();
    if (manager != nullptr && manager->init(count, target)) {
        manager->autorelease();
        return manager;
    }
    delete manager;
    return nullptr;
}

ExplosionManager::ExplosionManager() = default;

ExplosionManager::~ExplosionManager() = default;

Explosion* ExplosionManager::createEntity() {
    return Explosion::create(ExplosionTypes::getRandomExplosionType());
}

Explosion* ExplosionManager::activateExplosion(ExplosionTypes::ExplosionType type) {
    return activateEntity([type](Explosion* explosion) { explosion->setType(type); });
}

Explosion* ExplosionManager::activateExplosionWithRandomType() {
    return activateExplosion(ExplosionTypes::getRandomExplosionType());
}

Explosion* ExplosionManager::spawnExplosion(ExplosionTypes::ExplosionType type,
                                            const engine::Vec2& position,
                                            const engine::Vec2& velocity) {
    // Checked before activation, because activateExplosion() would accept an invalid type and hand
    // back an explosion of whatever type it had before.
    if (!ExplosionTypes::isValid(type)) {
        return nullptr;
    }
    Explosion* explosion = activateExplosion(type);
    if (explosion != nullptr) {
        explosion->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        explosion->setPosition(position);
        // Set on every spawn, since reset() keeps the velocity of the last use.
        explosion->setVelocity(velocity);
        explosion->startAnimation();
    }
    return explosion;
}

int ExplosionManager::clearFinishedExplosions() {
    return deactivateEntitiesWhere(
        [](const Explosion* explosion) { return explosion->isFinished(); });
}

}  // namespace Morvek
