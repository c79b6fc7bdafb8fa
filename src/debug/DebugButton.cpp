/*
 * Turns pointer events on the button into either a drag or a tap that shows or hides the window,
 * and runs an endless scale tween for new messages. A press clears the moved flag, a drag sets it
 * and the click reads it, so the three handlers rely on being called in that order.
 */
#include "debug/DebugButton.h"

#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace Orvel {
namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

engine::Node* DebugButton::Window() const {
    engine::Node* parent = GetNode().Parent();
    return parent ? parent->Find(kWindowName) : nullptr;
}

void DebugButton::Toggle() {
    StopPulse();
    if (engine::Node* window = Window()) window->SetActive(!window->ActiveSelf());
}

void DebugButton::SignalNewMessage() {
    // Without a tween engine the button stays still (see DebugOutputTagCtrl::StartBlink).
    if (_pulse.IsActive() || !GetNode().ActiveInHierarchy() || !engine::TweenManager::Current()) return;
    engine::Node* window = Window();
    if (window && window->ActiveSelf()) return;
    _pulse = engine::DOScale(GetNode(), kPulseScale, kPulseSeconds)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetUpdate(true);
}

void DebugButton::StopPulse() {
    _pulse.Kill();
    _pulse = {};
    // The pulse may be cut off halfway, for example at scale 1.15 after 0.25 s, so the scale is
    // put back by hand.
    GetNode().Rect().SetLocalScale({1, 1, 1});
}

void DebugButton::OnPointerDown(engine::PointerEventData& eventData) {
    _moved = false;
    _offset = GetNode().Rect().WorldPosition() - eventData.position;
}

void DebugButton::OnDrag(engine::PointerEventData& eventData) {
    _moved = true;
    GetNode().Rect().SetWorldPosition(eventData.position + _offset);
}

void DebugButton::OnPointerClick(engine::PointerEventData&) {
    if (_moved) return;
    Toggle();
}

void DebugButton::OnDestroy() { _pulse.Kill(); }

}  // namespace Orvel
