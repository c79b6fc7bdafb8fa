/*
 * Connects the home screen's widgets to the scene loader and the dialog stack. Awake looks the
 * widgets up once and binds the clicks, so the handlers run later, on a press. Display rewrites
 * the best count from the player profile at each show, so a count changed since the last one
 * appears. The battle button leaves for another scene, while the other two push a dialog over this
 * screen.
 */
#include "screens/home/HomeMainUIView.h"

#include <memory>

#include "config/LanguageMagr.h"
#include "core/archive/PPW.h"
#include "core/archive/PlayerData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/scene/BattleSceneCtrlContext.h"
#include "framework/scene/OpeningComicSceneCtrlContext.h"
#include "framework/scene/SceneMagr.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/setting/SettingUIContent.h"

using Orvel::UIFramework::UIManager;

namespace {
constexpr int kBestScoreText = 1000108;
}

void HomeMainUIView::Awake() {
    engine::Node& root = GetNode();
    comeInBattleBtn = ViewWidgets::FindButton(root, "Bottom/BattleButton");
    leaderBoardBtn = ViewWidgets::FindButton(root, "Bottom/LeaderboardButton");
    settingBtn = ViewWidgets::FindButton(root, "Top/SettingButton");
    _bestScore = ViewWidgets::FindText(root, "Top/BestScore/Text");
    ViewWidgets::BindClick(root, "Bottom/BattleButton", [this] { OnComeInBattleClick(); });
    ViewWidgets::BindClick(root, "Bottom/LeaderboardButton", [this] { OnLeaderboardClick(); });
    ViewWidgets::BindClick(root, "Top/SettingButton", [this] { OnSettingClick(); });
}

void HomeMainUIView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // The label is filled before the base class displays the view, so its text is already current
    // at that point; a missing label skips the text and nothing else.
    if (engine::Text* best = _bestScore.Get()) best->SetText(LanguageMagr::Id2Text(kBestScoreText, PlayerData::Ins().MaxPassCount()));
    UIView::Display(uiContent);
}

void HomeMainUIView::OnComeInBattleClick() {
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    SceneMagr* scenes = SceneMagr::Ins();
    // Without a scene manager the press gives its sound and nothing more.
    if (!scenes) return;
    // The stored flag is read at the press rather than kept from Awake, so the route follows its
    // current value.
    if (PPW::GetBool(PlayedOpeningComicKey)) scenes->LoadScene(std::make_shared<BattleSceneCtrlContext>());
    else scenes->LoadScene(std::make_shared<OpeningComicSceneCtrlContext>());
}

void HomeMainUIView::OnLeaderboardClick() {
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    UIManager::Push(std::make_shared<LeaderboardUIContent>(false));
}

void HomeMainUIView::OnSettingClick() { UIManager::Push(std::make_shared<SettingUIContent>()); }
