/*
 * Presents an offered item and reports the player's choice exactly through one path: Close, which
 * pops the content and then calls its OnClose with the item or null. Awake gathers widgets and
 * sprite sets, and Display fills them for each content, so one view can serve several offers in
 * turn. Buttons and device keys share the same click handlers. Declining goes through a pushed
 * yes/no question whose answer may arrive after the offer has changed, so it is checked against
 * the content that was asked about.
 */
#include "screens/propsdialog/ObtainPropsDialogView.h"

#include "config/LanguageMagr.h"
#include "core/battle/props/BaseProps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideUtils.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/runedetails/DialogArt.h"
#include "widgets/ClickableText.h"
#include "widgets/CustomRuleText.h"

using Orvel::UIFramework::UIManager;

void ObtainPropsDialogView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    bg = ViewWidgets::FindComponent<engine::Image>(root, "Panel");
    itemBg = ViewWidgets::FindComponent<engine::Image>(root, "Panel/Item");
    iconImage = ViewWidgets::FindComponent<engine::Image>(root, "Panel/Item/Icon");
    nameBg = ViewWidgets::FindComponent<engine::Image>(root, "Panel/NameBg");
    nameText = ViewWidgets::FindText(root, "Panel/NameBg/Name");
    desText = ViewWidgets::FindComponent<CustomRuleText>(root, "Panel/Des");
    // The description node carries both the rule text and its clickable links; the links are bound
    // once here and closed in Close.
    if (auto* links = ViewWidgets::FindComponent<ClickableText>(root, "Panel/Des")) desLinks.Bind(*links, true);
    closeButton = ViewWidgets::FindButton(root, "Panel/Buttons/CloseButton");
    ViewWidgets::BindClick(root, "Panel/Buttons/CollectButton", [this] { OnCollectClick(); });
    ViewWidgets::BindClick(root, "Panel/Buttons/CloseButton", [this] { OnCancelClick(); });
    // The three sprite sets are loaded once; Display only picks the picture for the item's
    // quality.
    bgSprite = DialogArt::LoadQuality(DialogArt::kQualityPanel);
    itemBgSprite = DialogArt::LoadQuality(DialogArt::kRuneFrame);
    nameBgSprite = DialogArt::LoadQuality(DialogArt::kNamePlate);
}

void ObtainPropsDialogView::AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // Drops the guide anchors registered under this view's id in Display, before the base class
    // finishes disabling.
    GuideUtils::UnRegisterAllObj(ConfigData::Conf_View_Enum::ObtainProps);
    AnimUIView::AfterDisable(uiContent);
}

void ObtainPropsDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // First, also for a content that takes the view over from the one before.
    engine::Button* close = closeButton.Get();
    GuideUtils::RegisterObj(ConfigData::Conf_View_Enum::ObtainProps, "closeBtn", close != nullptr ? &close->GetNode() : nullptr);
    AnimUIView::Display(uiContent);
    auto* content = ContentAs<ObtainPropsUIContent>();
    _props = content != nullptr ? content->Props : nullptr;
    // With no item the widgets keep their previous pictures and texts.
    if (!_props) return;
    const BaseProps& props = *_props;
    if (engine::Image* image = bg.Get()) image->SetSprite(DialogArt::ByQuality(bgSprite, props.Quality()));
    if (engine::Image* image = itemBg.Get()) image->SetSprite(DialogArt::ByQuality(itemBgSprite, props.Quality()));
    if (engine::Image* image = iconImage.Get()) image->SetSprite(DialogArt::PropsIcon(props));
    if (engine::Image* image = nameBg.Get()) image->SetSprite(DialogArt::ByQuality(nameBgSprite, props.Quality()));
    if (engine::Text* text = nameText.Get()) text->SetText(props.Name());
    if (CustomRuleText* text = desText.Get()) text->SetText(props.EffectDes());
}

void ObtainPropsDialogView::OnCollectClick() {
    // Once the content is popping, further clicks and keys are ignored, so a closing dialog plays
    // no sound and takes no second choice.
    if (!UIContent || UIContent->popping) return;
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    Close(_props.get());
}

void ObtainPropsDialogView::OnCancelClick() {
    if (!UIContent || UIContent->popping) return;
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    // The question answers this opening only: a later offer in the same view is another content.
    std::weak_ptr<Orvel::UIFramework::AbsUIContent> asked = UIContent;
    UIManager::Push(std::make_shared<CommonYesNoUIContent>(
        LanguageMagr::Id2Text(kGiveUpQuestionText),
        [this, asked](bool yes) {
            // A yes counts only while the content asked about is still the current one. The
            // expired() test matters when UIContent is null: lock() on an expired pointer also
            // gives null, and the two would compare equal.
            if (yes && !asked.expired() && asked.lock() == UIContent) Close(nullptr);
        },
        kYesText, kNoText));
}

void ObtainPropsDialogView::Close(BaseProps* taken) {
    // The local shared pointer keeps the content, and with it the OnClose callback, alive after
    // the manager lets go of it.
    auto content = std::dynamic_pointer_cast<ObtainPropsUIContent>(UIContent);
    if (!content || content->popping) return;
    // Keeps the item alive through the callback even if the content is the last owner.
    const std::shared_ptr<BaseProps> keep = content->Props;
    desLinks.Close();
    // Popped before the callback, so OnClose runs after the dialog's removal has been requested
    // and can open something else. OnClose may be unset.
    UIManager::Pop(content);
    if (content->OnClose) content->OnClose(taken);
}

// The key is reported as handled even when the handler ignored it because the dialog is closing,
// so it does not fall through to whatever lies beneath.
bool ObtainPropsDialogView::OnDeviceClickBack() {
    OnCancelClick();
    return true;
}

bool ObtainPropsDialogView::OnDeviceClickEnter() {
    OnCollectClick();
    return true;
}
