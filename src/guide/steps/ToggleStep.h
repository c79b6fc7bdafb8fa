#pragma once
// ToggleStep: points the finger at a toggle anchor (GuideToggleUIContent); only that toggle passes input.

#include "guide/steps/BaseStep.h"

class ToggleStep final : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Execute() override;
};
