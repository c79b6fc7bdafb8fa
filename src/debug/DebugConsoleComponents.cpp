/*
 * Ties the type names used in templates to the component classes, adding a reader function for the
 * types that take values from the template.
 */
#include "debug/DebugConsoleComponents.h"

#include "debug/CommandMenu.h"
#include "debug/CommandMsa.h"
#include "debug/DebugButton.h"
#include "debug/DebugConsoleSetting.h"
#include "debug/DebugConsoleWindow.h"
#include "debug/DebugOutput.h"
#include "debug/DebugOutputTagCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/common/LogMirror.h"

void RegisterDebugConsoleComponents(engine::ComponentRegistry& registry) {
    using namespace Orvel;
    // The name string is what a template refers to, so changing one here means changing the
    // templates as well. A type registered without a reader needs one added here before it can
    // take a property.
    registry.RegisterType<DebugConsoleWindow>("DebugConsoleWindow");
    registry.RegisterType<DebugButton>("DebugButton");
    registry.RegisterType<DebugOutput>("DebugOutput", [](DebugOutput& pane, engine::PropertyReader& reader) { pane.ReadProperties(reader); });
    registry.RegisterType<DebugOutputTagCtrl>(
        "DebugOutputTagCtrl", [](DebugOutputTagCtrl& ctrl, engine::PropertyReader& reader) { ctrl.ReadProperties(reader); });
    registry.RegisterType<CommandMenu>("CommandMenu");
    // CommandMsa has no ReadProperties method, so its one field is read in place.
    registry.RegisterType<CommandMsa>("CommandMsa", [](CommandMsa& marker, engine::PropertyReader& reader) { reader.Read("index", marker.index); });
    registry.RegisterType<DebugConsoleSetting>(
        "DebugConsoleSetting", [](DebugConsoleSetting& panel, engine::PropertyReader& reader) { panel.ReadProperties(reader); });
    registry.RegisterType<LogMirror>("LogMirror");
}
