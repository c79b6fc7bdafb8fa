/*
 * Puts a check between a button and its action: Awake routes the Button's clicks to OnGuardClick,
 * which asks ADManager at each click whether to run onClick or push a dialog.
 */
#include "screens/common/ADVideoButtonEnabler.h"

#include <memory>

#include "config/LanguageMagr.h"
#include "engine/ui/Button.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "services/ad/ADManager.h"

void ADVideoButtonEnabler::Awake() {
    _button = GetComponent<engine::Button>();
    engine::Button* button = _button.Get();
    if (!button) {
        Logger::Error("ADVideoButtonEnabler缺少Button组件: " + GetNode().Path());
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnGuardClick(); });
}

void ADVideoButtonEnabler::OnGuardClick() {
    if (!ADManager::Ins().IsRewardADLoaded()) {
        // The 0 leaves out the no button, and the null callback means the answer triggers nothing.
        Orvel::UIFramework::UIManager::Push(
            std::make_shared<CommonYesNoUIContent>(LanguageMagr::Id2Text(kNoVideoText), nullptr, kOkText, 0));
        return;
    }
    if (onClick) onClick();
}
