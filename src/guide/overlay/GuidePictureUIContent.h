#pragma once
// The request for the guide's picture overlay (GuidePictureBlockView) of a PictureDialog step.

#include <memory>
#include <string_view>
#include <utility>

#include "framework/ui/AbsUIContent.h"
#include "guide/steps/BaseStep.h"

class GuidePictureUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit GuidePictureUIContent(std::shared_ptr<BaseStep> step) : Step(std::move(step)) {}
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "GuidePictureUIContent"; }

    const std::shared_ptr<BaseStep> Step;
};
