#pragma once
// GuideMagr: the tutorial's manager. At start-up (TryTrigFlow) it arms every flow that is not
// stored as finished; a flow waits at its current step until that step's trigger fires, then
// becomes the guiding flow — the one flow that guides — while the others are paused (their
// triggers stop listening). When the guiding flow finishes it is dropped and the others listen
// again. Flows are created only here, at start-up: a flow finished in this run is not restarted,
// one left unfinished starts again at the next start.
//
// A plain program-wide singleton (Singleton<GuideMagr>); reset with the process-wide state.

#include <map>
#include <memory>

#include "framework/common/Singleton.h"
#include "guide/GuideFlowType.h"

class GuideFlow;

class GuideMagr : public Singleton<GuideMagr> {
public:
    GuideMagr() = default;
    ~GuideMagr();

    // Arms every unfinished flow, in flow order; nothing while a flow guides.
    void TryTrigFlow();
    // Creates, adds and starts the flow unless it is already armed; while another flow guides,
    // the new one starts paused.
    void Init(GuideFlowType flowType);

    GuideFlow* GuidingFlow() const { return _guidingFlow.get(); }
    // To a flow: it guides and every other flow pauses. To null (the guiding flow finished): it
    // is dropped and every remaining flow resumes.
    void SetGuidingFlow(GuideFlow* flow);
    bool Guiding() const { return _guidingFlow != nullptr; }

    // The armed flow of that type, or null.
    GuideFlow* Flow(GuideFlowType flowType) const;

    // The stored keys of a flow: its enum name + "_Finish" (bool) and + "_CurrentStep" (int).
    static std::string FinishKey(GuideFlowType flowType);
    static std::string CurrentStepKey(GuideFlowType flowType);
    static bool IsFinished(GuideFlowType flowType);

private:
    // Ordered by flow number, which is the order they are armed in.
    std::map<GuideFlowType, std::shared_ptr<GuideFlow>> _flows;
    std::shared_ptr<GuideFlow> _guidingFlow;
};
