#pragma once
// SceneMagr: drives the change from one scene to the next. An engine-object singleton on the
// start-up managers' node. LoadScene(context) shows the context's loading overlay (if any), asks
// ScenePrefabMag for the scene and, once it is shown, closes every open view, tells the old
// controller it is being replaced, and attaches the context's controller to the new scene's root
// with the context and the loading view. The controller clears `loading` in its first frame;
// until then further LoadScene calls are ignored.
//
//     SceneMagr::Ins()->LoadScene(std::make_shared<BattleSceneCtrlContext>());   // a new battle

#include <memory>

#include "engine/core/Weak.h"
#include "framework/common/MonoSingleton.h"
#include "framework/scene/BaseSceneCtrl.h"
#include "framework/scene/BaseSceneCtrlContext.h"
#include "framework/ui/UIView.h"

class SceneObjPreLoadEve;

class SceneMagr : public MonoSingleton<SceneMagr> {
public:
    // Starts a change to the context's scene; ignored while a change is in progress.
    void LoadScene(std::shared_ptr<BaseSceneCtrlContext> context);
    // Ends the change: loading = false (controllers call it in their first frame).
    void SceneReady() { loading = false; }
    // Loads the next likely scene in the background (ScenePrefabMag::PreLoadScene).
    void PreloadScene();

    // A scene change is in progress.
    bool loading = false;
    std::shared_ptr<BaseSceneCtrlContext> curSceneContext;
    engine::Weak<BaseSceneCtrl> curSceneCtrl;
    engine::Weak<Orvel::UIFramework::UIView> curLoadingView;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The requested scene is shown: attach its controller.
    void OnSceneShown();
    void OnSceneObjLoaded();
    void OnSceneObjPreLoad(const SceneObjPreLoadEve* eve);

    bool _waitingLoaded = false;
};
