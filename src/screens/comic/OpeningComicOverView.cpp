/*
 * Plays the opening comic as a chain of data rows linked by nextId, one step per tap. Display
 * clears old panels and starts the first row, Next creates and shows one panel, and NextClick goes
 * on to the next row or, after the last, closes the panels and sets a timer for OnComicEnd.
 * _itemShowing blocks taps while a panel is coming in; _ending is true only between the last tap
 * and the end.
 */
#include "screens/comic/OpeningComicOverView.h"

#include <algorithm>

#include "config/ConfigData/Conf_OpeningComic.h"
#include "config/TablestoreSingle.h"
#include "core/archive/PPW.h"
#include "engine/scene/Templates.h"
#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"
#include "framework/ui/UIManager.h"
#include "screens/comic/OpeningComicItem.h"
#include "screens/comic/OpeningComicUIContent.h"
#include "screens/common/ViewWidgets.h"
#include "screens/home/HomeMainUIView.h"

using ConfigData::Conf_OpeningComic;
using ConfigData::Conf_OpeningComic_Struct;

void OpeningComicOverView::ReadProperties(engine::PropertyReader& reader) { reader.Read("itemPrefab", itemPrefab); }

void OpeningComicOverView::Awake() {
    engine::Node& root = GetNode();
    content = ViewWidgets::Find(root, "Content");
    mask = ViewWidgets::Find(root, "Content/Mask");
    ViewWidgets::BindClick(root, "TapArea", [this] { NextClick(); });
}

// Null means a missing table or a missing row, already logged here; callers test the result before
// starting Next.
const Conf_OpeningComic_Struct* OpeningComicOverView::Row(int id) {
    const Conf_OpeningComic* table = ConfigData::TablestoreSingle<Conf_OpeningComic>::ins();
    const Conf_OpeningComic_Struct* row = table ? table->Item(id) : nullptr;
    if (!row) Logger::Error("开场漫画缺少数据: " + std::to_string(id));
    return row;
}

void OpeningComicOverView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    UIView::Display(uiContent);
    // Panels left over from a comic that was interrupted (a scene change closed it) go first.
    if (engine::Node* parent = content.Get()) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            engine::Node& child = parent->Child(i);
            // Only comic panels are removed, because the mask is a child of the same node and has
            // to stay.
            if (child.GetComponent<OpeningComicItem>()) engine::Node::Destroy(child);
        }
    }
    if (engine::Node* dim = mask.Get()) dim->SetActive(false);
    _itemList.clear();
    _itemShowing = false;
    _ending = false;
    _currentData = Row(kFirstPanelId);
    if (_currentData) StartRoutine(Next(_currentData));
}

engine::Routine OpeningComicOverView::Next(const Conf_OpeningComic_Struct* data) {
    engine::Node* dim = mask.Get();
    // Raised above the panels already there, before the new one is created. A mask that is already
    // up keeps its place, so panels added since then are not covered.
    if (data->needMask() && dim && !dim->ActiveSelf()) {
        dim->SetActive(true);
        dim->SetAsLastSibling();
    }
    // Set before the first wait, so a tap while old panels are still closing cannot start a second
    // Next.
    _itemShowing = true;
    if (data->needClear()) {
        const float longest = CloseAllItems();
        if (dim) dim->SetActive(false);
        co_await engine::Wait::Seconds(longest);
    }
    engine::Node* parent = content.Get();
    std::string error;
    engine::Node* panel = parent ? engine::Templates::Instantiate(itemPrefab, parent, &error) : nullptr;
    OpeningComicItem* item = panel ? panel->GetComponent<OpeningComicItem>() : nullptr;
    if (!item) {
        Logger::Error("开场漫画面板无法创建: " + (error.empty() ? itemPrefab : error));
        // Unblocks taps, so the player can go past a panel that could not be created.
        _itemShowing = false;
        co_return;
    }
    _itemList.emplace_back(item);
    panel->SetActive(true);
    item->SetData(*data);
    engine::RoutineHandle show = item->StartRoutine(item->Show());
    co_await show;
    co_await engine::Wait::Seconds(kAfterShowSeconds);
    _itemShowing = false;
}

void OpeningComicOverView::NextClick() {
    if (_itemShowing || !_currentData) return;
    if (_currentData->nextId() > 0) {
        _currentData = Row(_currentData->nextId());
        if (_currentData) StartRoutine(Next(_currentData));
        return;
    }
    // Reached when the row names no successor, that is when nextId is 0 or less.
    const float longest = CloseAllItems();
    if (engine::Node* dim = mask.Get()) dim->SetActive(false);
    // Taps during the closing time now stop at the first check.
    _currentData = nullptr;
    _ending = true;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) {
        OnComicEnd();
        return;
    }
    // The view may be destroyed before the timer ends, so the callback holds it weakly.
    engine::Weak<OpeningComicOverView> self(this);
    handle->onEnd.Attach([self](GameTimer::TimeHandle&, bool) {
        if (OpeningComicOverView* view = self.Get()) view->OnComicEnd();
    });
    handle->Start(longest + kCloseExtraSeconds);
}

// A timer from the last tap may still be pending; with _ending cleared, its OnComicEnd returns
// without doing anything.
void OpeningComicOverView::Disable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _ending = false;
    UIView::Disable(uiContent);
}

// Returns the longest move time of the panels closed, or 0 if there were none: 0.5 and 0.8 give
// 0.8. Panels destroy themselves after that time, so the list can be emptied at once.
float OpeningComicOverView::CloseAllItems() {
    float longest = 0;
    for (const engine::Weak<OpeningComicItem>& item : _itemList) {
        OpeningComicItem* panel = item.Get();
        if (!panel) continue;
        if (panel->Data) longest = std::max(longest, panel->Data->moveTime());
        panel->Close();
    }
    _itemList.clear();
    return longest;
}

void OpeningComicOverView::OnComicEnd() {
    // A comic closed from outside meanwhile (scene change) does not count as watched.
    if (!_ending) return;
    PPW::SetBool(HomeMainUIView::PlayedOpeningComicKey, true);
    // Content and callback are copied before the view is disabled, so neither depends on what the
    // view still holds afterwards. The callback runs last, once the comic has been told to close.
    const Orvel::UIFramework::UIContentPtr shown = UIContent;
    const auto* comic = ContentAs<OpeningComicUIContent>();
    const std::function<void()> onClose = comic ? comic->OnClose : nullptr;
    if (shown) Orvel::UIFramework::UIManager::Ins().DisableSelf(shown);
    if (onClose) onClose();
}
