/*
 * Runs one rune choice from opening to close. Awake wires the widgets and builds the card and fold
 * layers; Display then starts a new opening, resets the refresh state and draws the offer.
 * Questions and rewarded videos answer later through callbacks, which compare the opening they
 * belong to with _opening and do nothing when the dialog has moved on. Choosing or skipping writes
 * the result to the current RunePlatform first and then goes through OnClose, which pops the
 * content and runs its callback.
 */
#include "screens/selectrune/SelectRuneDialogView.h"

#include "config/ConfGameConstDataCache.h"
#include "config/LanguageMagr.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RunePlatform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guide/GuideUtils.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ADVideoButtonEnabler.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"
#include "screens/selectrune/SelectRuneItem.h"
#include "services/ad/ADManager.h"
#include "services/analytics/AppEventsAnalytics.h"
#include "widgets/LongClickToggle.h"

using ConfigData::Conf_EventType_Enum;
using ConfigData::Conf_GameConst_Enum;
using Orvel::UIFramework::UIManager;

namespace {

void PlayClick() { SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1); }

}  // namespace

void SelectRuneDialogView::ReadProperties(engine::PropertyReader& reader) {
    AnimUIView::ReadProperties(reader);
    reader.Read("hideAnimName", hideAnimName);
    reader.Read("showAnimName", showAnimName);
}

void SelectRuneDialogView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    titleText = ViewWidgets::FindText(root, "Panel/Title/Text");
    refreshBtn = ViewWidgets::FindButton(root, "Panel/Buttons/RefreshButton");
    refreshBtnEnabler = ViewWidgets::FindComponent<ADVideoButtonEnabler>(root, "Panel/Buttons/RefreshButton");
    refreshADIcon = ViewWidgets::Find(root, "Panel/Buttons/RefreshButton/Content/Icon");
    refreshRuneListText = ViewWidgets::FindText(root, "Panel/Buttons/RefreshButton/Content/Text");
    ViewWidgets::BindClick(root, "Panel/Buttons/CloseButton", [this] { SkipSelect(); });
    ViewWidgets::BindClick(root, "Panel/Buttons/SelectButton", [this] { SelectCurrentRune(); });
    ViewWidgets::BindClick(root, "Panel/FoldButton", [this] { HideOrShow(); });
    ViewWidgets::BindClick(root, "ShowButton", [this] { HideOrShow(); });
    // Has to be built before the loop below, which takes the cards from it.
    contentLayer.emplace(ViewWidgets::Find(root, "Panel/Items"));
    // A tap on a card answers at once with the click; choices made by the dialog itself are silent.
    for (const engine::Weak<SelectRuneItem>& item : contentLayer->Items()) {
        // The toggle pointer is filled in by SelectRuneItem::Awake, so a card that has not run it
        // yet gives null here and is passed over.
        LongClickToggle* toggle = item.Get() != nullptr ? item.Get()->Toggle() : nullptr;
        if (toggle == nullptr) continue;
        toggle->onValueChanged.AddListener([this](bool isOn) {
            if (isOn && !_choosing) PlayClick();
        });
    }
    // The clip names are copied into the layer at this point, so values from the template count
    // only if ReadProperties ran before.
    hideShowLayer.emplace(root.GetComponent<engine::Animation>(), ViewWidgets::Find(root, "Panel/FoldButton/Arrow"),
                          ViewWidgets::Find(root, "ShowButton/Arrow"), hideAnimName, showAnimName);
}

void SelectRuneDialogView::OnDestroy() {
    // The subscription made in OnVideoQuestion lasts until here; left in place, a later video
    // event would call into a destroyed view.
    if (ADManager::HasIns()) ADManager::Ins().OnRewardVideoComplete.Detach(this, &SelectRuneDialogView::OnRewardVideoComplete);
    AnimUIView::OnDestroy();
}

void SelectRuneDialogView::RegisterGuideAnchors() {
    using ConfigData::Conf_View_Enum;
    engine::Node& root = GetNode();
    GuideUtils::RegisterObj(Conf_View_Enum::SelectRune, "selectItem", ViewWidgets::Find(root, "Panel/Items"));
    // The damage and skill anchors point into the first card. With no card both are registered as
    // null.
    const SelectRuneItem* first = contentLayer && !contentLayer->Items().empty() ? contentLayer->Items().front().Get() : nullptr;
    engine::Node* card = first != nullptr ? &first->GetNode() : nullptr;
    GuideUtils::RegisterObj(Conf_View_Enum::SelectRune, "baseDamage", card != nullptr ? card->Find("Damage") : nullptr);
    GuideUtils::RegisterObj(Conf_View_Enum::SelectRune, "skill", card != nullptr ? card->Find("Info/Skill") : nullptr);
    GuideUtils::RegisterObj(Conf_View_Enum::SelectRune, "closeBtn", ViewWidgets::Find(root, "Panel/Buttons/CloseButton"));
    GuideUtils::RegisterObj(Conf_View_Enum::SelectRune, "refreshBtn", ViewWidgets::Find(root, "Panel/Buttons/RefreshButton"));
    GuideUtils::RegisterObj(Conf_View_Enum::SelectRune, "selectBtn", ViewWidgets::Find(root, "Panel/Buttons/SelectButton"));
}

