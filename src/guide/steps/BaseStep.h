#pragma once
// BaseStep: one step of a tutorial flow. Enter arms its trigger (or fires at once for an
// Immediate step); when the trigger fires the step's flow becomes the guiding flow, an
// input-blocking mask goes up, and after the step's delay Execute does the step's work. Each kind
// calls the base Execute (before or after its own work): it takes the mask down and, for close
// type Immediate, finishes the step at once; close type Def leaves that to the step's overlay.
//
// Shared: the flow holds its current step and the overlays showing it hold it too. The step
// keeps a weak handle to its flow (a finished flow is dropped while its last step still runs).

#include <memory>

#include "config/ConfigData/Conf_Guide_Guide.h"
#include "framework/timer/TimerRef.h"
#include "guide/GuideFlowType.h"

class BaseTrigger;
class GuideFlow;

class BaseStep : public std::enable_shared_from_this<BaseStep> {
public:
    BaseStep(const std::shared_ptr<GuideFlow>& flow, const ConfigData::Conf_Guide_Guide_Struct& data);
    virtual ~BaseStep();
    BaseStep(const BaseStep&) = delete;
    BaseStep& operator=(const BaseStep&) = delete;

    const ConfigData::Conf_Guide_Guide_Struct& Data() const { return _data; }
    // The flow while it exists.
    std::shared_ptr<GuideFlow> Flow() const { return _flow.lock(); }
    GuideFlowType FlowType() const { return _flowType; }
    BaseTrigger* Trigger() const { return _trigger.get(); }
    bool IsTriggered() const { return _isTriggered; }

    virtual void Enter();
    virtual void Execute();
    virtual void Exit() {}

    // The trigger fired (see the header comment).
    void OnTrigger();
    // The flow is paused or resumed while another flow guides: the trigger stops or starts
    // listening.
    void PauseTrigger();
    void ResumeTrigger();

private:
    std::weak_ptr<GuideFlow> _flow;
    GuideFlowType _flowType;
    ConfigData::Conf_Guide_Guide_Struct _data;
    std::unique_ptr<BaseTrigger> _trigger;
    bool _isTriggered = false;
    GameTimer::TimerRef _delay;
};
