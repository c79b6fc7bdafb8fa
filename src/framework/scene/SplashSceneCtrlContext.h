#pragma once
// The scene change to the Splash scene, controlled by SplashSceneCtrl; no loading overlay.

#include "framework/scene/BaseSceneCtrlContext.h"

class SplashSceneCtrlContext final : public BaseSceneCtrlContext {
public:
    std::string sceneName() const override { return "Splash Scene"; }
    SceneCtrlType ctrlType() const override;
};
