/*
 * Runs a countdown beside the shared yes/no dialog. Display starts a timer whose ticks update the
 * number and whose natural end answers no through OnNo. timeOutHandle marks the countdown that
 * counts; Disable, OnDestroy and BeforeClose all end it through StopCountdown.
 */
#include "screens/dialog/CommonYesNoTimeOutDialogView.h"

#include <string>

#include "framework/timer/Timer.h"
#include "widgets/ImageTextCtrlMono.h"

void CommonYesNoTimeOutDialogView::Awake() {
    YesNoDialogView::Awake();
    timeOutText = ViewWidgets::FindComponent<ImageTextCtrlMono>(GetNode(), "Panel/TimeOut");
}

void CommonYesNoTimeOutDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    YesNoDialogView::Display(uiContent);
    const CommonYesNoTimeOutUIContent* shown = Shown();
    if (!shown) return;
    // Showing the view again must first end the previous countdown, or its end could answer for
    // the new content.
    StopCountdown();
    ShowNumber(shown->TimeOut);
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) return;
    handle->onSecond.Attach(this, &CommonYesNoTimeOutDialogView::OnCountdownSecond);
    handle->onEnd.Attach(this, &CommonYesNoTimeOutDialogView::OnCountdownEnd);
    handle->Start(static_cast<float>(shown->TimeOut));
    timeOutHandle = GameTimer::TimerRef(*handle);
}

void CommonYesNoTimeOutDialogView::Disable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // Closed from outside (a scene change closes every view): the countdown must not answer later.
    StopCountdown();
    YesNoDialogView::Disable(uiContent);
}

void CommonYesNoTimeOutDialogView::OnDestroy() {
    StopCountdown();
    YesNoDialogView::OnDestroy();
}

void CommonYesNoTimeOutDialogView::StopCountdown() {
    // The member is emptied before Stop, so an end event raised by stopping no longer matches it
    // and OnCountdownEnd returns early.
    std::exchange(timeOutHandle, {}).Stop();
}

void CommonYesNoTimeOutDialogView::OnCountdownSecond(GameTimer::TimeHandle&, int32_t seconds) { ShowNumber(seconds); }

void CommonYesNoTimeOutDialogView::OnCountdownEnd(GameTimer::TimeHandle& handle, bool stopped) {
    // Ignores the end of a countdown this view has let go of or replaced.
    if (GameTimer::TimerRef(handle) != timeOutHandle) return;
    timeOutHandle = {};
    if (!stopped) OnNo();
}

void CommonYesNoTimeOutDialogView::ShowNumber(int32_t seconds) {
    if (ImageTextCtrlMono* text = timeOutText.Get()) text->SetText(std::to_string(seconds));
}
