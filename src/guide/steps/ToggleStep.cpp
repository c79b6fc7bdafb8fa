/*
 * Takes the mask down through the base Execute, then pushes the toggle overlay with this step.
 */
#include "guide/steps/ToggleStep.h"

#include "framework/ui/UIManager.h"
#include "guide/overlay/GuideToggleUIContent.h"

void ToggleStep::Execute() {
    const auto self = std::static_pointer_cast<ToggleStep>(shared_from_this());
    BaseStep::Execute();
    Orvel::UIFramework::UIManager::Push(std::make_shared<GuideToggleUIContent>(self));
}
