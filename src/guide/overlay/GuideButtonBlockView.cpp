/*
 * Guides the player to press one button by borrowing its click listeners. Display finds the
 * target, saves or extends its listeners so that the awaited action calls OnGuideClick, then lifts
 * the target and shows the finger. OnGuideClick undoes all this through Restore, finishes the step
 * and pops the content; Disable also calls Restore, for closings that did not start with a click.
 * What Display changes on the target must therefore be recorded in the members that Restore reads.
 */
#include "guide/overlay/GuideButtonBlockView.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideUtils.h"
#include "guide/overlay/GuideButtonUIContent.h"
#include "guide/overlay/GuideOverlay.h"
#include "widgets/LongClickButton.h"

namespace {

constexpr int kGuideClick = 1;
constexpr int kGuideLongClickUp = 2;

}  // namespace

void GuideButtonBlockView::Awake() {
    engine::Node& root = GetNode();
    finger = root.Find("Finger");
    if (engine::Node* node = finger.Get()) fingerCanvas = node->GetComponent<engine::Canvas>();
    if (engine::Node* mask = root.Find("Mask")) {
        if (auto* button = mask->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnMaskClick(); });
    }
}

void GuideButtonBlockView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // The base shows the content and ends its entrance at once (EnterAnimEnd).
    _shownTime = -1;
    // _shownTime is reset before this call because the call itself reaches EnterAnimEnd, which
    // sets it. Resetting afterwards would keep IdlePassed false for as long as the view is shown.
    UIView::Display(uiContent);
    const auto* content = dynamic_cast<const GuideButtonUIContent*>(uiContent.get());
    _step = content != nullptr ? content->Step : nullptr;
    _closing = false;
    _noTarget = true;
    _replaced = false;
    _addedToken = 0;
    if (engine::Node* node = finger.Get()) node->SetActive(false);
    if (!_step) return;
    const auto& data = _step->Data();
    const std::string id = std::to_string(data.id());
    engine::Node* target = GuideUtils::GetObj(data);
    if (target == nullptr) {
        Logger::Error("视图物体为空!引导步骤ID: " + id);
        return;
    }
    // A plain Button wins when the node has both kinds; the long-click one is looked up only
    // without it. At most one of _button and _longButton is therefore set.
    engine::Button* button = target->GetComponent<engine::Button>();
    LongClickButton* longButton = button == nullptr ? target->GetComponent<LongClickButton>() : nullptr;
    if (button == nullptr && longButton == nullptr) {
        Logger::Error("手指引导的视图物体不是按钮!引导步骤ID: " + id);
        return;
    }
    // From here on the mask no longer closes the overlay. The early returns above leave _noTarget
    // true, which is what lets a tap on the mask close it.
    _noTarget = false;
    _button = button;
    _longButton = longButton;
    _idle.Lock(*target, GuideOverlay::IdleTime());

    auto close = [this] { OnGuideClick(); };
    if (button != nullptr) {
        if (!data.argList().empty()) Logger::Error("引导普通按钮无需参数!!");
        if (data.disableOriginClick()) {
            // Saved before SetListeners overwrites the list; Restore has no other source for the
            // button's own actions.
            _btnOriginOnClick = button->onClick.Listeners();
            _replaced = true;
            button->onClick.SetListeners({close});
        } else {
            // The button's own listeners stay in place, so Restore only has to remove this one by
            // its token. A token of 0 stands for nothing added.
            _addedToken = button->onClick.AddListener(close);
        }
    } else {
        if (data.argList().size() != 1) Logger::Error("引导长按按钮需一个参数,1=点击,2=长按抬起");
        const int mode = data.argList().empty() ? 0 : data.argList()[0];
        // All three lists are saved whatever the mode, because Restore writes all three back.
        _btnOriginOnClick = longButton->onClick.Listeners();
        _btnOriginOnLongClick = longButton->onLongClick.Listeners();
        _btnOriginOnLongClickUp = longButton->onLongClickUp.Listeners();
        _replaced = true;
        if (mode == kGuideClick) {
            // Even when close is only added, no token is kept: writing the saved list back removes
            // it.
            if (data.disableOriginClick()) longButton->onClick.SetListeners({close});
            else longButton->onClick.AddListener(close);
            longButton->onLongClick.SetListeners({});
            longButton->onLongClickUp.SetListeners({});
        } else if (mode == kGuideLongClickUp) {
            // Emptied so that a short click cannot run the button's action while a long press is
            // awaited.
            longButton->onClick.SetListeners({});
            if (data.disableOriginClick()) longButton->onLongClickUp.SetListeners({close});
            else longButton->onLongClickUp.AddListener(close);
        }
    }

    const int order = Canvas() != nullptr ? Canvas()->sortingOrder : 0;
    // With the overlay's canvas at order 100 the button is drawn at 106 and the finger at 107, so
    // the finger stays visible over the button.
    _btnCanvas.Lift(*target, order + kButtonOrderOffset);
    GuideOverlay::ShowPointer(finger.Get(), fingerCanvas.Get(), *target, order + kFingerOrderOffset);
}

