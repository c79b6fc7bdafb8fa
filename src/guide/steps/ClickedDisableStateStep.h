#pragma once
// ClickedDisableStateStep: takes a button's click action over (m_disableOriginClick true: a click shows a talk bubble with m_content instead) or gives it back (false). The content uses them in pairs. The taken actions live in a program-wide table by button.

#include "guide/steps/BaseStep.h"

class ClickedDisableStateStep final : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Execute() override;
};
