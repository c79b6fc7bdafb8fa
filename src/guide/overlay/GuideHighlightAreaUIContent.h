/*
 * Wraps a shared HighlightAreaStep, fixed at construction, in a BlockView content, so the step
 * outlives the view's own reference to it.
 */
#pragma once
// The request for the guide overlay of a HighlightAreaStep (GuideHighlightAreaBlockView).

#include <memory>
#include <string_view>
#include <utility>

#include "framework/ui/AbsUIContent.h"
#include "guide/steps/HighlightAreaStep.h"

class GuideHighlightAreaUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit GuideHighlightAreaUIContent(std::shared_ptr<HighlightAreaStep> step) : Step(std::move(step)) {}
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "GuideHighlightAreaUIContent"; }

    // Read twice: on Display, and after the exit to finish the step.
    const std::shared_ptr<HighlightAreaStep> Step;
};