void GuideButtonBlockView::EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _shownTime = GuideOverlay::Now();
    UIView::EnterAnimEnd(uiContent);
}

void GuideButtonBlockView::OnMaskClick() {
    // The blocker closes the overlay only when there is nothing to guide.
    if (_noTarget && GuideOverlay::IdlePassed(_shownTime)) OnGuideClick();
}

void GuideButtonBlockView::Restore() {
    // The handle is weak: a button destroyed while the overlay was up is skipped, and the rest of
    // the cleanup still runs.
    if (engine::Button* button = _button.Get()) {
        if (_replaced) button->onClick.SetListeners(_btnOriginOnClick);
        else if (_addedToken != 0) button->onClick.RemoveListener(_addedToken);
    }
    // _btnOriginOnClick serves both kinds of button, which works because only one of the two
    // handles can be set.
    if (LongClickButton* longButton = _longButton.Get(); longButton != nullptr && _replaced) {
        longButton->onClick.SetListeners(_btnOriginOnClick);
        longButton->onLongClick.SetListeners(_btnOriginOnLongClick);
        longButton->onLongClickUp.SetListeners(_btnOriginOnLongClickUp);
    }
    _idle.Release();
    _btnCanvas.Drop();
    if (engine::Node* node = finger.Get()) node->SetActive(false);
    _btnOriginOnClick.clear();
    _btnOriginOnLongClick.clear();
    _btnOriginOnLongClickUp.clear();
    // Clearing the flags and handles makes a repeated Restore leave the button alone, as when
    // Disable follows OnGuideClick. Otherwise a second pass would write the now empty lists over
    // the button's actions.
    _replaced = false;
    _addedToken = 0;
    _button = nullptr;
    _longButton = nullptr;
}

void GuideButtonBlockView::Disable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    Restore();
    _step = nullptr;
    UIView::Disable(uiContent);
}

void GuideButtonBlockView::OnGuideClick() {
    // Lets one closing run only once, so the content is not popped twice; Display clears the flag
    // for the next showing.
    if (_closing) return;
    _closing = true;
    // Content and step are copied first: _step is cleared below, and Pop must get the content that
    // was showing at the click even if finishing the step changes UIContent.
    const Orvel::UIFramework::UIContentPtr content = UIContent;
    const std::shared_ptr<ButtonStep> step = _step;
    Restore();
    _step = nullptr;
    // The step finishes before the pop here, while the highlight, picture and talk overlays finish
    // theirs in ExitAnimEnd. Restore has already run, so whatever follows the step finds the
    // button with its own actions.
    GuideOverlay::FinishStepIfDef(step);
    Orvel::UIFramework::UIManager::Pop(std::static_pointer_cast<GuideButtonUIContent>(content));
}
