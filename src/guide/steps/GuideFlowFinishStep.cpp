/*
 * Runs the base Execute first, then saves the flow's finished flag under its type.
 */
#include "guide/steps/GuideFlowFinishStep.h"

#include "core/archive/PPW.h"
#include "guide/GuideMagr.h"

void GuideFlowFinishStep::Execute() {
    const auto self = shared_from_this();
    BaseStep::Execute();
    PPW::SetBool(GuideMagr::FinishKey(FlowType()), true);
}
