#pragma once
// ChangedDataStep: sets a game switch named by m_argStringList[0] (m_argList[0] = 1: on, else off): the randomizer's tutorial restrictions or the battle's state pause.

#include "guide/steps/BaseStep.h"

class ChangedDataStep final : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Execute() override;
};
