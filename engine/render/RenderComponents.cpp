/*
 * Ties the CameraShake class to the name that templates use for it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/CameraShake.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) { registry.RegisterType<CameraShake>("CameraShake"); }

}  // namespace engine
