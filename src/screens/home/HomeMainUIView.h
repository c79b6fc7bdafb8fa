#pragma once
// HomeMainUIView: the home screen (HomeMainUIContent) — the game's logo and hero, the best kill
// count, and three buttons: into battle, the leaderboard and the settings. Template
// "View/UIView/HomeMainUIView"; widgets by path:
//   Bottom/BattleButton        Button  comeInBattleBtn → OnComeInBattleClick
//   Bottom/LeaderboardButton   Button  leaderBoardBtn  → leaderboard dialog
//   Top/SettingButton          Button  settingBtn      → settings dialog
//   Top/BestScore/Text         Text    best kill count (text 1000108), refreshed on every show
//
// The battle button leads to the opening comic until the comic has been watched to its end
// once (persistent flag "Played_OpeningComic"), afterwards straight into a new battle.

#include "engine/core/Weak.h"
#include "framework/ui/UIView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class HomeMainUIView final : public Orvel::UIFramework::UIView {
public:
    static constexpr const char* PlayedOpeningComicKey = "Played_OpeningComic";

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    void OnComeInBattleClick();
    void OnLeaderboardClick();
    void OnSettingClick();

    engine::Weak<engine::Button> comeInBattleBtn;
    engine::Weak<engine::Button> leaderBoardBtn;
    engine::Weak<engine::Button> settingBtn;

protected:
    void Awake() override;

private:
    engine::Weak<engine::Text> _bestScore;
};