void SelectRuneDialogView::AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    GuideUtils::UnRegisterAllObj(ConfigData::Conf_View_Enum::SelectRune);
    AnimUIView::AfterDisable(uiContent);
}

void SelectRuneDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    // Also for a content that takes the view over from the one before (no BeforeDisplay then).
    RegisterGuideAnchors();
    AnimUIView::Display(uiContent);
    ++_opening;
    hideShowLayer->Reset();
    // -1 means no refresh has been earned yet, while 0 means the earned ones are used up. It must
    // be set before RefreshRefreshBtn below, which tells the two apart.
    _refreshCount = -1;
    auto* content = ContentAs<SelectRuneUIContent>();
    if (engine::Text* text = titleText.Get()) text->SetText(content != nullptr ? content->Title : std::string());
    RefreshRefreshBtn();
    MakeOffer();
}

bool SelectRuneDialogView::IsRandomOffer() const {
    auto* content = ContentAs<SelectRuneUIContent>();
    // A content without a RuneList asks for random runes. A missing content counts as not random,
    // which also keeps the refresh button hidden.
    return content != nullptr && !content->RuneList.has_value();
}

void SelectRuneDialogView::MakeOffer() {
    auto* content = ContentAs<SelectRuneUIContent>();
    if (content == nullptr) return;
    // A list supplied by the content is taken as it stands, even an empty one; the generator runs
    // only when there is no list at all.
    _offer = content->RuneList ? *content->RuneList
                               : GameRandomizer::GenerateRunes(kOfferSize, std::nullopt, std::nullopt, std::nullopt, false,
                                                              ConfigData::Conf_RuneLottoType_Enum::NORMAL);
    // OnViewDisplay turns on the first card's toggle, and the listener added in Awake would answer
    // that with a click sound if this flag were not set around the call.
    _choosing = true;
    contentLayer->OnViewDisplay(_offer);
    _choosing = false;
}

void SelectRuneDialogView::RefreshRefreshBtn() {
    engine::Button* button = refreshBtn.Get();
    ADVideoButtonEnabler* enabler = refreshBtnEnabler.Get();
    // Both -1 and 0 come this way, and the last line of the method separates them. With two
    // refreshes earned, the label counts 2, then 1 after a press, and the next press brings 0 and
    // hides the button.
    if (_refreshCount <= 0) {
        if (engine::Node* icon = refreshADIcon.Get()) icon->SetActive(true);
        if (engine::Text* text = refreshRuneListText.Get()) {
            text->SetText(LanguageMagr::Id2Text(kRefreshByVideoText, ConfGameConstDataCache::ValueString(Conf_GameConst_Enum::VideoRewardRefreshCount)));
        }
        if (enabler != nullptr) enabler->onClick = [this] { RefreshRune(); };
        if (button != nullptr) {
            // This method runs again after each refresh, so the old listeners must go first;
            // otherwise one press would call RefreshRune several times and use up several
            // refreshes. Here the press is routed through the enabler's OnGuardClick, while the
            // counted state below calls RefreshRune directly.
            button->onClick.RemoveAllListeners();
            if (enabler != nullptr) button->onClick.AddListener([enabler] { enabler->OnGuardClick(); });
        }
        if (IsRandomOffer()) AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::PAGE_DISPLAY).Add("adPos", "selectRune").Build();
    } else {
        if (engine::Node* icon = refreshADIcon.Get()) icon->SetActive(false);
        if (engine::Text* text = refreshRuneListText.Get()) text->SetText(LanguageMagr::Id2Text(kRefreshLeftText, _refreshCount));
        if (enabler != nullptr) enabler->onClick = nullptr;
        if (button != nullptr) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { RefreshRune(); });
        }
    }
    // Visible for a random offer at -1 or above 0, hidden at 0 and for a supplied list.
    if (button != nullptr) button->GetNode().SetActive(IsRandomOffer() && _refreshCount != 0);
}

