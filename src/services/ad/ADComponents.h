#pragma once
// The template names of the advertisement components: "ADVideoButtonEnabler" (a guarded video
// button) and "SimulatedAdOverlay" (the simulated provider's overlays). Registered at start-up.

namespace engine {
class ComponentRegistry;
}

void RegisterADComponents(engine::ComponentRegistry& registry);
