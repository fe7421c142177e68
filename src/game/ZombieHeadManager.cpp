/*
 * Launches pooled heads, steps them each frame and collects those that fall back out. A spawn
 * picks a type for the wave, prepares a pooled head, then aims it; update moves it and marks when
 * it has entered the screen, and the out-of-bounds sweep relies on that mark. The running threat
 * is added on activation and taken off on deactivation, so a change to an active head's type or
 * bucket must be followed by updateThreat.
 */
#include "game/ZombieHeadManager.h"

#include <new>

#include "engine/runtime/Director.h"
#include "framework/core/KelUtilities.h"
#include "game/LifeListener.h"

namespace Morvek {

ZombieHeadManager* ZombieHeadManager::create(int count, engine::Node* target) {
    ZombieHeadManager* manager = new (std::nothrow) ZombieHeadManager();
    if (manager != nullptr && manager->init(count, target)) {
        manager->autorelease();
        return manager;
    }
    delete manager;
    return nullptr;
}

ZombieHeadManager::ZombieHeadManager() = default;

ZombieHeadManager::~ZombieHeadManager() = default;

bool ZombieHeadManager::init(int count, engine::Node* target) {
    return initPool(count, target);
}

ZombieHead* ZombieHeadManager::createEntity() {
    // This type is only a start: activateZombieHead sets the wanted one when the head is put into
    // play.
    return ZombieHead::create(ZombieHeadTypes::getRandomWeightedZombieHeadType(true, true));
}

void ZombieHeadManager::update(float dt) {
    engine::Node::update(dt);
    if (!isEnabled() || isPaused()) {
        return;
    }
    const auto& heads = activeEntities();
    for (std::size_t i = 0; i < heads.size(); ++i) {
        ZombieHead* head = heads[i];
        head->update(dt);
        // Entered once the bottom edge has risen above the bottom of the screen.
        if (!head->hasEnteredScene() &&
            head->getPositionY() - head->getContentSize().height * 0.5f > 0.0f) {
            head->setEnteredScene(true);
        }
    }
}

void ZombieHeadManager::reset() {
    missedZombieHeads_ = 0;
    clearActiveZombieHeads();
}

bool ZombieHeadManager::setZombieHeadScale(float scale) {
    if (!(scale >= 0.0f)) {  // negative or not a number
        return false;
    }
    if (scale != zombieHeadScale_) {
        zombieHeadScale_ = scale;
        // Only active heads are rescaled here; a pooled one takes the current scale when it is
        // activated.
        for (ZombieHead* head : activeEntities()) {
            head->setScale(scale);
        }
    }
    return true;
}

void ZombieHeadManager::updateThreat() {
    int threat = 0;
    for (const ZombieHead* head : activeEntities()) {
        threat += head->getThreat();
    }
    threat_ = threat;
}

ZombieHead* ZombieHeadManager::activateZombieHead(ZombieHeadType type, int wave) {
    return activateEntity([this, type, wave](ZombieHead* head) {
        head->setType(type);
        // Comes after the type, because only a zombie face may wear a bucket, and before the
        // threat is added, because a bucket raises it by 2.
        head->randomizeBucketVisible(wave, true);
        head->randomizeProperties();
        head->setScale(zombieHeadScale_);
        threat_ += head->getThreat();
    });
}

ZombieHead* ZombieHeadManager::activateZombieHeadWithRandomType(int wave, bool allowRibs,
                                                                bool allowBombs) {
    if (wave < 0) {
        return nullptr;
    }
    return activateZombieHead(
        ZombieHeadTypes::getRandomWeightedZombieHeadTypeForWave(wave, allowRibs, allowBombs), wave);
}

void ZombieHeadManager::spawnZombieHeadsWithRandomTypes(int count, int wave, bool allowRibs,
                                                        bool allowBombs) {
    if (wave < 0) {
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (int i = 0; i < count; ++i) {
        ZombieHead* head = activateZombieHeadWithRandomType(wave, allowRibs, allowBombs);
        // Heads launched earlier in this call stay in play.
        if (head == nullptr) {
            return;
        }
        // Aimed at the middle half of the top edge, from anywhere just below the bottom edge.
        const engine::Vec2 aim(
            window.width * 0.25f + KelUtilities::randomFloat(0.0f, window.width * 0.5f),
            window.height);
        // With the anchor in the centre, a y of minus half the height puts the head's top edge
        // exactly on the bottom of the screen.
        head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        head->setPosition(KelUtilities::randomFloat(0.0f, window.width),
                          -(head->getContentSize().height * 0.5f));
        // Normalizing keeps the launch speed independent of the distance to the aim point. In a
        // window 800 wide the start lies between 0 and 800 and the aim between 200 and 600.
        const engine::Vec2 direction = (aim - head->getPosition()).getNormalized();
        const float speed = KelUtilities::scaleValue(KelUtilities::randomFloat(1000.0f, 1200.0f));
        head->setVelocity(direction * speed);
        // The bucket was decided during activation, so a bucketed head starts with 2 points and a
        // bare one with 1.
        head->resetHitPoints();
    }
}

bool ZombieHeadManager::deactivateEntity(int index) {
    const ZombieHead* head = getActiveZombieHead(index);
    if (head == nullptr) {
        return false;
    }
    // Read before the head goes back to the pool, and it must equal what the total holds for it. A
    // bucketed face counts 3; if its bucket came off without updateThreat, only 1 would be
    // subtracted and 2 would stay behind.
    threat_ -= head->getThreat();
    return GameObjectPool::deactivateEntity(index);
}

void ZombieHeadManager::clearActiveEntities() {
    GameObjectPool::clearActiveEntities();
    threat_ = 0;
}

int ZombieHeadManager::clearActiveOutOfBoundsZombieHeads() {
    int removed = 0;
    int index = 0;
    while (index < numberOfActiveZombieHeads()) {
        const ZombieHead* head = getActiveZombieHead(index);
        // Heads on screen, above it or beside it come back down; one that has not entered yet
        // was just launched from down there.
        if (head->getPositionY() + head->getContentSize().height * 0.5f >= 0.0f ||
            !head->hasEnteredScene()) {
            ++index;
            continue;
        }
        // Noted while the head is still active, since the pool may reuse it once it is let go. A
        // bomb falls out at no cost.
        const bool costsALife = head->isZombieHead() || head->isZombieRibs();
        // Let go before telling the listeners, so that whatever they do to the pool cannot
        // make this walk skip or repeat a head.
        deactivateZombieHead(index);
        ++removed;
        if (costsALife) {
            // Counted first, so a listener that asks for the missed total already sees this head.
            ++missedZombieHeads_;
            notifyLifeLost();
        }
    }
    return removed;
}

void ZombieHeadManager::notifyLifeGained() {
    lifeListeners_.forEach([](LifeListener* listener) { listener->addLife(); });
}

void ZombieHeadManager::notifyLifeLost() {
    lifeListeners_.forEach([](LifeListener* listener) { listener->removeLife(); });
}

}  // namespace Morvek
