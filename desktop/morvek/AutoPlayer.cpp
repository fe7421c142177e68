#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "PointerEvents.h"
#include "director/GameDirector.h"
#include "engine/runtime/Director.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "ui/KelButton.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"

namespace morvek_desktop {

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// Where a head will be `seconds` from now, ignoring gravity over so short a time.
engine::Vec2 ahead(const Morvek::ZombieHead& head, float seconds) {
    return head.getWorldCollisionPosition() + head.getVelocity() * seconds;
}

float radiusOf(const Morvek::ZombieHead& head) {
    return head.getCollisionRadius() * head.getScale();
}
}  // namespace

AutoPlayer::AutoPlayer(float skill, uint32_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)), dice_(seed) {}

bool AutoPlayer::chance(float probability) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(dice_) < probability;
}

void AutoPlayer::onFrame(const engine::SdlView& view) {
    if (stage_ == Stage::Tapping) {
        pushPointerEvent(InputScript::Phase::Up, from_.x, from_.y, view);
        stage_ = Stage::Resting;
        // Long enough for what the press opened or closed to settle.
        restFrames_ = 30;
        return;
    }
    if (stage_ == Stage::Swiping) {
        ++step_;
        const float t = static_cast<float>(step_) / SWIPE_MOVES;
        const engine::Vec2 point = from_ + (to_ - from_) * std::min(t, 1.0f);
        if (step_ <= SWIPE_MOVES) {
            pushPointerEvent(InputScript::Phase::Move, point.x, point.y, view);
        } else {
            pushPointerEvent(InputScript::Phase::Up, point.x, point.y, view);
            stage_ = Stage::Resting;
            restFrames_ = REST_FRAMES;
        }
        return;
    }
    if (restFrames_ > 0) {
        --restFrames_;
        return;
    }
    const Morvek::GameDirector* director = Morvek::GameDirector::getInstance();
    if (director == nullptr || !director->isInitialised()) {
        return;
    }
    stage_ = Stage::Resting;
    if (!planForScreens(*director) && !director->isPaused() && planSwipe(*director)) {
        stage_ = Stage::Swiping;
        step_ = 0;
        ++swipes_;
    }
    if (stage_ != Stage::Resting) {
        pushPointerEvent(InputScript::Phase::Down, from_.x, from_.y, view);
    }
}

void AutoPlayer::planTap(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    const engine::Vec2 middle(box.origin.x + box.size.width * 0.5f,
                              box.origin.y + box.size.height * 0.5f);
    from_ = node.getParent() != nullptr ? node.getParent()->convertToWorldSpace(middle) : middle;
    stage_ = Stage::Tapping;
}

bool AutoPlayer::planForScreens(const Morvek::GameDirector& director) {
    if (const Morvek::LosePopup* lose = director.getLosePopup();
        lose != nullptr && lose->isVisible()) {
        if (const KelButton* button = lose->getButton(Morvek::LosePopup::LAST_CHECKPOINT_BUTTON)) {
            planTap(*button);
        }
        return true;
    }
    if (director.isPopupVisible()) {
        return true;  // the pause popup: the bot never pauses, and leaves it to the player
    }
    const Morvek::MorvekMenu* menu = director.getMenu();
    if (menu == nullptr || !director.isMenuVisible()) {
        return false;
    }
    if (menu->getState() == Morvek::MorvekMenuStates::Main && menu->getMenuHead() != nullptr &&
        menu->getMenuHead()->isVisible()) {
        // Across the splash head, as a player slashes it.
        const engine::Node& head = *menu->getMenuHead();
        const engine::Vec2 centre = head.getParent() != nullptr
                                        ? head.getParent()->convertToWorldSpace(head.getPosition())
                                        : head.getPosition();
        from_ = centre - engine::Vec2(SWIPE_HALF_LENGTH, 0.0f);
        to_ = centre + engine::Vec2(SWIPE_HALF_LENGTH, 0.0f);
        stage_ = Stage::Swiping;
        step_ = 0;
    } else if (menu->getState() == Morvek::MorvekMenuStates::Play &&
               menu->getPlayButton() != nullptr) {
        planTap(*menu->getPlayButton());
    }
    return true;
}

