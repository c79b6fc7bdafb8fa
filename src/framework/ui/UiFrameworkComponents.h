#pragma once
// Template component types of the UI framework. View templates name their view component by type
// in the root's "components"; the loader builds it through the component registry, so every view
// class must be registered before its first Push. Registration is explicit, at start-up:
//
//     engine::RegisterEngineComponents(registry);
//     Orvel::UIFramework::RegisterUiFrameworkComponents(registry);
//     Orvel::UIFramework::RegisterView<SettingDialogView>(registry, "SettingDialogView");
//
// The view's properties from the template ({"type": "SettingDialogView", ...}) are read by its
// ReadProperties; a property it does not read fails the template.

#include <string>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UIView.h"

namespace Orvel::UIFramework {

// Registers a view class V under `typeName` (its class name, as the templates write it).
template <class V>
void RegisterView(engine::ComponentRegistry& registry, std::string typeName) {
    registry.RegisterType<V>(std::move(typeName), [](V& view, engine::PropertyReader& reader) { view.ReadProperties(reader); });
}

// Registers "UIView" (a view with the base behaviour: shows and hides at once) and "AnimUIView"
// (a view that plays the "Display" / "Disable" clips of its Animation player).
void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace Orvel::UIFramework
