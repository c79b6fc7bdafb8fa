/*
 * Links the template's component name to the overlay class, so its duration and countdownFormat
 * are read through ReadProperties.
 */
#include "services/ad/ADComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/ad/SimulatedAdOverlay.h"

void RegisterADComponents(engine::ComponentRegistry& registry) {
    registry.RegisterType<SimulatedAdOverlay>(
        "SimulatedAdOverlay", [](SimulatedAdOverlay& overlay, engine::PropertyReader& reader) { overlay.ReadProperties(reader); });
}
