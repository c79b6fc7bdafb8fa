/*
 * Binds template names to component types in the registry. Most types go through one helper that
 * also hands over their property reader, so adding a component takes its include and one line
 * here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// T needs an accessible ReadProperties(PropertyReader&). It is called on the concrete type, so it
// need not be virtual; ToggleGroup's, for one, overrides nothing.
template <class T>
void RegisterReading(ComponentRegistry& registry, const char* name) {
    registry.RegisterType<T>(name, [](T& component, PropertyReader& reader) { component.ReadProperties(reader); });
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    // Templates refer to these strings, so renaming a class must leave its string alone or
    // existing templates stop matching.
    RegisterReading<Image>(registry, "Image");
    RegisterReading<Text>(registry, "Text");
    RegisterReading<Button>(registry, "Button");
    RegisterReading<Toggle>(registry, "Toggle");
    RegisterReading<ToggleGroup>(registry, "ToggleGroup");
    RegisterReading<Slider>(registry, "Slider");
    RegisterReading<InputField>(registry, "InputField");
    RegisterReading<ScrollRect>(registry, "ScrollRect");
    // Registered without a reader, so no template properties are passed to it from here.
    registry.RegisterType<RectMask>("RectMask");
    RegisterReading<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    RegisterReading<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
    RegisterReading<GridLayoutGroup>(registry, "GridLayoutGroup");
    RegisterReading<ContentSizeFitter>(registry, "ContentSizeFitter");
    RegisterReading<LayoutElement>(registry, "LayoutElement");
}

}  // namespace engine
