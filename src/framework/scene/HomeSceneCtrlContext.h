#pragma once
// The scene change to the Home scene, controlled by HomeSceneCtrl; no loading overlay.

#include "framework/scene/BaseSceneCtrlContext.h"

class HomeSceneCtrlContext final : public BaseSceneCtrlContext {
public:
    std::string sceneName() const override { return "Home Scene"; }
    SceneCtrlType ctrlType() const override;
};
