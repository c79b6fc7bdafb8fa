/*
 * Takes the mask down first, then pushes a talk bubble that shares ownership of this step.
 */
#include "guide/steps/TalkStep.h"

#include "framework/ui/UIManager.h"
#include "guide/overlay/GuideTalkUIContent.h"

void TalkStep::Execute() {
    const auto self = std::static_pointer_cast<TalkStep>(shared_from_this());
    BaseStep::Execute();
    Orvel::UIFramework::UIManager::Push(std::make_shared<GuideTalkUIContent>(self));
}
