/*
 * Wraps a shared ButtonStep, fixed at construction, in a BlockView content and keeps the step
 * alive as long as the content lives.
 */
#pragma once
// The request for the guide overlay of a ButtonStep (GuideButtonBlockView).

#include <memory>
#include <string_view>
#include <utility>

#include "framework/ui/AbsUIContent.h"
#include "guide/steps/ButtonStep.h"

class GuideButtonUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit GuideButtonUIContent(std::shared_ptr<ButtonStep> step) : Step(std::move(step)) {}
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "GuideButtonUIContent"; }

    // When null, the view has nothing to guide and a tap closes it.
    const std::shared_ptr<ButtonStep> Step;
};
