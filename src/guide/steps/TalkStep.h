#pragma once
// TalkStep: shows a talk bubble (GuideTalkUIContent) with the step's text; the player taps it away.

#include "guide/steps/BaseStep.h"

class TalkStep final : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Execute() override;
};
