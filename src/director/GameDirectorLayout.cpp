// The target layer: which objects are shown in it, in which order, and where they sit.

#include "director/GameDirector.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/BombDisplay.h"
#include "game/LifeDisplay.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/PausePopup.h"
#include "ui/SpawnCounter.h"

namespace Morvek {

namespace {

void removeFromTarget(engine::Node* node) {
    if (node != nullptr) {
        node->removeFromParentAndCleanup(true);
    }
}

void addToTarget(engine::Layer* target, engine::Node* node) {
    if (node != nullptr) {
        target->addChild(node, node->getLocalZOrder());
    }
}

}  // namespace

void GameDirector::setTarget(engine::Layer* target) {
    if (!initialised_) {
        return;
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (target_ != nullptr) {
        removeShownObjectsFromTarget();
        if (touchListener_ != nullptr) {
            dispatcher->removeEventListener(touchListener_);
        }
    }
    // A finger that was down on the old target never ends on the new one: its stroke ends here,
    // or the weapon's last blade segment would go on cutting every frame.
    if (activeTouchID_ >= 0 && meleeWeapon_ != nullptr && meleeWeapon_->isTouching()) {
        meleeWeapon_->handleTouchEnded(meleeWeapon_->getCurrentTouchPosition());
    }
    activeTouchID_ = -1;
    target_ = target;

    if (zombieHeadManager_ != nullptr) {
        zombieHeadManager_->setTarget(target);
    }
    if (explosionManager_ != nullptr) {
        explosionManager_->setTarget(target);
    }
    if (gibManager_ != nullptr) {
        gibManager_->setTarget(target);
    }
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->setTarget(target);
    }

    if (target_ != nullptr) {
        addShownObjectsToTarget();
        if (touchListener_ != nullptr) {
            dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, target_);
        }
    }
    registerKeyListeners();
    updateLayout();
}

void GameDirector::removeShownObjectsFromTarget() {
    removeFromTarget(regularBackground_);
    removeFromTarget(waveZBackground_);
    removeFromTarget(lifeDisplay_);
    removeFromTarget(bombDisplay_);
    removeFromTarget(spawnCounter_);
    removeFromTarget(pauseButton_);
    removeFromTarget(scoreLabel_);
    removeFromTarget(levelLabel_);
    removeFromTarget(notificationLabel_);
    removeFromTarget(itemDropDisplay_);
    removeFromTarget(menu_);
    removeFromTarget(pausePopup_);
    removeFromTarget(losePopup_);
    removeFromTarget(meleeWeapon_);
}

void GameDirector::addShownObjectsToTarget() {
    addToTarget(target_, regularBackground_);
    addToTarget(target_, waveZBackground_);
    addToTarget(target_, lifeDisplay_);
    addToTarget(target_, bombDisplay_);
    placeBombDisplay();
    addToTarget(target_, pauseButton_);
    addToTarget(target_, spawnCounter_);
    if (scoreLabel_ != nullptr && levelLabel_ != nullptr) {
        addToTarget(target_, scoreLabel_);
        addToTarget(target_, levelLabel_);
    }
    addToTarget(target_, notificationLabel_);
    addToTarget(target_, itemDropDisplay_);
    addToTarget(target_, menu_);
    addToTarget(target_, pausePopup_);
    addToTarget(target_, losePopup_);
    addToTarget(target_, meleeWeapon_);
}

void GameDirector::placeBombDisplay() {
    // Directly below the heart row.
    if (bombDisplay_ != nullptr && lifeDisplay_ != nullptr) {
        const engine::Vec2& life = lifeDisplay_->getPosition();
        bombDisplay_->setPosition(
            life.x, life.y - lifeDisplay_->getContentSize().height * lifeDisplay_->getScaleY());
    }
}

void GameDirector::updateLayout() {
    if (!initialised_ || target_ == nullptr) {
        return;
    }
    const engine::Size& size = target_->getContentSize();
    const float width = size.width;
    const float height = size.height;
    const float s = KelUtilities::scaleValue(20.0f);

    for (engine::Sprite* background : {regularBackground_, waveZBackground_}) {
        if (background != nullptr) {
            background->setPosition(width * 0.5f, height * 0.5f);
        }
    }

    // The row of displays along the top is laid out from the right.
    float x = width;
    engine::Vec2 lifePosition;
    float lifeWidth = 0.0f;
    if (lifeDisplay_ != nullptr) {
        lifePosition = lifeDisplay_->getPosition();
        lifeWidth = lifeDisplay_->getContentSize().width * lifeDisplay_->getScaleX();
        x -= lifeWidth + s;
    }
    placeBombDisplay();

    // The pause button at the top left; the labels start a little inside its right edge.
    float left = 0.0f;
    if (pauseButton_ != nullptr) {
        pauseButton_->setPosition(s * 0.25f, height - s * 0.5f);
        left = s * 0.25f + pauseButton_->getContentSize().width - KelUtilities::scaleValue(25.0f);
        x -= left;
    }

    if (spawnCounter_ != nullptr) {
        spawnCounter_->setPosition(lifePosition.x - lifeWidth + KelUtilities::scaleValue(10.0f),
                                   height - s * 0.25f);
        x -= spawnCounter_->getContentSize().width - KelUtilities::scaleValue(10.0f);
    }
    // The score and level labels share what is left of the row.
    if (scoreLabel_ != nullptr && levelLabel_ != nullptr) {
        const float scoreWidth = scoreLabel_->getContentSize().width;
        const float levelWidth = levelLabel_->getContentSize().width;
        const float gap = (x - (scoreWidth * 1.25f + levelWidth * 1.1f)) * 0.5f;
        scoreLabel_->setPosition(left, height - s);
        levelLabel_->setPosition(left + scoreWidth * 1.25f + gap + s, height - s);
    }

    // Also places the item-drop display directly above the notification text.
    updateNotificationLayout();

    // A background narrower than the screen is stretched to its width; a wider one is cropped.
    for (engine::Sprite* background : {regularBackground_, waveZBackground_}) {
        if (background == nullptr) {
            continue;
        }
        const float backgroundWidth = background->getContentSize().width;
        if (backgroundWidth > 0.0f && backgroundWidth < width) {
            background->setScale(width / backgroundWidth);
        } else {
            background->setScale(1.0f);
        }
    }
}

void GameDirector::updateNotificationLayout() {
    if (!initialised_) {
        return;
    }
    if (target_ == nullptr) {
        return;
    }
    const engine::Size& size = target_->getContentSize();
    const float s = KelUtilities::scaleValue(20.0f);
    // Moved down while an item is shown, so the item sits directly above it.
    const engine::Vec2 notification(size.width * 0.5f,
                                    size.height * (isDisplayingItem() ? 0.1f : 0.5f));
    float notificationHeight = 0.0f;
    if (notificationLabel_ != nullptr) {
        notificationLabel_->setPosition(notification);
        notificationHeight = notificationLabel_->getContentSize().height;
    }
    if (itemDropDisplay_ != nullptr) {
        itemDropDisplay_->setPosition(notification.x,
                                      notification.y + notificationHeight * 0.5f + s * 0.5f);
    }
}

}  // namespace Morvek
