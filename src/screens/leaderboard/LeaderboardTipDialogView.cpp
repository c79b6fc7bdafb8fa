/*
 * Shows a notice whose wording comes from the text id in its content, looked up at each display,
 * and closes it on the button.
 */
#include "screens/leaderboard/LeaderboardTipDialogView.h"

#include "config/LanguageMagr.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/LeaderboardTipUIContent.h"

void LeaderboardTipDialogView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    text = ViewWidgets::FindText(root, "Panel/Text");
    ViewWidgets::BindClick(root, "Panel/OkButton", [this] { Close(); });
}

void LeaderboardTipDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::Display(uiContent);
    const auto* content = ContentAs<LeaderboardTipUIContent>();
    // The text is set only when both the label and content of the expected type exist.
    if (engine::Text* label = text.Get(); label && content) label->SetText(LanguageMagr::Id2Text(content->TextId));
}

void LeaderboardTipDialogView::Close() {
    // A second press while the notice is already closing does nothing.
    if (UIContent && !UIContent->popping) Orvel::UIFramework::UIManager::Ins().DisableSelf(UIContent);
}
