/*
 * Plays a view's enter and exit clips and waits out their length on a timer handle, not on the
 * animation player. Both directions share one path: finish the earlier clip, block input, play,
 * start the timer. The end steps then unblock input and call EnterAnimEnd or ExitAnimEnd.
 */
#include "framework/ui/AnimUIView.h"

#include <utility>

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

// The field is emptied before Stop, because Stop runs the end steps at once and a callback there
// may start a new clip; clearing afterwards would lose that clip's ref.
void AnimUIView::StopClipTimer() { std::exchange(_waitForSeconds, {}).Stop(); }

void AnimUIView::StartClipTimer(float length, const UIContentPtr& uiContent, bool enter) {
    ++_clipSerial;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) {
        // No timer to wait with: the clip's end steps run at once.
        if (enter) OnEnterClipEnd(uiContent);
        else OnExitClipEnd(uiContent);
        return;
    }
    // The handle lives in the pool and can outlast this view, so the callback checks a weak
    // reference before touching it.
    const engine::Weak<AnimUIView> self(this);
    handle->onEnd.Attach(this, [self, uiContent, enter](GameTimer::TimeHandle&, bool) {
        AnimUIView* view = self.Get();
        if (!view) return;
        if (enter) view->OnEnterClipEnd(uiContent);
        else view->OnExitClipEnd(uiContent);
    });
    handle->Start(length);
    _waitForSeconds = GameTimer::TimerRef(*handle);
}

void AnimUIView::PlayEnterAnim(const UIContentPtr& uiContent) {
    // Must come first: the end steps of an interrupted exit clip unblock input and may deactivate
    // the node, which the next two lines then reverse.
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

void AnimUIView::OnEnterClipEnd(const UIContentPtr& uiContent) {
    SetInputBlocked(false);
    EnterAnimEnd(uiContent);
}

void AnimUIView::OnExitClipEnd(const UIContentPtr& uiContent) {
    SetInputBlocked(false);
    // If the serial is 5 here and a callback reopens the view, StartClipTimer makes it 6 and the
    // node is left active.
    const int serial = _clipSerial;
    ExitAnimEnd(uiContent);
    // An exit callback may have opened the view again; then it stays active.
    if (_clipSerial == serial) GetNode().SetActive(false);
}

}  // namespace Orvel::UIFramework
