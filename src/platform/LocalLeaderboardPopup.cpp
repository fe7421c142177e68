/*
 * Builds a page of score columns and keeps it in step with the boards, the window size and the
 * keyboard. init() makes the fixed parts and one column per game mode, then setBoards() copies the
 * boards into shown_ and requests a refresh. updateState() turns that copy into row labels and
 * updateLayout() places them, so the labels must exist before they can be laid out. Both of these
 * do nothing until initialised_ is set. The keyboard and resize listeners exist only between
 * onEnter() and onExit(), and the cross and the Escape key both end in closeButtonPressed().
 */
#include "platform/LocalLeaderboardPopup.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/GameModes.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekStyle.h"

namespace Morvek {

const char* const LocalLeaderboardPopup::NODE_NAME = "Local Leaderboards";

namespace {

// The mode headings stand out from the white rows in the gold of the menu's panels.
const engine::Color4B headingColour(255, 204, 64, 255);

// The cast to unsigned char matters: std::toupper is undefined for negative values other than EOF,
// which a plain char above 127 can be.
std::string upperCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

KelLabel* makeLabel(const std::string& text, float points, const engine::Color4B& colour,
                    const engine::Vec2& anchor) {
    KelLabel* label = MorvekStyle::createLabel(text, points, colour, KelUtilities::scaleValue(3.0f),
                                               KelUtilities::scaleValue(-3.0f));
    if (label != nullptr) {
        label->setAnchorPoint(anchor);
    }
    return label;
}

}  // namespace

// The page returned is autoreleased, so the caller must add it to a parent or retain it to keep
// it. A failed init() gives null.
LocalLeaderboardPopup* LocalLeaderboardPopup::create(const LocalLeaderboard& boards) {
    LocalLeaderboardPopup* popup = new (std::nothrow) LocalLeaderboardPopup();
    if (popup == nullptr || !popup->init(boards)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

LocalLeaderboardPopup* LocalLeaderboardPopup::showOver(engine::Node* parent,
                                                       const LocalLeaderboard& boards) {
    if (parent == nullptr) {
        return nullptr;
    }
    // The page is found by its name, and the cast gives null for a missing child or one of another
    // type. closeButtonPressed() takes the page off its parent, so a call after closing builds a
    // new one.
    if (auto* shown = dynamic_cast<LocalLeaderboardPopup*>(parent->getChildByName(NODE_NAME))) {
        shown->setBoards(boards);
        shown->setVisible(true);
        return shown;
    }
    LocalLeaderboardPopup* popup = create(boards);
    if (popup == nullptr) {
        return nullptr;
    }
    popup->setName(NODE_NAME);
    parent->addChild(popup, DEPTH);
    return popup;
}

// Starts from empty boards, so each column shows its "NO SCORES YET" label until setBoards()
// brings entries.
bool LocalLeaderboardPopup::init() {
    return init(LocalLeaderboard());
}

bool LocalLeaderboardPopup::init(const LocalLeaderboard& boards) {
    // A second call succeeds without building the children twice, but it also ignores the boards
    // passed in; use setBoards() to change them.
    if (initialised_) {
        return true;
    }
    if (!Popup::init()) {
        return false;
    }
    background_ = engine::Sprite::create("mainGameBack.jpg");
    if (background_ != nullptr) {
        background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(background_);
    }
    titleLabel_ = MorvekStyle::createLabel(
        "LEADERBOARDS", KelUtilities::scaleValue(64.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(4.0f), KelUtilities::scaleValue(-7.0f));
    if (titleLabel_ != nullptr) {
        titleLabel_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        addChild(titleLabel_);
    }
    closeButton_ =
        KelButton::create([this](engine::Ref*) { closeButtonPressed(); }, "popUpCloseX.png");
    if (closeButton_ != nullptr) {
        closeButton_->setAnchorPoint(0.0f, 1.0f);
        addChild(closeButton_);
    }
    // A column is stored even when its heading could not be made, so the index in columns_ is
    // always the mode number.
    for (int mode = 0; mode < GameModes::numberOfGameModes; ++mode) {
        Column column;
        column.leaderboardID = GameModes::getLeaderboardID(mode);
        column.heading = makeLabel(upperCase(GameModes::toString(mode)),
                                   KelUtilities::scaleValue(KelText::fontSizeExtraLarge),
                                   headingColour, engine::Vec2(0.5f, 1.0f));
        if (column.heading != nullptr) {
            addChild(column.heading);
        }
        columns_.push_back(std::move(column));
    }
    // Must come before setBoards(), which refreshes the page only once this flag is set.
    initialised_ = true;
    setBoards(boards);
    return true;
}

void LocalLeaderboardPopup::setBoards(const LocalLeaderboard& boards) {
    // The page keeps its own copy, so updateState() can rebuild the rows later without the
    // caller's object.
    shown_ = boards;
    if (initialised_) {
        updateElement();
    }
}

// Takes the labels off the page and forgets the pointers in the same pass, since removal may free
// a label. The headings stay, as they do not depend on the boards.
void LocalLeaderboardPopup::removeRows() {
    for (Column& column : columns_) {
        for (std::vector<KelLabel*>* labels : {&column.scores, &column.dates}) {
            for (KelLabel* label : *labels) {
                label->removeFromParent();
            }
            labels->clear();
        }
        if (column.emptyLabel != nullptr) {
            column.emptyLabel->removeFromParent();
            column.emptyLabel = nullptr;
        }
    }
}

void LocalLeaderboardPopup::updateState() {
    if (!initialised_) {
        return;
    }
    Popup::updateState();
    // The rows are rebuilt from nothing each time; without this the old labels would stay on the
    // page under the new ones.
    removeRows();
    const float points = KelUtilities::scaleValue(KelText::fontSizeLarge);
    for (Column& column : columns_) {
        const std::vector<LocalLeaderboard::Entry>& entries =
            shown_.entriesFor(column.leaderboardID.c_str());
        if (entries.empty()) {
            column.emptyLabel = makeLabel("NO SCORES YET", points, KelText::alternateTextColour,
                                          engine::Vec2(0.5f, 1.0f));
            if (column.emptyLabel != nullptr) {
                addChild(column.emptyLabel);
            }
            continue;
        }
        for (std::size_t rank = 0; rank < entries.size(); ++rank) {
            // Ranks count from 0 but are shown from 1, so a best score of 5000 reads "1.  5000".
            // The score is anchored at its left edge and the date at its right, so the two line up
            // with the outer edges of the column.
            KelLabel* score =
                makeLabel(std::to_string(rank + 1) + ".  " + std::to_string(entries[rank].score),
                          points, KelText::alternateTextColour, engine::Vec2(0.0f, 1.0f));
            KelLabel* date = makeLabel(entries[rank].date, points, KelText::alternateTextColour,
                                       engine::Vec2(1.0f, 1.0f));
            // A row is added only when both labels exist. This keeps scores and dates the same
            // length, and updateLayout() indexes both with one row number.
            if (score == nullptr || date == nullptr) {
                break;
            }
            addChild(score);
            addChild(date);
            column.scores.push_back(score);
            column.dates.push_back(date);
        }
    }
}

void LocalLeaderboardPopup::setParent(engine::Node* parent) {
    Popup::setParent(parent);
    updateLayout();
}

void LocalLeaderboardPopup::updateLayout() {
    if (!initialised_) {
        return;
    }
    Popup::updateLayout();
    const engine::Size parent = parentSize();
    engine::LayerColor::setContentSize(parent);
    const float w = parent.width;
    const float h = parent.height;
    const float m = KelUtilities::scaleValue(20.0f);
    setPosition(w * 0.5f, h * 0.5f);
    if (background_ != nullptr) {
        const float width = background_->getContentSize().width;
        // Undoes the stretch of an earlier, wider window before deciding anew. Only the width is
        // stretched: a window 1500 wide over a picture 1000 wide gives a horizontal scale of 1.5.
        background_->setScale(1.0f);
        if (w > width && width > 0.0f) {
            background_->setScaleX(w / width);
        }
        background_->setPosition(w * 0.5f, h * 0.5f);
    }
    // The top edge of what comes next, moving down as parts are placed. With a height of 720, a
    // margin of 20 and a title 80 high it goes from 700 to 600, where the headings start.
    float top = h - m;
    if (titleLabel_ != nullptr) {
        titleLabel_->setPosition(w * 0.5f, top);
        top -= titleLabel_->getContentSize().height + m;
    }
    if (closeButton_ != nullptr) {
        const float backdrop =
            background_ == nullptr ? h : std::min(background_->getContentSize().height, h);
        closeButton_->setPosition(m, backdrop - m);
    }
    if (columns_.empty()) {
        return;
    }
    // Three columns in a width of 1200 are 400 wide each, with centres at 200, 600 and 1000.
    const float columnWidth = w / static_cast<float>(columns_.size());
    // The rows share what is left under the headings; a tall font on a short screen shrinks
    // them rather than running off the bottom.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        const float centre = columnWidth * (static_cast<float>(i) + 0.5f);
        const float half = std::min(columnWidth * 0.4f, KelUtilities::scaleValue(260.0f));
        float y = top;
        if (column.heading != nullptr) {
            column.heading->setPosition(centre, y);
            y -= column.heading->getContentSize().height + m * 0.5f;
        }
        if (column.emptyLabel != nullptr) {
            column.emptyLabel->setPosition(centre, y);
        }
        // Also protects the front() call below, which needs at least one row.
        if (column.scores.empty()) {
            continue;
        }
        const float rowHeight = column.scores.front()->getContentSize().height;
        const float wanted = rowHeight * static_cast<float>(column.scores.size());
        // Held at zero when the headings use up the height, so the scale cannot turn negative and
        // flip the labels.
        const float available = std::max(0.0f, y - m);
        // Ten rows of 40 want 400; with 300 available the scale is 0.75 and the rows sit 30 apart.
        // Rows that fit keep their full size.
        const float scale = wanted > available && wanted > 0.0f ? available / wanted : 1.0f;
        for (std::size_t row = 0; row < column.scores.size(); ++row) {
            const float rowTop = y - rowHeight * scale * static_cast<float>(row);
            column.scores[row]->setScale(scale);
            column.dates[row]->setScale(scale);
            column.scores[row]->setPosition(centre - half, rowTop);
            column.dates[row]->setPosition(centre + half, rowTop);
        }
    }
}

void LocalLeaderboardPopup::onEnter() {
    Popup::onEnter();
    // Drops listeners left from an earlier entry, so the page is never registered twice.
    removeEscapeListener();
    escapeListener_ = engine::EventListenerKeyboard::create();
    if (escapeListener_ == nullptr) {
        return;
    }
    // The press is stopped only when it closed the page; while the page is hidden it goes on to
    // other listeners.
    escapeListener_->onKeyPressed = [this](engine::EventKeyboard::KeyCode key,
                                           engine::Event* event) {
        if ((key == engine::EventKeyboard::KeyCode::KEY_ESCAPE ||
             key == engine::EventKeyboard::KeyCode::KEY_BACK) &&
            escapePressed()) {
            // The menu under the page must not take the same press.
            event->stopPropagation();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        escapeListener_, this);
    // Its parent (the scene) has taken the new window size by the time this is told.
    resizeListener_ = engine::EventListenerCustom::create(
        engine::View::EVENT_FRAME_SIZE_CHANGED, [this](engine::EventCustom*) { updateLayout(); });
    if (resizeListener_ != nullptr) {
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(resizeListener_, this);
    }
}

// The listeners' callbacks hold a raw pointer to this page, so they are removed as it leaves the
// running scene.
void LocalLeaderboardPopup::onExit() {
    removeEscapeListener();
    Popup::onExit();
}

// Removes the resize listener as well as the keyboard one. The pointers are cleared, so calling it
// again does nothing.
void LocalLeaderboardPopup::removeEscapeListener() {
    if (escapeListener_ != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(escapeListener_);
        escapeListener_ = nullptr;
    }
    if (resizeListener_ != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(resizeListener_);
        resizeListener_ = nullptr;
    }
}

void LocalLeaderboardPopup::closeButtonPressed() {
    // Kept alive to the end of the frame: the close button's own touch is still being handled.
    retain();
    // Balances the retain() above, with the release put off until the autorelease pool is drained.
    autorelease();
    // Told before removeFromParent(), while this method has not yet taken the page off its parent.
    notifyPopupDismissed();
    removeFromParent();
    MorvekStyle::playClickSound();
}

bool LocalLeaderboardPopup::escapePressed() {
    if (getParent() == nullptr || !isVisible()) {
        return false;
    }
    closeButtonPressed();
    return true;
}

// Null for a column out of range, and also for a heading that could not be made.
KelLabel* LocalLeaderboardPopup::getHeading(int column) const {
    return column >= 0 && column < numberOfColumns() ? columns_[column].heading : nullptr;
}

KelLabel* LocalLeaderboardPopup::getScoreLabel(int column, int row) const {
    if (column < 0 || column >= numberOfColumns() || row < 0 ||
        row >= static_cast<int>(columns_[column].scores.size())) {
        return nullptr;
    }
    return columns_[column].scores[row];
}

KelLabel* LocalLeaderboardPopup::getDateLabel(int column, int row) const {
    if (column < 0 || column >= numberOfColumns() || row < 0 ||
        row >= static_cast<int>(columns_[column].dates.size())) {
        return nullptr;
    }
    return columns_[column].dates[row];
}

}  // namespace Morvek
