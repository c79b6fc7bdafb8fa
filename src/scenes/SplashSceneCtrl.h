#pragma once
// SplashSceneCtrl: the controller of the splash scene, the first scene after start-up. Its first
// frame shows the splash overlay; when the overlay's entry animation has ended it asks ADManager
// for the splash advertisement and, once that flow has finished (advertisement shown, failed or
// timed out), loads the home scene.

#include "framework/scene/BaseSceneCtrl.h"

class SplashSceneCtrl final : public BaseSceneCtrl {
protected:
    void Start() override;
};
