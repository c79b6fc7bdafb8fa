#pragma once
// HighlightAreaStep: frames an anchor (or lifts it above the overlay) and shows the step's text in
// a box beside it (GuideHighlightAreaUIContent); a tap on the overlay closes it. Arguments:
// [0] 0 = text box above the target, else below; [1] extra distance of the box; [2] 1 = lift the
// target instead of framing it; [3…] text arguments (1 = the video reward's refresh count).

#include <string>
#include <vector>

#include "guide/steps/BaseStep.h"

class HighlightAreaStep final : public BaseStep {
public:
    HighlightAreaStep(const std::shared_ptr<GuideFlow>& flow, const ConfigData::Conf_Guide_Guide_Struct& data);
    void Execute() override;

    bool TextBoxInTop = true;
    float TextBoxOffset = 0;
    bool IsHighlightObj = false;
    std::vector<std::string> ContentArg;

    // The text of a text argument id: 1 = VideoRewardRefreshCount, others "[ArgError: id]".
    static std::string GetArgString(int argId);
};
