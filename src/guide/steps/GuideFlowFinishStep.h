#pragma once
// GuideFlowFinishStep: ends the flow (with close type Immediate) and stores it as finished.

#include "guide/steps/BaseStep.h"

class GuideFlowFinishStep final : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Execute() override;
};
