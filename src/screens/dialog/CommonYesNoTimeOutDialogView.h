#pragma once
// CommonYesNoTimeOutDialogView: the yes/no dialog with a countdown (CommonYesNoTimeOutUIContent).
// It shows TimeOut, …, 2, 1 at one-second steps of game time and answers no when the count runs
// out. Answering, or the dialog being closed by anyone, stops the countdown first (a stopped
// countdown does not answer). Template "View/DialogView/CommonYesNoTimeOutDialogView"; it has no
// layout root, only the widgets of YesNoDialogView.h below "Panel" and "Panel/TimeOut"
// (an ImageTextCtrlMono, timeOutText).

#include "screens/dialog/CommonYesNoTimeOutUIContent.h"
#include "screens/dialog/YesNoDialogView.h"

#include "framework/timer/TimerRef.h"

class ImageTextCtrlMono;
namespace GameTimer {
class TimeHandle;
}

class CommonYesNoTimeOutDialogView final : public YesNoDialogView<CommonYesNoTimeOutUIContent> {
public:
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void Disable(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    engine::Weak<ImageTextCtrlMono> timeOutText;
    // The running countdown (reads as ended when none runs).
    GameTimer::TimerRef timeOutHandle;

protected:
    void Awake() override;
    void OnDestroy() override;
    void RebuildLayouts() override { RebuildYesButton(); }
    void BeforeClose() override { StopCountdown(); }

private:
    void StopCountdown();
    void OnCountdownSecond(GameTimer::TimeHandle& handle, int32_t seconds);
    void OnCountdownEnd(GameTimer::TimeHandle& handle, bool stopped);
    void ShowNumber(int32_t seconds);
};
