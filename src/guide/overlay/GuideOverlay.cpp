#include "guide/overlay/GuideOverlay.h"

#include "config/ConfGameConstDataCache.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "guide/GuideFlow.h"
#include "guide/GuideMagr.h"
#include "guide/steps/BaseStep.h"

float GuideOverlay::IdleTime() { return ConfGameConstDataCache::ValueFloat(ConfigData::Conf_GameConst_Enum::GuideMinIdleTime); }

double GuideOverlay::Now() { return engine::Time::UnscaledTimeSinceStart(); }

bool GuideOverlay::IdlePassed(double since) { return since >= 0 && Now() - since >= IdleTime(); }

void GuideOverlay::FinishStepIfDef(const std::shared_ptr<BaseStep>& step) {
    if (!step || step->Data().closeType() != ConfigData::Conf_Guide_TriggerType_Enum::Def) return;
    const std::shared_ptr<GuideFlow> flow = step->Flow();
    if (flow && GuideMagr::Ins().GuidingFlow() == flow.get() && flow->Step() == step.get()) flow->StepFinish();
}

void GuideOverlay::PlaceOn(engine::Node& pointer, const engine::Node& target) {
    pointer.Rect().SetWorldPosition(target.Rect().WorldRect().center());
}
