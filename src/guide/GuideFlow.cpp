#include "guide/GuideFlow.h"

#include <climits>
#include <string>

#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/TablestoreSingle.h"
#include "core/archive/PPW.h"
#include "framework/common/Logger.h"
#include "guide/GuideMagr.h"
#include "guide/steps/BaseStep.h"
#include "guide/steps/GuideStepFactory.h"

namespace {

using ConfigData::Conf_Guide_Guide;
using ConfigData::Conf_Guide_GuideType_Enum;

// Whether `stepId` lies on the flow's chain: from its first step along consecutive ids up to
// its GuideFlowFinish step.
bool IsStepOfFlow(GuideFlowType flowType, int stepId) {
    const Conf_Guide_Guide* steps = ConfigData::TablestoreSingle<Conf_Guide_Guide>::ins();
    if (steps == nullptr) return false;
    for (int id = static_cast<int>(flowType);; ++id) {
        const auto* row = steps->Item(id);
        if (row == nullptr) return false;
        if (id == stepId) return true;
        if (row->guideType() == Conf_Guide_GuideType_Enum::GuideFlowFinish) return false;
    }
}

// The stored value as the player's store holds it, for the error message.
std::string StoredText(const std::string& key) {
    const std::string text = PPW::GetString(key, "\x01");
    if (text != "\x01") return "\"" + text + "\"";
    return std::to_string(PPW::GetFloat(key, 0));
}

}  // namespace

GuideFlow::~GuideFlow() = default;

int GuideFlow::StartStepId(GuideFlowType flowType) {
    const int first = static_cast<int>(flowType);
    const std::string key = GuideMagr::CurrentStepKey(flowType);
    if (!PPW::HasKey(key)) return first;
    // A value of another type reads as the default, whichever default is asked for.
    const int low = PPW::GetInt(key, INT_MIN);
    const int high = PPW::GetInt(key, INT_MAX);
    if (low != high) {
        Logger::ErrorFormat("引导进度数据损坏: {0} = {1}, 从流程第一步开始", key, StoredText(key));
        return first;
    }
    if (!IsStepOfFlow(flowType, low)) {
        Logger::ErrorFormat("引导进度数据损坏: {0} = {1}, 从流程第一步开始", key, low);
        return first;
    }
    return low;
}

void GuideFlow::Init() { InitStep(StartStepId(_flowType)); }

void GuideFlow::InitStep(int stepID) {
    std::shared_ptr<BaseStep> step = GuideStepFactory::GetStep(shared_from_this(), stepID);
    if (!step) {
        Logger::Error("引导步骤为空,需要检查!,stepID: " + std::to_string(stepID));
        return;
    }
    _step = std::move(step);
    EnterStep();
}

void GuideFlow::EnterStep() {
    // The step may finish inside Enter and be replaced by the next one.
    const std::shared_ptr<BaseStep> step = _step;
    if (step) step->Enter();
}

void GuideFlow::StepFinish() {
    const std::shared_ptr<GuideFlow> self = shared_from_this();
    const std::shared_ptr<BaseStep> step = _step;
    if (!step) return;
    step->Exit();
    if (step->Data().guideType() == Conf_Guide_GuideType_Enum::GuideFlowFinish) {
        GuideMagr::Ins().SetGuidingFlow(nullptr);
        return;
    }
    InitStep(step->Data().id() + 1);
}

void GuideFlow::Pause() {
    if (_step) _step->PauseTrigger();
}

void GuideFlow::Resume() {
    if (_step) _step->ResumeTrigger();
}
