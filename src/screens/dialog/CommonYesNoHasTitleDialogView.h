#pragma once
// CommonYesNoHasTitleDialogView: the yes/no dialog under a heading
// (CommonYesNoHasTitleUIContent), e.g. the question whether to continue a saved battle. Template
// "View/DialogView/CommonYesNoHasTitleDialogView"; besides the widgets of YesNoDialogView.h it
// has "Panel/Title/Text" (Text, titleText).

#include "screens/dialog/CommonYesNoHasTitleUIContent.h"
#include "screens/dialog/YesNoDialogView.h"

class CommonYesNoHasTitleDialogView final : public YesNoDialogView<CommonYesNoHasTitleUIContent> {
public:
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    engine::Weak<engine::Text> titleText;

protected:
    void Awake() override;
};
