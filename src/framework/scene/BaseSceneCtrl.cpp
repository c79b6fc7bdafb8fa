/*
 * Forwards controller requests to the scene manager; when SceneMagr::Ins() returns null both calls
 * do nothing and LoadScene's context is dropped.
 */
#include "framework/scene/BaseSceneCtrl.h"

#include "framework/scene/SceneMagr.h"

SceneCtrlType BaseSceneCtrlContext::ctrlType() const { return {"BaseSceneCtrl", nullptr, nullptr}; }

void BaseSceneCtrl::SceneReady() {
    if (SceneMagr* scenes = SceneMagr::Ins()) scenes->SceneReady();
}

void BaseSceneCtrl::LoadScene(std::shared_ptr<BaseSceneCtrlContext> context) {
    if (SceneMagr* scenes = SceneMagr::Ins()) scenes->LoadScene(std::move(context));
}
