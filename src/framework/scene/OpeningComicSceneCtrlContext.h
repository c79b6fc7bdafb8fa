#pragma once
// The scene change to the OpeningComic scene, controlled by OpeningComicSceneCtrl; no loading overlay.

#include "framework/scene/BaseSceneCtrlContext.h"

class OpeningComicSceneCtrlContext final : public BaseSceneCtrlContext {
public:
    std::string sceneName() const override { return "OpeningComic Scene"; }
    SceneCtrlType ctrlType() const override;
};
