#pragma once
// ButtonStep: points the finger at a button anchor (GuideButtonUIContent); only that button passes input.

#include "guide/steps/BaseStep.h"

class ButtonStep final : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Execute() override;
};
