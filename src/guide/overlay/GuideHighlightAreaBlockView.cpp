/*
 * Points out a target by a frame or by lifting it, with an optional text box beside it. Display
 * resets the parts, looks up the target, then either sizes the frame at once or starts a two-frame
 * timer that ends in OnLiftFrames, and last calls SetTextBox. A tap reaches OnCloseClick, which
 * drops the lift and pops the content; the step is finished later, in ExitAnimEnd. Disable stops a
 * pending timer and clears _step, so a lift cannot happen after it.
 */
#include "guide/overlay/GuideHighlightAreaBlockView.h"

#include "config/LanguageMagr.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"
#include "framework/timer/TimeHandle.h"
#include "framework/timer/Timer.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideUtils.h"
#include "guide/overlay/GuideHighlightAreaUIContent.h"
#include "guide/overlay/GuideOverlay.h"

void GuideHighlightAreaBlockView::Awake() {
    engine::Node& root = GetNode();
    box = root.Find("Box");
    textContainer = root.Find("TextBox");
    if (engine::Node* node = textContainer.Get()) textAnim = node->GetComponent<engine::Animation>();
    if (engine::Node* node = root.Find("TextBox/Text")) textText = node->GetComponent<engine::Text>();
    if (engine::Node* mask = root.Find("Mask")) {
        _button = mask->GetComponent<engine::Button>();
        if (engine::Button* button = _button.Get()) button->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void GuideHighlightAreaBlockView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // The base shows the content and ends its entrance at once (EnterAnimEnd).
    _showedTime = -1;
    // This call reaches EnterAnimEnd, which stores the start of the idle time, so _showedTime has
    // to be reset before it.
    UIView::Display(uiContent);
    const auto* content = dynamic_cast<const GuideHighlightAreaUIContent*>(uiContent.get());
    _step = content != nullptr ? content->Step : nullptr;
    _target = nullptr;
    // Frame and text box start hidden, because the paths below show them only when there is
    // something to put in them.
    if (engine::Node* node = box.Get()) node->SetActive(false);
    if (engine::Node* node = textContainer.Get()) node->SetActive(false);
    if (!_step) return;
    engine::Node* target = GuideUtils::GetObj(_step->Data());
    if (target == nullptr) Logger::Error("视图物体为空!");
    _target = target;
    if (target != nullptr && _step->IsHighlightObj) {
        if (GameTimer::TimeHandle* handle = GameTimer::Timer::Get()) {
            handle->StartByFrame(2).onEnd.Attach(this, &GuideHighlightAreaBlockView::OnLiftFrames);
            // Kept so that Disable can stop the timer if the overlay goes before the two frames
            // are over.
            _liftTimer = GameTimer::TimerRef(*handle);
        }
    } else if (target != nullptr) {
        if (engine::Node* frame = box.Get()) {
            const engine::Rect rect = target->Rect().WorldRect();
            frame->SetActive(true);
            // A 200 by 100 target gets a 240 by 140 frame: the padding is the total per axis, 20
            // on each side once centred.
            frame->Rect().SetSizeDelta({rect.width + kBoxPadding, rect.height + kBoxPadding});
            frame->Rect().SetWorldPosition(rect.center());
        }
    }
    // Called with a null target too, so the text still appears when the anchor is missing.
    SetTextBox(*_step, target);
}

void GuideHighlightAreaBlockView::SetTextBox(const HighlightAreaStep& step, engine::Node* target) {
    engine::Node* container = textContainer.Get();
    engine::Text* text = textText.Get();
    if (container == nullptr || text == nullptr) return;
    // A content id of 0 means no text; the box then stays hidden, as Display left it.
    const std::string shown = step.Data().content() != 0 ? LanguageMagr::Id2TextList(step.Data().content(), step.ContentArg) : "";
    if (shown.empty()) return;
    container->SetActive(true);
    text->SetText(shown);
    const float width = container->Rect().SizeDelta().x;
    // The width stays as it is and only the height follows the text, so SetText must come before
    // PreferredHeight. A preferred height of 120 gives a box 168 high.
    const engine::Vector2 boxSize{width, text->PreferredHeight() + kTextPadding};
    container->Rect().SetSizeDelta(boxSize);
    const engine::Rect canvas = GetNode().Rect().WorldRect();
    // Without a target the whole canvas stands in for it, which pushes the box to an edge. On a
    // canvas 1000 high starting at 0, a 168 high box with inTop and offset 0 aims at 500 + 584 =
    // 1084 and is clamped to 866.
    const engine::Rect targetRect = target != nullptr ? target->Rect().WorldRect() : canvas;
    const engine::Vector2 center =
        GuideUtils::TextBoxCenter(targetRect.center(), {targetRect.width, targetRect.height}, boxSize, step.TextBoxInTop,
                                  step.TextBoxOffset, {canvas.width, canvas.height});
    container->Rect().SetWorldPosition(center);
    if (engine::Animation* anim = textAnim.Get()) anim->Play();
}

void GuideHighlightAreaBlockView::OnLiftFrames(GameTimer::TimeHandle&, bool stopped) {
    // The callback also arrives for a stopped timer, and then nothing may be lifted.
    if (stopped || !_step) return;
    // Read again through the weak handle, since the target may have been destroyed during the two
    // frames.
    engine::Node* target = _target.Get();
    if (target == nullptr) return;
    const int order = Canvas() != nullptr ? Canvas()->sortingOrder : 0;
    _btnCanvas.Lift(*target, order + kHighlightOrderOffset);
}

void GuideHighlightAreaBlockView::EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _showedTime = GuideOverlay::Now();
    UIView::EnterAnimEnd(uiContent);
}

void GuideHighlightAreaBlockView::OnCloseClick() {
    // Until EnterAnimEnd has run, _showedTime is -1 and IdlePassed refuses the tap.
    if (!_step || !GuideOverlay::IdlePassed(_showedTime)) return;
    const Orvel::UIFramework::UIContentPtr content = UIContent;
    _btnCanvas.Drop();
    Orvel::UIFramework::UIManager::Pop(std::static_pointer_cast<GuideHighlightAreaUIContent>(content));
}

void GuideHighlightAreaBlockView::Disable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // The timer is stopped before the lift is dropped; a callback after Drop would raise the
    // target again with nothing left to lower it.
    const GameTimer::TimerRef lift = _liftTimer;
    _liftTimer = {};
    lift.Stop();
    _btnCanvas.Drop();
    _step = nullptr;
    UIView::Disable(uiContent);
}

void GuideHighlightAreaBlockView::ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    UIView::ExitAnimEnd(uiContent);
    // The step is taken from the content and not from _step, which Disable clears.
    if (const auto* content = dynamic_cast<const GuideHighlightAreaUIContent*>(uiContent.get())) {
        GuideOverlay::FinishStepIfDef(content->Step);
    }
}