void SelectRuneDialogView::RefreshRune() {
    PlayClick();
    if (!IsShowing() || !IsRandomOffer()) return;
    if (_refreshCount > 0) {
        // The count drops before RefreshRefreshBtn reads it: from 1, the last new offer is drawn,
        // the count is 0 and the button disappears.
        --_refreshCount;
        MakeOffer();
        RefreshRefreshBtn();
        return;
    }
    // With no video loaded the press ends here, before the player is asked anything.
    if (!ADManager::Ins().IsRewardADLoaded()) return;
    // Captured by value, so the answer carries the number of the opening that asked, whatever
    // _opening has become by then.
    const int opening = _opening;
    UIManager::Push(std::make_shared<CommonYesNoUIContent>(
        LanguageMagr::Id2Text(kVideoQuestionText), [this, opening](bool yes) { OnVideoQuestion(yes, opening); }, kYesText, kNoText));
}

void SelectRuneDialogView::OnVideoQuestion(bool yes, int opening) {
    // The dialog may have been closed or shown with another content while the question was up. A
    // question asked in opening 4 and answered after Display has raised _opening to 5 is dropped.
    if (!yes || opening != _opening || !IsShowing()) return;
    AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::CELL_CLICK).Add("adPos", "selectRune_Refresh").Build();
    ADManager& ads = ADManager::Ins();
    // The completion event passes just a bool, so the opening is kept in a member for
    // OnRewardVideoComplete to compare.
    _videoOpening = opening;
    // Attached before the video starts, so that its completion cannot be missed.
    ads.OnRewardVideoComplete.Attach(this, &SelectRuneDialogView::OnRewardVideoComplete);
    ads.ShowRewardAD();
}

void SelectRuneDialogView::OnRewardVideoComplete(bool watched) {
    if (!watched || _videoOpening != _opening || !IsShowing()) return;
    // Sets the count and leaves the current offer in place; a new one is drawn at the next press
    // of the button, which now takes the counted path in RefreshRune.
    _refreshCount = ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::VideoRewardRefreshCount);
    RefreshRefreshBtn();
}

std::shared_ptr<BaseRune> SelectRuneDialogView::ChosenRune() const { return contentLayer ? contentLayer->SelectedRune() : nullptr; }

void SelectRuneDialogView::SelectCurrentRune() {
    PlayClick();
    if (!IsShowing()) return;
    std::shared_ptr<BaseRune> rune = ChosenRune();
    // With no card chosen the dialog stays open.
    if (!rune) return;
    // The rune is handed over before OnClose, so the content's close callback already finds the
    // selection in place.
    if (RunePlatform* platform = RunePlatform::Current()) platform->SetSelectingRune(std::move(rune));
    OnClose();
}

void SelectRuneDialogView::SkipSelect() {
    PlayClick();
    if (!IsShowing()) return;
    const int opening = _opening;
    UIManager::Push(std::make_shared<CommonYesNoUIContent>(
        LanguageMagr::Id2Text(kSkipQuestionText),
        [this, opening](bool yes) {
            // Checked again because the answer arrives later, when this opening may be over.
            if (!yes || opening != _opening || !IsShowing()) return;
            if (RunePlatform* platform = RunePlatform::Current()) platform->SetSelectingRuneToNull();
            OnClose();
        },
        kYesText, kNoText));
}

void SelectRuneDialogView::OnClose() {
    // The local shared pointer keeps the content alive across Pop, so its callback can still be
    // run afterwards. The popping test makes a second call during closing do nothing.
    auto content = std::dynamic_pointer_cast<SelectRuneUIContent>(UIContent);
    if (!content || content->popping) return;
    UIManager::Pop(content);
    if (content->OnClose) content->OnClose();
}

void SelectRuneDialogView::HideOrShow() {
    PlayClick();
    // The click sounds even while the dialog is closing, but the fold state no longer changes
    // then.
    if (IsShowing()) hideShowLayer->HideOrShow();
}

bool SelectRuneDialogView::IsFolded() const { return hideShowLayer && hideShowLayer->IsHidden(); }

bool SelectRuneDialogView::OnShortcutKey(engine::ShortcutKey key) {
    switch (key) {
        case engine::ShortcutKey::Digit1: return PickOffer(0);
        case engine::ShortcutKey::Digit2: return PickOffer(1);
        case engine::ShortcutKey::Digit3: return PickOffer(2);
        default: return false;
    }
}

// Chooses silently and then plays the click itself, so the key also sounds when the card was
// already chosen and its toggle does not change. In an offer of two runes, Digit3 gives index 2,
// whose card is hidden: Choose fails, nothing sounds and the result is false.
bool SelectRuneDialogView::PickOffer(int index) {
    if (!IsShowing()) return false;
    _choosing = true;
    const bool chosen = contentLayer->Choose(index);
    _choosing = false;
    if (chosen) PlayClick();
    return chosen;
}

bool SelectRuneDialogView::OnDeviceClickBack() {
    SkipSelect();
    // True is returned even when SkipSelect did nothing because the dialog is closing.
    return true;
}

bool SelectRuneDialogView::OnDeviceClickEnter() {
    SelectCurrentRune();
    return true;
}
