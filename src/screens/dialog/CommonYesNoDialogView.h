#pragma once
// CommonYesNoDialogView: the game's yes/no dialog (CommonYesNoUIContent) — a question, or
// without a no text a one-button message. Template "View/DialogView/CommonYesNoDialogView";
// behaviour and widget paths in YesNoDialogView.h.

#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/dialog/YesNoDialogView.h"

class CommonYesNoDialogView final : public YesNoDialogView<CommonYesNoUIContent> {};
