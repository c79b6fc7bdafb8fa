/*
 * Fills a details panel for one item and keeps it placed relative to the pointer for as long as
 * the view is open. Display binds the texts and pictures, forces a layout pass and places the
 * panel; LateUpdate then places it again as the pointer moves. ExitAnimEnd hides the panel, and
 * the next Display with an item shows it again.
 */
#include "screens/propsdialog/PropsDetailsDialogView.h"

#include "core/battle/props/BaseProps.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/PropsDetailsUIContent.h"
#include "screens/runedetails/DetailsPanelPosition.h"
#include "screens/runedetails/DialogArt.h"
#include "widgets/CustomRuleText.h"

void PropsDetailsDialogView::Awake() {
    AnimUIView::Awake();
    engine::Node& view = GetNode();
    root = ViewWidgets::Find(view, "Root");
    iconImage = ViewWidgets::FindComponent<engine::Image>(view, "Root/Head/Icon");
    nameBg = ViewWidgets::FindComponent<engine::Image>(view, "Root/Head/NameBg");
    nameText = ViewWidgets::FindText(view, "Root/Head/NameBg/Name");
    desText = ViewWidgets::FindComponent<CustomRuleText>(view, "Root/Des");
    nameBgSprite = DialogArt::LoadQuality(DialogArt::kNamePlate);
}

void PropsDetailsDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::Display(uiContent);
    auto* content = ContentAs<PropsDetailsUIContent>();
    engine::Node* panel = root.Get();
    _props = content != nullptr ? content->Props : nullptr;
    // Without an item or a panel there is nothing to fill or place.
    if (!_props || panel == nullptr) return;
    // Undoes the hiding done in ExitAnimEnd when the same view is shown again.
    panel->SetActive(true);
    const BaseProps& props = *_props;
    if (engine::Image* image = iconImage.Get()) image->SetSprite(DialogArt::PropsIcon(props));
    if (engine::Text* text = nameText.Get()) text->SetText(props.Name());
    if (CustomRuleText* text = desText.Get()) text->SetText(props.EffectDes());
    if (engine::Image* image = nameBg.Get()) image->SetSprite(DialogArt::ByQuality(nameBgSprite, props.Quality()));
    // The new texts can change the panel's size, which Reposition reads right away; without an
    // immediate rebuild it would work with the size from before.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    Reposition();
}

void PropsDetailsDialogView::LateUpdate() {
    // Stops once the content is popping, so the panel holds its place during the exit.
    if (UIContent && !UIContent->popping && GetNode().ActiveInHierarchy()) Reposition();
}

void PropsDetailsDialogView::Reposition() {
    engine::Node* panel = root.Get();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (panel == nullptr || events == nullptr) return;
    // Placement depends on the pointer, the panel's size and the size of the whole view, so it is
    // worked out afresh on each call.
    panel->Rect().SetAnchoredPosition(
        DetailsPanelPosition::AboveFinger(events->PointerPosition(), panel->Rect().Size(), GetNode().Rect().Size()));
}

void PropsDetailsDialogView::ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    if (engine::Node* panel = root.Get()) panel->SetActive(false);
    AnimUIView::ExitAnimEnd(uiContent);
}
