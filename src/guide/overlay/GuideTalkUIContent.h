#pragma once
// The request for the guide's talk bubble (GuideTalkBlockView): from a TalkStep (its text id
// m_content) or from a plain text that belongs to no step (the bubble a guide-disabled button
// shows).

#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/AbsUIContent.h"
#include "guide/steps/BaseStep.h"

class TalkStep;

class GuideTalkUIContent final : public Orvel::UIFramework::AbsUIContent {
public:
    explicit GuideTalkUIContent(const std::shared_ptr<TalkStep>& step);
    explicit GuideTalkUIContent(std::string content);
    Orvel::UIFramework::UIContentType ContentType() const override { return Orvel::UIFramework::UIContentType::BlockView; }
    std::string_view ClassName() const override { return "GuideTalkUIContent"; }

    // Null for a bubble of no step.
    const std::shared_ptr<BaseStep> Step;
    const std::string Content;
};
