#pragma once
// RuneDetailsDialogView: the press-and-hold panel that describes one or more runes
// (RuneDetailsUIContent), one RuneDetailsItem per rune in a vertical list. While it is shown it
// follows the finger every frame (DetailsPanelPosition: above the finger or beside it, as the
// content says). It never takes input — the finger that opened it stays with the control that
// will close it — and it ignores the device back key. Template "View/DialogView/
// RuneDetailsDialogView"; widgets by path:
//   Root            root, the panel (its anchors at the canvas's lower-left corner)
//   Root/Item       item, the first item view; more are made from "View/DialogView/RuneDetailsItem"

#include <vector>

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"

class RuneDetailsItem;

class RuneDetailsDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    static constexpr std::string_view kItemTemplate = "View/DialogView/RuneDetailsItem";

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    bool OnDeviceClickBack() override { return false; }

    // Places the panel for the pointer's current position.
    void Reposition();
    // The item views, the template first (some may be hidden).
    const std::vector<engine::Weak<RuneDetailsItem>>& Items() const { return _itemList; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Weak<engine::Node> root;
    std::vector<engine::Weak<RuneDetailsItem>> _itemList;
};
