// The target layer: which objects are shown in it, in which order, and where they sit.

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/GameDirector.h"
#include "game/GameDirectorParts.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelLabel.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/PausePopup.h"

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
    // A finger that was down on the old target never ends on the new one.
    activeTouchID_ = -1;
    target_ = target;

#if MORVEK_HAS_ZOMBIE_HEADS
    if (zombieHeadManager_ != nullptr) {
        zombieHeadManager_->setTarget(target);
    }
#endif
#if MORVEK_HAS_EXPLOSIONS
    if (explosionManager_ != nullptr) {
        explosionManager_->setTarget(target);
    }
#endif
#if MORVEK_HAS_GIBS
    if (gibManager_ != nullptr) {
        gibManager_->setTarget(target);
    }
#endif
#if MORVEK_HAS_BLOOD_SPLATS
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->setTarget(target);
    }
#endif

    if (target_ != nullptr) {
        addShownObjectsToTarget();
        if (touchListener_ != nullptr) {
            dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, target_);
        }
    }
    updateLayout();
}

void GameDirector::removeShownObjectsFromTarget() {
    removeFromTarget(regularBackground_);
    removeFromTarget(waveZBackground_);
#if MORVEK_HAS_DISPLAYS
    removeFromTarget(lifeDisplay_);
    removeFromTarget(bombDisplay_);
    removeFromTarget(spawnCounter_);
#endif
    // The pause button and the labels are removed here too once they exist.
    removeFromTarget(itemDropDisplay_);
    removeFromTarget(menu_);
    removeFromTarget(pausePopup_);
    removeFromTarget(losePopup_);
#if MORVEK_HAS_MELEE_WEAPON
    removeFromTarget(meleeWeapon_);
#endif
}

void GameDirector::addShownObjectsToTarget() {
    addToTarget(target_, regularBackground_);
    addToTarget(target_, waveZBackground_);
#if MORVEK_HAS_DISPLAYS
    addToTarget(target_, lifeDisplay_);
    addToTarget(target_, bombDisplay_);
    placeBombDisplay();
#endif
    // The pause button goes here, once it exists.
#if MORVEK_HAS_DISPLAYS
    addToTarget(target_, spawnCounter_);
#endif
    // Then the score and level labels (both or neither) and the notification label, once they
    // exist.
    addToTarget(target_, itemDropDisplay_);
    addToTarget(target_, menu_);
    addToTarget(target_, pausePopup_);
    addToTarget(target_, losePopup_);
#if MORVEK_HAS_MELEE_WEAPON
    addToTarget(target_, meleeWeapon_);
#endif
}

void GameDirector::placeBombDisplay() {
#if MORVEK_HAS_DISPLAYS
    // Directly below the heart row.
    if (bombDisplay_ != nullptr && lifeDisplay_ != nullptr) {
        const engine::Vec2& life = lifeDisplay_->getPosition();
        bombDisplay_->setPosition(
            life.x, life.y - lifeDisplay_->getContentSize().height * lifeDisplay_->getScaleY());
    }
#endif
}

void GameDirector::updateLayout() {
    if (!initialised_ || target_ == nullptr) {
        return;
    }
    const engine::Size& size = target_->getContentSize();
    const float width = size.width;
    const float height = size.height;
    [[maybe_unused]] const float s = KelUtilities::scaleValue(20.0f);

    for (engine::Sprite* background : {regularBackground_, waveZBackground_}) {
        if (background != nullptr) {
            background->setPosition(width * 0.5f, height * 0.5f);
        }
    }

    // The row of displays along the top is laid out from the right.
    float x = width;
    [[maybe_unused]] engine::Vec2 lifePosition;
    [[maybe_unused]] float lifeWidth = 0.0f;
#if MORVEK_HAS_DISPLAYS
    if (lifeDisplay_ != nullptr) {
        lifePosition = lifeDisplay_->getPosition();
        lifeWidth = lifeDisplay_->getContentSize().width * lifeDisplay_->getScaleX();
        x -= lifeWidth + s;
    }
    placeBombDisplay();
#endif

    // The pause button at the top left: (s × 0.25, H − s × 0.5), and its right edge less
    // scaleValue(25) as the left edge of the labels, once it exists.
    const float left = 0.0f;
    x -= left;

#if MORVEK_HAS_DISPLAYS
    if (spawnCounter_ != nullptr) {
        spawnCounter_->setPosition(lifePosition.x - lifeWidth + KelUtilities::scaleValue(10.0f),
                                   height - s * 0.25f);
        x -= spawnCounter_->getContentSize().width - KelUtilities::scaleValue(10.0f);
    }
#endif
    // The score and level labels share what is left of the row, once they exist.
    (void)x;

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
    // The notification label at (W × 0.5, H × 0.1) while an item is shown, else at the centre;
    // the item-drop display directly above it.
    if (target_ == nullptr) {
        return;
    }
    const engine::Size& size = target_->getContentSize();
    const float s = KelUtilities::scaleValue(20.0f);
    engine::Vec2 notification(size.width * 0.5f, size.height * (isDisplayingItem() ? 0.1f : 0.5f));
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
