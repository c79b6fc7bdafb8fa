/*
 * Gives the component registry a string name for each scene controller class. The strings stand
 * apart from the C++ names, so renaming a class leaves its registered name unchanged.
 */
#include "framework/scene/SceneComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/scene/BattleSceneCtrl.h"
#include "framework/scene/HomeSceneCtrl.h"
#include "framework/scene/OpeningComicSceneCtrl.h"
#include "framework/scene/SplashSceneCtrl.h"

void RegisterSceneComponents(engine::ComponentRegistry& registry) {
    registry.RegisterType<SplashSceneCtrl>("SplashSceneCtrl");
    registry.RegisterType<HomeSceneCtrl>("HomeSceneCtrl");
    registry.RegisterType<OpeningComicSceneCtrl>("OpeningComicSceneCtrl");
    registry.RegisterType<BattleSceneCtrl>("BattleSceneCtrl");
}
