/*
 * Ties the five guide overlay views to the type names their templates use. RegisterView also
 * passes each template's properties to the view's ReadProperties. This must run before the first
 * push of an overlay, because the loader builds views through the registry.
 */
#include "guide/GuideComponents.h"

#include "framework/ui/UiFrameworkComponents.h"
#include "guide/overlay/GuideButtonBlockView.h"
#include "guide/overlay/GuideHighlightAreaBlockView.h"
#include "guide/overlay/GuidePictureBlockView.h"
#include "guide/overlay/GuideTalkBlockView.h"
#include "guide/overlay/GuideToggleBlockView.h"

using Orvel::UIFramework::RegisterView;

void RegisterGuideComponents(engine::ComponentRegistry& registry) {
    RegisterView<GuideButtonBlockView>(registry, "GuideButtonBlockView");
    RegisterView<GuideToggleBlockView>(registry, "GuideToggleBlockView");
    RegisterView<GuideHighlightAreaBlockView>(registry, "GuideHighlightAreaBlockView");
    RegisterView<GuidePictureBlockView>(registry, "GuidePictureBlockView");
    RegisterView<GuideTalkBlockView>(registry, "GuideTalkBlockView");
}
