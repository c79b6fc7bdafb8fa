/*
 * Fills a panel with one item view per rune and keeps it at the pointer. Awake finds the panel and
 * the item already in the template; Display reuses the item views of earlier calls, makes more
 * when the runes outnumber them and hides the surplus. Reposition reads the panel's size, so
 * Display rebuilds the layout before calling it. LateUpdate then repeats it each frame until the
 * content starts popping, and ExitAnimEnd hides the panel.
 */
#include "screens/runedetails/RuneDetailsDialogView.h"

#include "engine/scene/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/common/Logger.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/RuneDetailsUIContent.h"
#include "screens/runedetails/DetailsPanelPosition.h"
#include "screens/runedetails/RuneDetailsItem.h"

void RuneDetailsDialogView::Awake() {
    AnimUIView::Awake();
    root = ViewWidgets::Find(GetNode(), "Root");
    if (RuneDetailsItem* item = ViewWidgets::FindComponent<RuneDetailsItem>(GetNode(), "Root/Item")) _itemList.emplace_back(item);
}

void RuneDetailsDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::Display(uiContent);
    auto* content = ContentAs<RuneDetailsUIContent>();
    engine::Node* panel = root.Get();
    if (content == nullptr || panel == nullptr) return;
    panel->SetActive(true);
    const std::size_t count = content->RuneArray.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list grows at its end by one per pass, so a new view lands exactly at index i. With
        // two runes and one view, i = 0 reuses it and i = 1 makes the second.
        if (i >= _itemList.size()) {
            std::string error;
            engine::Node* copy = engine::Templates::Instantiate(kItemTemplate, panel, &error);
            RuneDetailsItem* item = copy != nullptr ? copy->GetComponent<RuneDetailsItem>() : nullptr;
            if (item == nullptr) {
                Logger::Error(error.empty() ? std::string(kItemTemplate) + " 缺少RuneDetailsItem组件" : error);
                break;
            }
            _itemList.emplace_back(item);
        }
        if (RuneDetailsItem* item = _itemList[i].Get()) {
            item->GetNode().SetActive(true);
            item->SetRune(content->RuneArray[i]);
        }
    }
    // Views are kept for reuse: after three runes, a display of one hides items 1 and 2.
    for (std::size_t i = count; i < _itemList.size(); ++i) {
        if (RuneDetailsItem* item = _itemList[i].Get()) item->GetNode().SetActive(false);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    Reposition();
}

void RuneDetailsDialogView::LateUpdate() {
    // Once popping is set the panel stops following the finger and stays where it was while it
    // leaves.
    if (UIContent && !UIContent->popping && GetNode().ActiveInHierarchy()) Reposition();
}

void RuneDetailsDialogView::Reposition() {
    auto* content = ContentAs<RuneDetailsUIContent>();
    engine::Node* panel = root.Get();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (content == nullptr || panel == nullptr || events == nullptr) return;
    const engine::Vector2 pointer = events->PointerPosition();
    const engine::Vector2 size = panel->Rect().Size();
    const engine::Vector2 canvas = GetNode().Rect().Size();
    panel->Rect().SetAnchoredPosition(content->ShowToUp ? DetailsPanelPosition::AboveFinger(pointer, size, canvas)
                                                        : DetailsPanelPosition::BesideFinger(pointer, size, canvas));
}

void RuneDetailsDialogView::ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    if (engine::Node* panel = root.Get()) panel->SetActive(false);
    AnimUIView::ExitAnimEnd(uiContent);
}
