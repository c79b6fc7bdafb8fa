#pragma once
// GuideFlow: one tutorial flow — a chain of configured steps (Conf_Guide_Guide) from the flow's
// number on, one step at a time. The current step waits for its trigger, executes, and when it is
// done (StepFinish) the step with the next id takes over, until a GuideFlowFinish step ends the
// flow. Pause / Resume stop and restart the current step's trigger while another flow guides.
//
// Owned by GuideMagr (shared: a step keeps a weak handle to its flow, and the finishing flow stays
// alive until the call that ends it returns).

#include <memory>

#include "guide/GuideFlowType.h"

class BaseStep;

class GuideFlow : public std::enable_shared_from_this<GuideFlow> {
public:
    explicit GuideFlow(GuideFlowType flowType) : _flowType(flowType) {}
    ~GuideFlow();

    GuideFlowType FlowType() const { return _flowType; }
    BaseStep* Step() const { return _step.get(); }

    // Starts at the stored step ("<flow>_CurrentStep"), or at the flow's first step when none is
    // stored; a stored value that is not an int or not a step of this flow is logged (naming key
    // and value) and the first step is used.
    void Init();
    // Builds the step with that id and enters it; a missing step is logged and stops the flow
    // where it is.
    void InitStep(int stepID);
    // Enters the current step (its trigger starts listening, or it fires at once).
    void EnterStep();
    // The current step is done: the flow ends after a GuideFlowFinish step, otherwise the next
    // step (id + 1) starts.
    void StepFinish();
    void Pause();
    void Resume();

    // The step id a flow starts at, from the stored value (see Init).
    static int StartStepId(GuideFlowType flowType);

private:
    GuideFlowType _flowType;
    std::shared_ptr<BaseStep> _step;
};
