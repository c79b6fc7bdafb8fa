/*
 * Binds each scene controller class to the name that scene templates use for it, so a class can be
 * renamed freely but its string must keep matching the templates.
 */
#include "scenes/SceneComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "scenes/BattleSceneCtrl.h"
#include "scenes/HomeSceneCtrl.h"
#include "scenes/OpeningComicSceneCtrl.h"
#include "scenes/SplashSceneCtrl.h"

void RegisterSceneComponents(engine::ComponentRegistry& registry) {
    registry.RegisterType<SplashSceneCtrl>("SplashSceneCtrl");
    registry.RegisterType<HomeSceneCtrl>("HomeSceneCtrl");
    registry.RegisterType<OpeningComicSceneCtrl>("OpeningComicSceneCtrl");
    registry.RegisterType<BattleSceneCtrl>("BattleSceneCtrl");
}
