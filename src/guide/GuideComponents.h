#pragma once
// Registers the guide overlays' view types ("GuideButtonBlockView", …) for their templates.

namespace engine {
class ComponentRegistry;
}

void RegisterGuideComponents(engine::ComponentRegistry& registry);
