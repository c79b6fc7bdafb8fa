/*
 * Pushes the picture before the base Execute takes the mask down and possibly finishes the step.
 */
#include "guide/steps/PictureDialogStep.h"

#include "framework/ui/UIManager.h"
#include "guide/overlay/GuidePictureUIContent.h"

void PictureDialogStep::Execute() {
    const auto self = shared_from_this();
    Orvel::UIFramework::UIManager::Push(std::make_shared<GuidePictureUIContent>(self));
    BaseStep::Execute();
}
