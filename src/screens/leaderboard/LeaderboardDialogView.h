#pragma once
// LeaderboardDialogView: the leaderboard (LeaderboardUIContent). On display it asks the server
// for the ranking and shows the cached one at once, then again on every DataRankDataChangedEve
// while open. The list shows the cached rows, with the player's own row appended below them when
// its place is outside the top 100 (0 or less, or above 100); the self bar shows the own row.
// After a battle (ShowBottom) the home and restart buttons show, and closing returns home.
// Template "View/DialogView/LeaderboardDialogView"; widgets by path:
//   Panel/CloseButton            Button                        → Close
//   Panel/List                   LeaderBoardRecyclingListView  listView
//   Panel/SelfBar                LeaderBoardItem               selfBar
//   Panel/Bottom                 bottomContainer
//   Panel/Bottom/HomeButton      Button                        → Home
//   Panel/Bottom/RestartButton   Button                        → Restart
// The back key closes the dialog as the close button does.

#include <vector>

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"
#include "services/leaderboard/RankData.h"

class LeaderBoardItem;
class LeaderBoardRecyclingListView;

class LeaderboardDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    // Places above this are below the shown top list: the own row is appended.
    static constexpr int kTopRows = 100;

    void BeforeDisplay(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    bool OnDeviceClickBack() override;

    void Home();
    void Restart();
    void Close();

    // The rows the list shows now.
    const std::vector<RankData>& ShownRows() const { return _rows; }

    engine::Weak<LeaderBoardRecyclingListView> listView;
    engine::Weak<LeaderBoardItem> selfBar;
    engine::Weak<engine::Node> bottomContainer;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill();
    void OnRankDataChanged();
    void PopSelf();

    // The list's data; kept here because the list only reads it.
    std::vector<RankData> _rows;
    bool _listening = false;
};
