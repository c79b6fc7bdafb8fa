#pragma once
// PictureDialogStep: shows a picture of the guide atlas (GuidePictureUIContent), named by m_argStringList[0].

#include "guide/steps/BaseStep.h"

class PictureDialogStep final : public BaseStep {
public:
    using BaseStep::BaseStep;
    void Execute() override;
};
