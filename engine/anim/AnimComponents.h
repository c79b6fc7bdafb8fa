#pragma once
// Template support for the clip players: registers "Animation" and "Animator" with a
// ComponentRegistry, so view, scene and prefab templates can carry them.
//
//   {"type": "Animation", "clips": ["Anim/Dialog/Display", "Anim/Dialog/Disable"],
//    "defaultClip": "Display", "playAutomatically": false, "unscaledTime": false}
//   {"type": "Animator", "controller": "Anim/Monster01/Controller", "unscaledTime": false}
//
// Every property is optional. A clip or controller asset that fails to load fails the template,
// with the asset's own error message.

namespace engine {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
