/*
 * Decodes the step's integer arguments once, in the constructor, into public fields that travel
 * with the step to its overlay. Execute takes the mask down and pushes that overlay.
 */
#include "guide/steps/HighlightAreaStep.h"

#include "config/ConfGameConstDataCache.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "guide/overlay/GuideHighlightAreaUIContent.h"

namespace {
constexpr int kArgVideoRewardRefreshCount = 1;
constexpr std::size_t kFirstContentArg = 3;
}  // namespace

HighlightAreaStep::HighlightAreaStep(const std::shared_ptr<GuideFlow>& flow, const ConfigData::Conf_Guide_Guide_Struct& data)
    : BaseStep(flow, data) {
    const std::vector<int>& args = data.argList();
    // With fewer than three arguments the fields keep their defaults: box on top, no offset,
    // target framed.
    if (args.size() < kFirstContentArg) {
        Logger::Error("参数数量错误,引导ID: " + std::to_string(data.id()));
        return;
    }
    TextBoxInTop = args[0] == 0;
    TextBoxOffset = static_cast<float>(args[1]);
    IsHighlightObj = args[2] == 1;
    // Arguments 0, 20, 1, 1, 7 give a box on top, offset 20, a lifted target and two texts: the
    // refresh count and "[ArgError: 7]".
    for (std::size_t i = kFirstContentArg; i < args.size(); ++i) ContentArg.push_back(GetArgString(args[i]));
}

std::string HighlightAreaStep::GetArgString(int argId) {
    if (argId == kArgVideoRewardRefreshCount) {
        return std::to_string(ConfGameConstDataCache::ValueInt(ConfigData::Conf_GameConst_Enum::VideoRewardRefreshCount));
    }
    return "[ArgError: " + std::to_string(argId) + "]";
}

void HighlightAreaStep::Execute() {
    const auto self = std::static_pointer_cast<HighlightAreaStep>(shared_from_this());
    BaseStep::Execute();
    Orvel::UIFramework::UIManager::Push(std::make_shared<GuideHighlightAreaUIContent>(self));
}
