/*
 * Holds the armed flows and the one that guides, and switches listening between them. TryTrigFlow
 * arms flows through Init; SetGuidingFlow pauses the others when one takes over and resumes them
 * when it ends. The guiding flow is owned by both _flows and _guidingFlow until then.
 */
#include "guide/GuideMagr.h"

#include <string>
#include <vector>

#include "core/archive/PPW.h"
#include "framework/common/Logger.h"
#include "guide/GuideFlow.h"

GuideMagr::~GuideMagr() = default;

// BattleGuide, for example, gives "BattleGuide_Finish".
std::string GuideMagr::FinishKey(GuideFlowType flowType) { return std::string(GuideFlowTypeName(flowType)) + "_Finish"; }

std::string GuideMagr::CurrentStepKey(GuideFlowType flowType) {
    return std::string(GuideFlowTypeName(flowType)) + "_CurrentStep";
}

bool GuideMagr::IsFinished(GuideFlowType flowType) { return PPW::GetBool(FinishKey(flowType), false); }

void GuideMagr::TryTrigFlow() {
    if (Guiding()) return;
    for (GuideFlowType flowType : kGuideFlowTypes) {
        if (!IsFinished(flowType)) Init(flowType);
    }
}

void GuideMagr::Init(GuideFlowType flowType) {
    if (_flows.count(flowType) != 0) return;
    auto flow = std::make_shared<GuideFlow>(flowType);
    // Added before its Init runs, because the first step may fire at once and SetGuidingFlow
    // ignores a flow that is not in the map.
    _flows[flowType] = flow;
    flow->Init();
    // A flow armed while another guides waits paused, as the flows armed before it do.
    if (_guidingFlow && _guidingFlow != flow) flow->Pause();
}

GuideFlow* GuideMagr::Flow(GuideFlowType flowType) const {
    const auto found = _flows.find(flowType);
    return found != _flows.end() ? found->second.get() : nullptr;
}

void GuideMagr::SetGuidingFlow(GuideFlow* flow) {
    if (flow == nullptr) {
        if (!_guidingFlow) {
            Logger::Error("引导流已经为空,置空只应在流程结束");
            return;
        }
        // Kept alive until the end of this call: the finishing flow may be the caller.
        const std::shared_ptr<GuideFlow> finished = std::move(_guidingFlow);
        _flows.erase(finished->FlowType());
        // The walk uses a copy, since a resumed flow may fire at once and change _flows.
        // _guidingFlow is already empty by then, so that flow can take over.
        std::vector<std::shared_ptr<GuideFlow>> remaining;
        for (const auto& [type, waiting] : _flows) remaining.push_back(waiting);
        for (const auto& waiting : remaining) waiting->Resume();
        return;
    }
    const auto found = _flows.find(flow->FlowType());
    if (found == _flows.end() || found->second.get() != flow) return;
    _guidingFlow = found->second;
    for (const auto& [type, other] : _flows) {
        if (other.get() != flow) other->Pause();
    }
}
