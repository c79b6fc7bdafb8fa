#include "framework/ui/AnimUIView.h"

#include "engine/anim/Animation.h"
#include "engine/core/Weak.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/timer/Timer.h"

namespace Orvel::UIFramework {

void AnimUIView::Awake() {
    _animation = GetComponent<engine::Animation>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void AnimUIView::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("displayAnimName", displayAnimName);
    reader.Read("disableAnimName", disableAnimName);
}

void AnimUIView::SetInputBlocked(bool blocked) {
    if (canvasGroup) canvasGroup->interactable = !blocked;
}

float AnimUIView::PlayClip(const std::string& clipName) {
    if (!_animation) return 0;
    _animation->Play(clipName);
    return _animation->GetClipLength(clipName);
}

void AnimUIView::StopClipTimer() {
    GameTimer::TimeHandle* handle = _waitForSeconds;
    if (!handle) return;
    _waitForSeconds = nullptr;
    handle->Stop();
}

void AnimUIView::StartClipTimer(float length, const UIContentPtr& uiContent, bool enter) {
    ++_clipSerial;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) {
        // No timer to wait with: the clip's end steps run at once.
        if (enter) OnEnterClipEnd(nullptr, uiContent);
        else OnExitClipEnd(nullptr, uiContent);
        return;
    }
    const engine::Weak<AnimUIView> self(this);
    handle->onEnd.Attach(this, [self, uiContent, enter](GameTimer::TimeHandle& ended, bool) {
        AnimUIView* view = self.Get();
        if (!view) return;
        if (enter) view->OnEnterClipEnd(&ended, uiContent);
        else view->OnExitClipEnd(&ended, uiContent);
    });
    _waitForSeconds = handle;
    handle->Start(length);
}

void AnimUIView::PlayEnterAnim(const UIContentPtr& uiContent) {
    StopClipTimer();
    SetInputBlocked(true);
    GetNode().SetActive(true);
    StartClipTimer(PlayClip(displayAnimName), uiContent, true);
}

void AnimUIView::PlayExitAnim(const UIContentPtr& uiContent) {
    StopClipTimer();
    if (!GetNode().ActiveInHierarchy()) {
        ExitAnimEnd(uiContent);
        return;
    }
    SetInputBlocked(true);
    StartClipTimer(PlayClip(disableAnimName), uiContent, false);
}

void AnimUIView::OnEnterClipEnd(GameTimer::TimeHandle* handle, const UIContentPtr& uiContent) {
    SetInputBlocked(false);
    if (_waitForSeconds == handle) _waitForSeconds = nullptr;
    EnterAnimEnd(uiContent);
}

void AnimUIView::OnExitClipEnd(GameTimer::TimeHandle* handle, const UIContentPtr& uiContent) {
    SetInputBlocked(false);
    if (_waitForSeconds == handle) _waitForSeconds = nullptr;
    const int serial = _clipSerial;
    ExitAnimEnd(uiContent);
    // An exit callback may have opened the view again; then it stays active.
    if (_clipSerial == serial) GetNode().SetActive(false);
}

}  // namespace Orvel::UIFramework
