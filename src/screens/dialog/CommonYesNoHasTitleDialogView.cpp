/*
 * Adds a heading to the shared yes/no dialog: Awake finds its Text, and Display fills it before
 * the base class handles the same content.
 */
#include "screens/dialog/CommonYesNoHasTitleDialogView.h"

void CommonYesNoHasTitleDialogView::Awake() {
    YesNoDialogView::Awake();
    titleText = FindText("Panel/Title/Text");
}

void CommonYesNoHasTitleDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    if (const CommonYesNoHasTitleUIContent* shown = dynamic_cast<const CommonYesNoHasTitleUIContent*>(uiContent.get()))
        SetText(titleText, shown->title);
    YesNoDialogView::Display(uiContent);
}
