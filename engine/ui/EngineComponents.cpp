// The engine's own template component types (declared in engine/scene/ComponentRegistry.h).

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Ties each type name used in templates to its component class and to the function that reads its
// properties. CanvasScaler is registered without a reader because it has no properties. A name
// must match the templates' spelling exactly.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.RegisterType<Graphic>("Graphic", [](Graphic& graphic, PropertyReader& reader) { graphic.ReadProperties(reader); });
    registry.RegisterType<CanvasGroup>("CanvasGroup", [](CanvasGroup& group, PropertyReader& reader) { group.ReadProperties(reader); });
    registry.RegisterType<Canvas>("Canvas", [](Canvas& canvas, PropertyReader& reader) { canvas.ReadProperties(reader); });
    registry.RegisterType<CanvasScaler>("CanvasScaler");
}

}  // namespace engine
