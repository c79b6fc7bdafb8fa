#pragma once
// The tutorial's progress in the test's profile. Tests about something else than the tutorial
// play as a returning player: every flow is stored as finished before the game starts, exactly
// as the game stores it, so no guide overlay comes up.

#include "core/archive/PPW.h"
#include "guide/GuideFlowType.h"
#include "guide/GuideMagr.h"

namespace gametest {

// Call between GameHost::Open and StartGame (the store must be open).
inline void MarkGuideFlowsFinished() {
    for (GuideFlowType flow : kGuideFlowTypes) PPW::SetBool(GuideMagr::FinishKey(flow), true);
}

}  // namespace gametest
