/*
 * Makes the widget classes creatable from templates by binding each one's template name to its C++
 * type in the component registry. RegisterWidgetComponents passes nearly every type through
 * RegisterReading, which adds a callback handing the template's properties to the component;
 * ImageMixedText is bound by name alone.
 */
#include "widgets/WidgetComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "widgets/AlignAtBothEnd.h"
#include "widgets/AspectRatioFitter.h"
#include "widgets/AtlasImage.h"
#include "widgets/ClickableText.h"
#include "widgets/CustomRuleText.h"
#include "widgets/ImageMixedText.h"
#include "widgets/ImageTextCtrlMono.h"
#include "widgets/LongClickButton.h"
#include "widgets/LongClickToggle.h"
#include "widgets/ScaleWithRect.h"
#include "widgets/SetLocalizeTextByID.h"
#include "widgets/TextSpacing.h"

namespace {

template <class T>
void RegisterReading(engine::ComponentRegistry& registry, const char* name) {
    // The lambda captures nothing because T is fixed per instantiation. Any type passed here needs
    // a ReadProperties that accepts a PropertyReader, or the call does not compile.
    registry.RegisterType<T>(name, [](T& component, engine::PropertyReader& reader) { component.ReadProperties(reader); });
}

}  // namespace

void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    RegisterReading<LongClickButton>(registry, "LongClickButton");
    RegisterReading<LongClickToggle>(registry, "LongClickToggle");
    RegisterReading<ImageTextCtrlMono>(registry, "ImageTextCtrlMono");
    RegisterReading<ScaleWithRect>(registry, "ScaleWithRect");
    // The template name leaves out the namespaces, so templates say just "AtlasImage".
    RegisterReading<Modules::SheetAtlas::AtlasImage>(registry, "AtlasImage");
    RegisterReading<TextSpacing>(registry, "TextSpacing");
    RegisterReading<AlignAtBothEnd>(registry, "AlignAtBothEnd");
    RegisterReading<SetLocalizeTextByID>(registry, "SetLocalizeTextByID");
    RegisterReading<CustomRuleText>(registry, "CustomRuleText");
    RegisterReading<ClickableText>(registry, "ClickableText");
    // Takes the overload without a callback, so no property reader is supplied for this type.
    registry.RegisterType<ImageMixedText>("ImageMixedText");
    RegisterReading<AspectRatioFitter>(registry, "AspectRatioFitter");
}
