#include "scenes/HomeSceneCtrl.h"

#include <memory>
#include <optional>
#include <utility>

#include "config/LanguageMagr.h"
#include "core/archive/BattleArchiveManager.h"
#include "framework/scene/BattleSceneCtrlContext.h"
#include "framework/scene/HomeSceneCtrlContext.h"
#include "framework/scene/SceneMagr.h"
#include "framework/timer/Timer.h"
#include "framework/ui/UIManager.h"
#include "screens/dialog/CommonYesNoHasTitleUIContent.h"
#include "screens/home/HomeMainUIContent.h"

using Orvel::UIFramework::UIManager;

namespace {

// The resume question's texts.
constexpr int kResumeTitleText = 1000017;
constexpr int kResumeBodyText = 1000013;
constexpr int kResumeYesText = 1000014;
constexpr int kResumeNoText = 1000003;

}  // namespace

SceneCtrlType HomeSceneCtrlContext::ctrlType() const { return SceneCtrlType::Of<HomeSceneCtrl>(); }

void HomeSceneCtrl::Start() {
    UIManager::Push(std::make_shared<HomeMainUIContent>());
    if (BattleArchiveManager::HasArchive()) {
        if (GameTimer::TimeHandle* timer = GameTimer::Timer::Get()) {
            timer->onEnd.Attach(this, &HomeSceneCtrl::OnAskResumeTimer);
            timer->StartByFrame(2);
            _askTimer = GameTimer::TimerRef(*timer);
        }
    }
    if (SceneMagr* scenes = SceneMagr::Ins()) scenes->PreloadScene();
    SceneReady();
}

void HomeSceneCtrl::OnDisable() {
    // The scene is being replaced before the question was asked: do not ask over the next one.
    std::exchange(_askTimer, {}).Stop();
}

void HomeSceneCtrl::OnAskResumeTimer(GameTimer::TimeHandle& handle, bool) {
    // A timer stopped by OnDisable was forgotten first and does not ask.
    if (GameTimer::TimerRef(handle) != _askTimer) return;
    _askTimer = {};
    AskResume();
}

void HomeSceneCtrl::AskResume() {
    UIManager::Push(std::make_shared<CommonYesNoHasTitleUIContent>(
        LanguageMagr::Id2Text(kResumeTitleText), LanguageMagr::Id2Text(kResumeBodyText, BattleArchiveManager::GetLevel()),
        &HomeSceneCtrl::OnResumeAnswer, kResumeYesText, kResumeNoText, false));
}

void HomeSceneCtrl::OnResumeAnswer(bool yes) {
    if (!yes) return;
    std::optional<Core::Archive::Archive> archive = BattleArchiveManager::GetArchive();
    // An unreadable save was set aside by the archive manager: start a new battle instead.
    LoadScene(std::make_shared<BattleSceneCtrlContext>(
        archive ? std::make_shared<Core::Archive::Archive>(std::move(*archive)) : nullptr));
}
