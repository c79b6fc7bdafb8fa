#pragma once
// The template names of the game's widget components, registered at start-up after the engine's
// and the UI toolkit's: "LongClickButton", "LongClickToggle", "ImageTextCtrlMono",
// "ScaleWithRect", "AtlasImage", "TextSpacing", "AlignAtBothEnd".

namespace engine {
class ComponentRegistry;
}

void RegisterWidgetComponents(engine::ComponentRegistry& registry);
