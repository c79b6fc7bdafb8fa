/*
 * Shows the cached ranking and redraws it whenever the rank data changes. BeforeDisplay subscribes
 * to the change event, Display requests fresh data and fills from the cache, and the event handler
 * runs the same Fill again. AfterDisable or OnDestroy ends the subscription, with _listening
 * recording whether one exists. The ways out go through PopSelf, some after loading a scene.
 */
#include "screens/leaderboard/LeaderboardDialogView.h"

#include <memory>

#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/scene/BattleSceneCtrlContext.h"
#include "framework/scene/HomeSceneCtrlContext.h"
#include "framework/scene/SceneMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/leaderboard/LeaderBoardItem.h"
#include "screens/leaderboard/LeaderBoardRecyclingListView.h"
#include "services/leaderboard/RankDataCache.h"
#include "services/leaderboard/RankDataServer.h"

using Orvel::Event::EventManager;

void LeaderboardDialogView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    listView = ViewWidgets::FindComponent<LeaderBoardRecyclingListView>(root, "Panel/List");
    selfBar = ViewWidgets::FindComponent<LeaderBoardItem>(root, "Panel/SelfBar");
    bottomContainer = ViewWidgets::Find(root, "Panel/Bottom");
    ViewWidgets::BindClick(root, "Panel/CloseButton", [this] { Close(); });
    ViewWidgets::BindClick(root, "Panel/Bottom/HomeButton", [this] { Home(); });
    ViewWidgets::BindClick(root, "Panel/Bottom/RestartButton", [this] { Restart(); });
}

void LeaderboardDialogView::OnDestroy() {
    // Covers a view destroyed while still subscribed; after AfterDisable the flag is already
    // false, so the listener is not removed twice.
    if (_listening) EventManager::RemoveListener<DataRankDataChangedEve>(this, &LeaderboardDialogView::OnRankDataChanged);
    _listening = false;
    AnimUIView::OnDestroy();
}

void LeaderboardDialogView::BeforeDisplay(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::BeforeDisplay(uiContent);
    // The flag prevents a second subscription if the view is displayed again without being
    // disabled in between. Subscribing here, before Display sends the request, means that even an
    // immediate answer finds the listener in place.
    if (!_listening) EventManager::AddListener<DataRankDataChangedEve>(this, &LeaderboardDialogView::OnRankDataChanged);
    _listening = true;
}

void LeaderboardDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::Display(uiContent);
    const auto* content = ContentAs<LeaderboardUIContent>();
    // Content of another type, or none, hides the bottom buttons.
    if (engine::Node* bottom = bottomContainer.Get()) bottom->SetActive(content && content->ShowBottom);
    RankDataServer::RequestList();
    // Fills from the cache without waiting for the request just made; newer data arrives through
    // OnRankDataChanged.
    Fill();
}

void LeaderboardDialogView::AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    if (_listening) EventManager::RemoveListener<DataRankDataChangedEve>(this, &LeaderboardDialogView::OnRankDataChanged);
    _listening = false;
    AnimUIView::AfterDisable(uiContent);
}

bool LeaderboardDialogView::OnDeviceClickBack() {
    Close();
    return true;
}

void LeaderboardDialogView::OnRankDataChanged() { Fill(); }

void LeaderboardDialogView::Fill() {
    const RankData own = RankDataCache::SelfRankData();
    // The whole vector is replaced on each fill, so an own row appended last time does not pile
    // up.
    _rows = RankDataCache::DataList();
    // Place 100 is not appended, while 101 and the unranked 0 are.
    if (own.rankId <= 0 || own.rankId > kTopRows) _rows.push_back(own);
    // The list receives a pointer, so the rows must live in the member and not in a local of this
    // method.
    if (LeaderBoardRecyclingListView* list = listView.Get()) list->SetData(&_rows);
    if (LeaderBoardItem* bar = selfBar.Get()) bar->SetData(own);
}

void LeaderboardDialogView::Home() {
    // Without a scene manager the dialog still closes.
    if (SceneMagr* scenes = SceneMagr::Ins()) scenes->LoadScene(std::make_shared<HomeSceneCtrlContext>());
    PopSelf();
}

void LeaderboardDialogView::Restart() {
    if (SceneMagr* scenes = SceneMagr::Ins()) scenes->LoadScene(std::make_shared<BattleSceneCtrlContext>());
    PopSelf();
}

void LeaderboardDialogView::Close() {
    const auto* content = ContentAs<LeaderboardUIContent>();
    // Checked before the scene load, so closing again while the dialog is already going away does
    // not load the home scene a second time.
    if (!content || content->popping) return;
    if (content->ShowBottom) {
        if (SceneMagr* scenes = SceneMagr::Ins()) scenes->LoadScene(std::make_shared<HomeSceneCtrlContext>());
    }
    PopSelf();
}

void LeaderboardDialogView::PopSelf() {
    // Home and Restart do not test popping themselves; this check keeps content that is already
    // closing, perhaps through the scene load, from being disabled again.
    if (UIContent && !UIContent->popping) Orvel::UIFramework::UIManager::Ins().DisableSelf(UIContent);
}
