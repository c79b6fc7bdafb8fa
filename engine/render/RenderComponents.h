#pragma once
// The template names of the render module's components, registered by the application at
// start-up next to the engine's and the UI toolkit's:
//   "CameraShake" (no properties)

namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
