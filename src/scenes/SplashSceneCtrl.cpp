/*
 * Chains the start-up steps through callbacks: splash animation, then advertisement, then home
 * scene. Neither callback captures this controller.
 */
#include "scenes/SplashSceneCtrl.h"

#include <memory>

#include "framework/scene/HomeSceneCtrlContext.h"
#include "framework/scene/SplashSceneCtrlContext.h"
#include "framework/ui/UIManager.h"
#include "screens/loading/SplashLoadingUIContent.h"
#include "services/ad/ADManager.h"

SceneCtrlType SplashSceneCtrlContext::ctrlType() const { return SceneCtrlType::Of<SplashSceneCtrl>(); }

void SplashSceneCtrl::Start() {
    auto splash = std::make_shared<SplashLoadingUIContent>();
    // Attached before the push, so that the end of the animation cannot be missed.
    splash->AddEnterAnimEndCallback([](Orvel::UIFramework::AbsUIContent&) {
        ADManager::Ins().TryShowSplash([] { LoadScene(std::make_shared<HomeSceneCtrlContext>()); });
    });
    Orvel::UIFramework::UIManager::Push(splash);
    SceneReady();
}
