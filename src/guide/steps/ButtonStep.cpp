/*
 * Takes the mask down through the base Execute, then pushes the button overlay with this step.
 */
#include "guide/steps/ButtonStep.h"

#include "framework/ui/UIManager.h"
#include "guide/overlay/GuideButtonUIContent.h"

void ButtonStep::Execute() {
    const auto self = std::static_pointer_cast<ButtonStep>(shared_from_this());
    BaseStep::Execute();
    Orvel::UIFramework::UIManager::Push(std::make_shared<GuideButtonUIContent>(self));
}
