/*
 * Runs the shared life of a step, from arming its trigger to closing it. Enter leads to OnTrigger,
 * directly or through the trigger; OnTrigger claims the guiding role for the flow, puts the mask
 * up and calls Execute at once or after the delay. Execute takes the mask down and may finish the
 * step, which can release the flow's hold on it, so these methods keep a shared pointer to
 * themselves while they run.
 */
#include "guide/steps/BaseStep.h"

#include <string>

#include "framework/common/Logger.h"
#include "framework/timer/TimeHandle.h"
#include "framework/timer/Timer.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideFlow.h"
#include "guide/GuideMagr.h"
#include "guide/overlay/GuideMaskUIContent.h"
#include "guide/triggers/BaseTrigger.h"
#include "guide/triggers/GuideTriggerFactory.h"

using ConfigData::Conf_Guide_TriggerType_Enum;
using Orvel::UIFramework::UIManager;

// The flow must not be null here. Its type is copied so that FlowType still answers after the flow
// is gone.
BaseStep::BaseStep(const std::shared_ptr<GuideFlow>& flow, const ConfigData::Conf_Guide_Guide_Struct& data)
    : _flow(flow), _flowType(flow->FlowType()), _data(data) {}

BaseStep::~BaseStep() { _delay.Stop(); }

void BaseStep::Enter() {
    const std::shared_ptr<BaseStep> self = shared_from_this();
    // The step owns the trigger that stores this callback, so a shared pointer in it would form a
    // cycle and keep both alive.
    std::weak_ptr<BaseStep> weak = self;
    auto onTrigger = [weak] {
        if (const std::shared_ptr<BaseStep> step = weak.lock()) step->OnTrigger();
    };
    // No trigger object is made in this case, so PauseTrigger does nothing and ResumeTrigger logs
    // an error.
    if (_data.triggerType() == Conf_Guide_TriggerType_Enum::Immediate) {
        onTrigger();
        return;
    }
    _trigger = GuideTriggerFactory::GetTrigger(_data, onTrigger);
}

void BaseStep::OnTrigger() {
    const std::shared_ptr<BaseStep> self = shared_from_this();
    const std::shared_ptr<GuideFlow> flow = Flow();
    if (!flow) return;
    GuideMagr& guide = GuideMagr::Ins();
    if (guide.Guiding() && guide.GuidingFlow() != flow.get()) {
        Logger::ErrorFormat("同时开启两个引导流!\n{0} 和 {1}", GuideFlowTypeName(guide.GuidingFlow()->FlowType()),
                            GuideFlowTypeName(_flowType));
        return;
    }
    if (!guide.Guiding()) guide.SetGuidingFlow(flow.get());
    // A repeated firing stops here, so the mask is pushed and the work started once per step.
    if (_isTriggered) return;
    _isTriggered = true;
    UIManager::Push(std::make_shared<GuideMaskUIContent>());
    if (_data.triggerDelay() > 0) {
        // When no timer handle is available, control falls through to Execute without the delay.
        if (GameTimer::TimeHandle* handle = GameTimer::Timer::Get()) {
            std::weak_ptr<GuideFlow> weakFlow = flow;
            handle->Start(_data.triggerDelay()).onEnd.Attach([weakFlow](GameTimer::TimeHandle&, bool stopped) {
                const std::shared_ptr<GuideFlow> current = weakFlow.lock();
                // A stopped timer must not run the step; the destructor stops the delay as well.
                if (stopped) return;
                if (!current || current->Step() == nullptr) return;
                const std::shared_ptr<BaseStep> step = current->Step()->shared_from_this();
                step->Execute();
            });
            _delay = GameTimer::TimerRef(*handle);
            return;
        }
    }
    Execute();
}

void BaseStep::Execute() {
    const std::shared_ptr<BaseStep> self = shared_from_this();
    UIManager::Pop<GuideMaskUIContent>();
    switch (_data.closeType()) {
        case Conf_Guide_TriggerType_Enum::Def: return;
        case Conf_Guide_TriggerType_Enum::Immediate:
            if (const std::shared_ptr<GuideFlow> flow = Flow()) flow->StepFinish();
            return;
        default: Logger::ErrorFormat("参数超出范围: m_closeType = {0}", static_cast<int>(_data.closeType())); return;
    }
}

void BaseStep::PauseTrigger() {
    if (_trigger) _trigger->ClearListener();
}

void BaseStep::ResumeTrigger() {
    if (!_trigger) {
        Logger::Error("触发器为空,为什么被暂停了??,应该直接就工作了啊!stepId: " + std::to_string(_data.id()));
        return;
    }
    _trigger->HandleListener();
}
