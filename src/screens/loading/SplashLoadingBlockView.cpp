/*
 * Shows the splash view and reports the end of its entry after the clip's length, measured by a
 * timer and not by the animation itself.
 */
#include "screens/loading/SplashLoadingBlockView.h"

#include "engine/anim/Animation.h"
#include "engine/core/Weak.h"
#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"

void SplashLoadingBlockView::Awake() {
    anim = GetComponent<engine::Animation>();
    if (!anim) Logger::Error("SplashLoadingBlockView缺少Animation组件: " + GetNode().Path());
}

void SplashLoadingBlockView::ReadProperties(engine::PropertyReader& reader) { reader.Read("enterName", enterName); }

void SplashLoadingBlockView::PlayEnterAnim(const Orvel::UIFramework::UIContentPtr& uiContent) {
    GetNode().SetActive(true);
    const float length = anim ? anim->GetClipLength(enterName) : 0;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    // With no timer available the entry ends at once, so the callbacks waiting on it still run.
    if (!handle) {
        EnterAnimEnd(uiContent);
        return;
    }
    // The timer may outlast the view; the weak reference turns a late end into a no-op.
    engine::Weak<SplashLoadingBlockView> self(this);
    handle->onEnd.Attach([self, uiContent](GameTimer::TimeHandle&, bool) {
        if (SplashLoadingBlockView* view = self.Get()) view->EnterAnimEnd(uiContent);
    });
    handle->Start(length);
}
