#pragma once
// The template name of the advertisement component "SimulatedAdOverlay" (the simulated
// provider's overlays). Registered at start-up.

namespace engine {
class ComponentRegistry;
}

void RegisterADComponents(engine::ComponentRegistry& registry);
