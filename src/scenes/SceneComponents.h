#pragma once
// The template names of the scene controllers — "SplashSceneCtrl", "HomeSceneCtrl",
// "OpeningComicSceneCtrl", "BattleSceneCtrl" — so that scene templates can carry their controller
// on their root (the battle scene's must be there to preload the battle screen). Registered at
// start-up.

namespace engine {
class ComponentRegistry;
}

void RegisterSceneComponents(engine::ComponentRegistry& registry);
