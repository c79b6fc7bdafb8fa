#pragma once
// The template names of the UI toolkit's components. The application calls this once at start-up
// (after RegisterEngineComponents); every type named here can then appear in a template's
// "components", with the properties its header lists:
//   "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "InputField", "ScrollRect",
//   "RectMask", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
//   "ContentSizeFitter", "LayoutElement"

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
