/*
 * Carries a ToggleStep to its overlay: ToggleStep::Execute pushes it and GuideToggleBlockView
 * reads Step when it is displayed. The shared pointer keeps the step alive as long as the request
 * exists.
 */
#pragma once
// The request for the guide overlay of a ToggleStep (GuideToggleBlockView).

#include <memory>
#include <string_view>
#include <utility>

#include "framework/ui/AbsUIContent.h"
#include "guide/steps/ToggleStep.h"

class GuideToggleUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit GuideToggleUIContent(std::shared_ptr<ToggleStep> step) : Step(std::move(step)) {}
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "GuideToggleUIContent"; }

    const std::shared_ptr<ToggleStep> Step;
};
