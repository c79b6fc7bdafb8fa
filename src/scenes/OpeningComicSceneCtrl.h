#pragma once
// OpeningComicSceneCtrl: the controller of the opening comic scene, shown before the first
// battle. Its first frame shows the comic; when the comic closes it loads the battle scene for a
// new battle.

#include "framework/scene/BaseSceneCtrl.h"

class OpeningComicSceneCtrl final : public BaseSceneCtrl {
protected:
    void Start() override;
};
