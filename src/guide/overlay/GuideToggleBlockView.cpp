/*
 * Guides the player to one toggle: locks it for the idle time, raises it above the blocker and
 * points a finger at it. Display sets this up, and a change of the toggle's value, or a tap on the
 * mask when there is no usable target, leads to OnGuideClick. That runs Restore, finishes the step
 * and pops the content. Disable runs Restore too, so an overlay taken down another way also undoes
 * its changes to the toggle.
 */
#include "guide/overlay/GuideToggleBlockView.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideUtils.h"
#include "guide/overlay/GuideOverlay.h"
#include "guide/overlay/GuideToggleUIContent.h"
#include "widgets/LongClickToggle.h"

void GuideToggleBlockView::Awake() {
    engine::Node& root = GetNode();
    finger = root.Find("Finger");
    if (engine::Node* node = finger.Get()) fingerCanvas = node->GetComponent<engine::Canvas>();
    if (engine::Node* mask = root.Find("Mask")) {
        if (auto* button = mask->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnMaskClick(); });
    }
}

void GuideToggleBlockView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // The base shows the content and ends its entrance at once (EnterAnimEnd).
    _shownTime = -1;
    // This call sets _shownTime through EnterAnimEnd, so the reset has to come before it;
    // afterwards it would wipe the start of the idle time.
    UIView::Display(uiContent);
    const auto* content = dynamic_cast<const GuideToggleUIContent*>(uiContent.get());
    _step = content != nullptr ? content->Step : nullptr;
    _closing = false;
    // Stays true through the early returns below, which is what lets a tap on the mask close the
    // overlay.
    _noTarget = true;
    if (engine::Node* node = finger.Get()) node->SetActive(false);
    if (!_step) return;
    const std::string id = std::to_string(_step->Data().id());
    engine::Node* target = GuideUtils::GetObj(_step->Data());
    if (target == nullptr) {
        Logger::Error("视图物体为空!引导步骤ID: " + id);
        return;
    }
    engine::Toggle* toggle = target->GetComponent<engine::Toggle>();
    if (toggle == nullptr) {
        Logger::Error("手指引导的视图物体不是Toggle!引导步骤ID: " + id);
        return;
    }
    _noTarget = false;
    _toggle = toggle;
    _idle.Lock(*target, GuideOverlay::IdleTime());
    _addedToken = toggle->onValueChanged.AddListener([this](bool) { OnGuideClick(); });
    if (auto* longToggle = dynamic_cast<LongClickToggle*>(toggle)) {
        _longToggle = longToggle;
        // Both lists are saved before they are emptied, for Restore to put back.
        originLongClick = longToggle->onLongClick.Listeners();
        originLongClickUp = longToggle->onLongClickUp.Listeners();
        longToggle->onLongClick.SetListeners({});
        longToggle->onLongClickUp.SetListeners({});
    }
    const int order = Canvas() != nullptr ? Canvas()->sortingOrder : 0;
    // With the overlay's canvas at order 100 the toggle is drawn at 101 and the finger at 102, so
    // the finger stays on top of the toggle.
    _toggleCanvas.Lift(*target, order + kToggleOrderOffset);
    GuideOverlay::ShowPointer(finger.Get(), fingerCanvas.Get(), *target, order + kFingerOrderOffset);
}

void GuideToggleBlockView::EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _shownTime = GuideOverlay::Now();
    UIView::EnterAnimEnd(uiContent);
}

void GuideToggleBlockView::OnMaskClick() {
    if (_noTarget && GuideOverlay::IdlePassed(_shownTime)) OnGuideClick();
}

// May run twice, from OnGuideClick and then from Disable. Clearing the token and the weak handles
// makes the second run harmless: it can't overwrite the long-click actions with the emptied lists.
void GuideToggleBlockView::Restore() {
    if (engine::Toggle* toggle = _toggle.Get(); toggle != nullptr && _addedToken != 0) {
        toggle->onValueChanged.RemoveListener(_addedToken);
    }
    if (LongClickToggle* longToggle = _longToggle.Get()) {
        longToggle->onLongClick.SetListeners(originLongClick);
        longToggle->onLongClickUp.SetListeners(originLongClickUp);
    }
    originLongClick.clear();
    originLongClickUp.clear();
    _addedToken = 0;
    _toggle = nullptr;
    _longToggle = nullptr;
    _idle.Release();
    _toggleCanvas.Drop();
    if (engine::Node* node = finger.Get()) node->SetActive(false);
}

void GuideToggleBlockView::Disable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    Restore();
    _step = nullptr;
    UIView::Disable(uiContent);
}

void GuideToggleBlockView::OnGuideClick() {
    if (_closing) return;
    _closing = true;
    // Local copies, because the members are reset before the step is finished and the content is
    // popped.
    const Orvel::UIFramework::UIContentPtr content = UIContent;
    const std::shared_ptr<ToggleStep> step = _step;
    Restore();
    _step = nullptr;
    GuideOverlay::FinishStepIfDef(step);
    Orvel::UIFramework::UIManager::Pop(std::static_pointer_cast<GuideToggleUIContent>(content));
}
