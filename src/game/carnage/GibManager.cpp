#include "game/carnage/GibManager.h"

#include <cmath>
#include <new>

#include "framework/core/KelUtilities.h"

namespace Morvek {

namespace {

// The unit vector at an angle in degrees, counter-clockwise from +x.
engine::Vec2 directionAt(float degrees) {
    const float radians = KelUtilities::degreesToRadians(degrees);
    return engine::Vec2(std::cos(radians), std::sin(radians));
}

}  // namespace

GibManager* GibManager::create(int count, engine::Node* target) {
    GibManager* manager = new (std::nothrow) GibManager();
    if (manager != nullptr && manager->init(count, target)) {
        manager->autorelease();
        return manager;
    }
    delete manager;
    return nullptr;
}

GibManager::GibManager() = default;

GibManager::~GibManager() = default;

Gib* GibManager::createEntity() {
    return Gib::create(GibTypes::getRandomGibType());
}

Gib* GibManager::activateGib(GibTypes::GibType type) {
    return activateEntity([type](Gib* gib) {
        gib->setType(type);
        gib->randomizeProperties();
    });
}

Gib* GibManager::activateGibWithRandomType() {
    return activateGib(GibTypes::getRandomGibType());
}

int GibManager::spawnGibCluster(const engine::Vec2& position, float radius) {
    // A radius that is not a number would put every gib nowhere, where no clean-up finds it.
    if (!std::isfinite(radius)) {
        radius = 0.0f;
    }
    const int count = KelUtilities::randomInteger(MIN_CLUSTER_GIBS, MAX_CLUSTER_GIBS);
    float angle = KelUtilities::randomFloat(0.0f, 360.0f);
    const float step = 360.0f / static_cast<float>(count);
    // Outwards from the centre through the gib's place: the ring's own direction, which also
    // holds for a radius of 0 (where the two points coincide) and points inwards for a negative
    // one, as the place does.
    const float side = radius < 0.0f ? -1.0f : 1.0f;
    int spawned = 0;
    for (int i = 0; i < count; ++i) {
        Gib* gib = activateGibWithRandomType();
        if (gib == nullptr) {
            break;
        }
        const engine::Vec2 direction = directionAt(angle);
        gib->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        gib->setPosition(position + direction * radius);
        const float speed = KelUtilities::scaleValue(
            KelUtilities::randomFloat(MIN_CLUSTER_SPEED, MAX_CLUSTER_SPEED));
        gib->setVelocity(direction * (side * speed));
        angle += step;
        ++spawned;
    }
    return spawned;
}

int GibManager::spawnGibExplosion(const engine::Vec2& centre) {
    const int count = KelUtilities::randomInteger(MIN_EXPLOSION_GIBS, MAX_EXPLOSION_GIBS);
    int spawned = 0;
    for (int i = 0; i < count; ++i) {
        const float angle = KelUtilities::randomFloat(0.0f, 360.0f);
        Gib* gib = activateGibWithRandomType();
        if (gib == nullptr) {
            break;
        }
        const engine::Vec2 direction = directionAt(angle);
        gib->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        gib->setPosition(centre + direction);
        const float speed = KelUtilities::scaleValue(
            KelUtilities::randomFloat(MIN_EXPLOSION_SPEED, MAX_EXPLOSION_SPEED));
        gib->setVelocity(direction * speed);
        ++spawned;
    }
    return spawned;
}

Gib* GibManager::spawnHeart(const engine::Vec2& position, const engine::Vec2& /*velocity*/) {
    Gib* heart = activateGib(GibTypes::Heart);
    if (heart == nullptr) {
        return nullptr;
    }
    heart->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    heart->setPosition(position);
    heart->setVelocity(0.0f, HEART_SPEED);
    heart->resetRotationProperties();
    return heart;
}

Gib* GibManager::spawnBucket(const engine::Vec2& position, const engine::Vec2& velocity) {
    Gib* bucket = activateGib(GibTypes::Bucket);
    if (bucket == nullptr) {
        return nullptr;
    }
    bucket->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bucket->setPosition(position);
    // Two draws in a fixed order: sideways first, then up.
    const float kickX =
        KelUtilities::scaleValue(KelUtilities::randomFloat(MIN_BUCKET_SPEED_X, MAX_BUCKET_SPEED_X));
    const float kickY =
        KelUtilities::scaleValue(KelUtilities::randomFloat(MIN_BUCKET_SPEED_Y, MAX_BUCKET_SPEED_Y));
    bucket->setVelocity(velocity + engine::Vec2(kickX, kickY));
    return bucket;
}

int GibManager::clearActiveOutOfBoundsGibs() {
    return deactivateEntitiesWhere([](const Gib* gib) {
        const float bottom = gib->getPositionY() + gib->getContentSize().height * 0.5f;
        // A gib whose height is not a number could never come down: it goes too.
        const bool belowBottom = !(bottom >= 0.0f);
        return belowBottom || (gib->isHeart() && !(gib->getVelocity().y > 0.0f));
    });
}

}  // namespace Morvek
