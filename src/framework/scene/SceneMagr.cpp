/*
 * Runs one scene change at a time. LoadScene records the context and asks ScenePrefabMag for the
 * scene; OnSceneShown follows either directly or through a one-time SceneObjLoadedEve listener,
 * and attaches the controller to the new root. Separately, a root built in the background gets a
 * PreLoad call if it already carries a controller.
 */
#include "framework/scene/SceneMagr.h"

#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/ui/UIManager.h"

using Orvel::Event::EventManager;
using Orvel::UIFramework::UIManager;

void SceneMagr::Awake() {
    MonoSingleton<SceneMagr>::Awake();
    EventManager::AddListener<SceneObjPreLoadEve>(this, &SceneMagr::OnSceneObjPreLoad);
}

void SceneMagr::OnDestroy() {
    EventManager::RemoveListener<SceneObjPreLoadEve>(this, &SceneMagr::OnSceneObjPreLoad);
    if (_waitingLoaded) EventManager::RemoveListener<SceneObjLoadedEve>(this, &SceneMagr::OnSceneObjLoaded);
    MonoSingleton<SceneMagr>::OnDestroy();
}

void SceneMagr::LoadScene(std::shared_ptr<BaseSceneCtrlContext> context) {
    if (loading || !context) return;
    ScenePrefabMag* prefabs = ScenePrefabMag::Ins();
    if (!prefabs) return;
    if (!SceneInfo::InGraph(context->sceneName())) {
        // A scene the graph does not know cannot be shown; the current scene stays.
        Logger::Error("Map中不存在此场景信息: " + context->sceneName());
        return;
    }
    // The context is stored before the request, because OnSceneShown reads it and may run within
    // this same call.
    curSceneContext = std::move(context);
    loading = true;
    curLoadingView.Reset();
    if (Orvel::UIFramework::UIContentPtr loadingContent = curSceneContext->LoadingUIContext())
        curLoadingView = UIManager::Push(loadingContent);
    // False means the loaded event was already dispatched, before this class listened for it, so
    // the follow-up is called by hand.
    if (!prefabs->LoadScene(curSceneContext->sceneName())) {
        OnSceneShown();
        return;
    }
    _waitingLoaded = true;
    EventManager::AddListener<SceneObjLoadedEve>(this, &SceneMagr::OnSceneObjLoaded);
}

void SceneMagr::PreloadScene() {
    if (ScenePrefabMag* prefabs = ScenePrefabMag::Ins()) prefabs->PreLoadScene();
}

void SceneMagr::OnSceneObjLoaded() {
    EventManager::RemoveListener<SceneObjLoadedEve>(this, &SceneMagr::OnSceneObjLoaded);
    _waitingLoaded = false;
    OnSceneShown();
}

void SceneMagr::OnSceneShown() {
    UIManager::PopAll({});
    if (BaseSceneCtrl* old = curSceneCtrl.Get()) old->UnloadScene();
    curSceneCtrl.Reset();
    engine::Node* root = ScenePrefabMag::Ins()->CurrentRoot();
    const SceneCtrlType type = curSceneContext->ctrlType();
    // A controller already on the root is reused; adding one is the fallback.
    BaseSceneCtrl* ctrl = root && type.find ? type.find(*root) : nullptr;
    if (!ctrl && root && type.add) ctrl = type.add(*root);
    if (!ctrl) {
        Logger::Error("场景控制未找到 - " + type.name);
        return;
    }
    // Both are set right after attaching, since the controller works with them in its first frame.
    ctrl->LoadingView = curLoadingView;
    ctrl->Context = curSceneContext;
    curSceneCtrl = ctrl;
}

void SceneMagr::OnSceneObjPreLoad(const SceneObjPreLoadEve* eve) {
    if (!eve || !eve->Obj()) return;
    if (BaseSceneCtrl* ctrl = eve->Obj()->GetComponent<BaseSceneCtrl>()) ctrl->PreLoad();
}
