/*
 * Makes the two stock views buildable from templates by name, each reading its properties through
 * ReadProperties.
 */
#include "framework/ui/UiFrameworkComponents.h"

#include "framework/ui/AnimUIView.h"

namespace Orvel::UIFramework {

void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry) {
    RegisterView<UIView>(registry, "UIView");
    RegisterView<AnimUIView>(registry, "AnimUIView");
}

}  // namespace Orvel::UIFramework
