#pragma once

#include <string>
#include <vector>

#include "platform/LocalLeaderboard.h"
#include "ui/Popup.h"

class KelButton;
class KelLabel;
namespace engine {
class EventListenerCustom;
class EventListenerKeyboard;
class Sprite;
}  // namespace engine

namespace Morvek {

// The desktop's "LEADERBOARDS" page: one column per game mode with its ten best scores and their
// dates, over the whole window. The close cross or Escape closes it; it then leaves its parent.
class LocalLeaderboardPopup : public Popup {
public:
    // Above every layer of the scene it is shown over.
    static constexpr int DEPTH = 100;
    static const char* const NODE_NAME;

    static LocalLeaderboardPopup* create(const LocalLeaderboard& boards);
    // Shows the boards over `parent`, reusing the page already there; null when it could not
    // be made.
    static LocalLeaderboardPopup* showOver(engine::Node* parent, const LocalLeaderboard& boards);

    bool init() override;
    virtual bool init(const LocalLeaderboard& boards);
    void setParent(engine::Node* parent) override;
    void onEnter() override;
    void onExit() override;
    void updateState() override;
    void updateLayout() override;

    // Replaces what is shown.
    void setBoards(const LocalLeaderboard& boards);
    void closeButtonPressed();
    // The Escape key (a phone's back button): closes the page; whether it was open.
    bool escapePressed();

    KelLabel* getTitleLabel() const { return titleLabel_; }
    KelButton* getCloseButton() const { return closeButton_; }
    int numberOfColumns() const { return static_cast<int>(columns_.size()); }
    KelLabel* getHeading(int column) const;
    // The shown text of a row: "<rank>.  <score>" and the date; null beyond the board.
    KelLabel* getScoreLabel(int column, int row) const;
    KelLabel* getDateLabel(int column, int row) const;

protected:
    LocalLeaderboardPopup() = default;

private:
    struct Column {
        std::string leaderboardID;
        KelLabel* heading = nullptr;
        KelLabel* emptyLabel = nullptr;
        std::vector<KelLabel*> scores;  // one per entry shown
        std::vector<KelLabel*> dates;
    };

    void removeRows();
    void removeEscapeListener();

    bool initialised_ = false;
    LocalLeaderboard shown_;
    engine::Sprite* background_ = nullptr;
    KelLabel* titleLabel_ = nullptr;
    KelButton* closeButton_ = nullptr;
    std::vector<Column> columns_;
    engine::EventListenerKeyboard* escapeListener_ = nullptr;  // registered while running
    // Lays the page out again for a new window size; registered while running.
    engine::EventListenerCustom* resizeListener_ = nullptr;
};

}  // namespace Morvek
