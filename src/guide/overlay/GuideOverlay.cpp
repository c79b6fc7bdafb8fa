/*
 * Gives the guide views one idle test on an unscaled clock, one way to finish a step, and pointer
 * placement. A view stores Now() when its entrance ends and passes it to IdlePassed on a tap. No
 * state is kept here.
 */
#include "guide/overlay/GuideOverlay.h"

#include "config/ConfGameConstDataCache.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "guide/GuideFlow.h"
#include "guide/GuideMagr.h"
#include "guide/steps/BaseStep.h"

float GuideOverlay::IdleTime() { return ConfGameConstDataCache::ValueFloat(ConfigData::Conf_GameConst_Enum::GuideMinIdleTime); }

double GuideOverlay::Now() { return engine::Time::UnscaledTimeSinceStart(); }

// With an idle time of 0.5 and since 10, it is false at 10.4 and true from 10.5; -1 is always
// false.
bool GuideOverlay::IdlePassed(double since) { return since >= 0 && Now() - since >= IdleTime(); }

void GuideOverlay::FinishStepIfDef(const std::shared_ptr<BaseStep>& step) {
    if (!step || step->Data().closeType() != ConfigData::Conf_Guide_TriggerType_Enum::Def) return;
    const std::shared_ptr<GuideFlow> flow = step->Flow();
    // The step must still be the current one of the guiding flow; otherwise an overlay closing
    // late would finish a different step.
    if (flow && GuideMagr::Ins().GuidingFlow() == flow.get() && flow->Step() == step.get()) flow->StepFinish();
}

void GuideOverlay::PlaceOn(engine::Node& pointer, const engine::Node& target) {
    engine::Vector2 position = target.Rect().WorldRect().center();
    pointer.Rect().SetWorldPosition(position);
    // A target at an edge of the screen (the spin button) keeps the whole pointer in view.
    const engine::Rect shown = pointer.Rect().WorldRect();
    const engine::Vector2 canvas = engine::kReferenceResolution;
    // A 100 wide pointer with a central pivot on a target at x 20 starts at -30, so it moves right
    // by 30 to 50.
    if (shown.x < 0) position.x -= shown.x;
    if (shown.xMax() > canvas.x) position.x -= shown.xMax() - canvas.x;
    if (shown.y < 0) position.y -= shown.y;
    if (shown.y + shown.height > canvas.y) position.y -= shown.y + shown.height - canvas.y;
    pointer.Rect().SetWorldPosition(position);
}

void GuideOverlay::ShowPointer(engine::Node* pointer, engine::Canvas* pointerCanvas, const engine::Node& target, int order) {
    if (pointer != nullptr) {
        pointer->SetActive(true);
        PlaceOn(*pointer, target);
    }
    if (pointerCanvas != nullptr) {
        pointerCanvas->overrideSorting = true;
        pointerCanvas->sortingOrder = order;
    }
}