bool AutoPlayer::planSwipe(const Morvek::GameDirector& director) {
    const Morvek::ZombieHeadManager* heads = director.getZombieHeadManager();
    if (heads == nullptr) {
        return false;
    }
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    const bool charged = director.bombCount() > 0;
    // The swipe crosses its target at its middle, SWIPE_MOVES / 2 frames after it starts (and
    // the events of a frame reach the game in that frame).
    const float lead = FRAME * (SWIPE_MOVES / 2 + 1);
    const bool avoidBombs = !charged && chance(skill_);
    const bool miss = !chance(skill_);

    // The most urgent head first: the lowest one on its way down.
    const Morvek::ZombieHead* target = nullptr;
    float urgency = 0.0f;
    for (int i = 0; i < heads->numberOfActiveZombieHeads(); ++i) {
        const Morvek::ZombieHead* head = heads->getActiveZombieHead(i);
        if (head == nullptr || !head->isEnabled() || !head->isVisible() ||
            (head->isBomb() && !charged)) {
            continue;
        }
        const engine::Vec2 at = ahead(*head, lead);
        if (at.x < 0.0f || at.x > size.width || at.y < 0.0f || at.y > size.height) {
            continue;  // not on screen yet (or any more)
        }
        // As a player does: a rising head is left to climb into view, a falling one is cut.
        const bool falling = head->getVelocity().y < 0.0f;
        if (!falling && at.y < size.height * RISING_CUT_HEIGHT) {
            continue;
        }
        const float value = size.height - at.y + (head->getVelocity().y < 0.0f ? size.height : 0);
        if (target == nullptr || value > urgency) {
            target = head;
            urgency = value;
        }
    }
    if (target == nullptr) {
        return false;
    }
    engine::Vec2 centre = ahead(*target, lead);
    // Across the head's flight, so that the blade meets it however fast it moves.
    engine::Vec2 along = target->getVelocity();
    along = along.length() > 1.0f ? along * (1.0f / along.length()) : engine::Vec2(0.0f, 1.0f);
    const engine::Vec2 across(-along.y, along.x);
    if (miss) {
        centre = centre + along * (radiusOf(*target) * 2.5f + 20.0f);
    }
    const engine::Vec2 tries[] = {across, engine::Vec2(1.0f, 0.0f), engine::Vec2(0.0f, 1.0f)};
    for (const engine::Vec2& direction : tries) {
        const engine::Vec2 from = centre - direction * SWIPE_HALF_LENGTH;
        const engine::Vec2 to = centre + direction * SWIPE_HALF_LENGTH;
        if (avoidBombs && crossesBomb(director, from, to)) {
            continue;
        }
        from_ = from;
        to_ = to;
        return true;
    }
    return false;
}

bool AutoPlayer::crossesBomb(const Morvek::GameDirector& director, const engine::Vec2& from,
                             const engine::Vec2& to) const {
    const Morvek::ZombieHeadManager* heads = director.getZombieHeadManager();
    for (int i = 0; i < heads->numberOfActiveZombieHeads(); ++i) {
        const Morvek::ZombieHead* head = heads->getActiveZombieHead(i);
        if (head == nullptr || !head->isBomb() || !head->isVisible()) {
            continue;
        }
        // Wherever the bomb is while the swipe runs, with room to spare.
        const float radius = radiusOf(*head) * 1.5f + 10.0f;
        for (int frame = 0; frame <= SWIPE_MOVES + 1; ++frame) {
            const engine::Vec2 at = ahead(*head, FRAME * static_cast<float>(frame));
            if (Morvek::MeleeWeapon::segmentCutsCircle(from, to, at.x, at.y, radius)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace morvek_desktop
