/*
 * Shows the stored music and vibration settings and, during a battle, a row for switching the
 * battle's speed. The two toggles write straight through to SettingData, and the music one also
 * mutes the sound. The speed is not kept here: it is read from the running battle's time scale,
 * and ResetUpSpeedButton is called after each change to bring the row in line. Speeding up goes
 * from the click through a question and a rewarded video to OnUpSpeedVideoComplete, while slowing
 * down takes effect at once.
 */
#include "screens/setting/SettingDialogView.h"

#include <memory>

#include "config/LanguageMagr.h"
#include "core/archive/SettingData.h"
#include "core/battle/BattleManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ViewWidgets.h"
#include "screens/dialog/CommonYesNoHasTitleUIContent.h"
#include "services/ad/ADManager.h"
#include "screens/common/ADVideoButtonEnabler.h"
#include "services/analytics/AppEventsAnalytics.h"

using ConfigData::Conf_EventType_Enum;

namespace {

// The battle being played, or null (home screen; a battle scene that was left or waits preloaded).
BattleManager* RunningBattle() {
    if (!BattleManager::HasIns()) return nullptr;
    BattleManager* battle = BattleManager::Ins();
    return battle->IsActiveAndEnabled() ? battle : nullptr;
}

}  // namespace

void SettingDialogView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    ViewWidgets::BindClick(root, "Panel/CloseButton", [this] { Close(); });
    musicToggle = ViewWidgets::FindToggle(root, "Panel/Rows/Music/Toggle");
    vibrateToggle = ViewWidgets::FindToggle(root, "Panel/Rows/Vibrate/Toggle");
    // Listeners are added once here rather than in Display, which can run many times for the same
    // view and would stack them up.
    if (engine::Toggle* toggle = musicToggle.Get()) toggle->onValueChanged.AddListener([this](bool isOn) { OnMusicToggle(isOn); });
    if (engine::Toggle* toggle = vibrateToggle.Get())
        toggle->onValueChanged.AddListener([this](bool isOn) { OnVibrateToggle(isOn); });
    upSpeedContainer = ViewWidgets::Find(root, "Panel/Rows/UpSpeed");
    upSpeedBtn = ViewWidgets::FindComponent<ADVideoButtonEnabler>(root, "Panel/Rows/UpSpeed/Button");
    if (ADVideoButtonEnabler* button = upSpeedBtn.Get()) button->onClick = [this] { OnUpSpeedClick(); };
    upSpeedAdIcon = ViewWidgets::Find(root, "Panel/Rows/UpSpeed/Button/Content/Icon");
    upSpeedText = ViewWidgets::FindText(root, "Panel/Rows/UpSpeed/Button/Content/Text");
}

void SettingDialogView::OnDestroy() {
    // Ends the subscription made in OnUpSpeedAnswer, so a late video event does not reach a
    // destroyed view.
    if (ADManager::HasIns()) ADManager::Ins().OnRewardVideoComplete.Detach(this, &SettingDialogView::OnUpSpeedVideoComplete);
    AnimUIView::OnDestroy();
}

void SettingDialogView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::Display(uiContent);
    ResetUpSpeedButton();
    // Showing the stored values is not a change: no notification.
    if (engine::Toggle* toggle = musicToggle.Get()) toggle->SetIsOnWithoutNotify(SettingData::Ins().MusicOpening());
    if (engine::Toggle* toggle = vibrateToggle.Get()) toggle->SetIsOnWithoutNotify(SettingData::Ins().VibrateOpening());
}

void SettingDialogView::OnMusicToggle(bool isOn) {
    SettingData::Ins().SetMusicOpening(isOn);
    // The argument is the mute state, hence the inverse of the toggle.
    SoundMagr::MuteMain(!isOn);
}

void SettingDialogView::OnVibrateToggle(bool isOn) { SettingData::Ins().SetVibrateOpening(isOn); }

void SettingDialogView::ResetUpSpeedButton() {
    engine::Node* container = upSpeedContainer.Get();
    BattleManager* battle = RunningBattle();
    // Without a running battle there is no time scale to show or change, so the whole row is
    // hidden.
    if (!battle) {
        if (container) container->SetActive(false);
        return;
    }
    if (container) container->SetActive(true);
    const bool fast = battle->TimeScale() > 1;
    if (engine::Node* icon = upSpeedAdIcon.Get()) icon->SetActive(!fast);
    // The label names what a press will do, not the current state: at time scale 2 it offers
    // normal speed and the video icon is off, at 1 it offers the speed-up with the icon.
    if (engine::Text* text = upSpeedText.Get()) text->SetText(LanguageMagr::Id2Text(fast ? kNormalSpeedText : kUpSpeedText));
    AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::PAGE_DISPLAY).Add("adPos", "setting").Build();
}

void SettingDialogView::OnUpSpeedClick() {
    BattleManager* battle = RunningBattle();
    if (!battle) return;
    // Going back to normal speed needs neither a question nor a video.
    if (battle->TimeScale() > 1) {
        battle->SetTimeScale(1);
        ResetUpSpeedButton();
        return;
    }
    Orvel::UIFramework::UIManager::Push(std::make_shared<CommonYesNoHasTitleUIContent>(
        LanguageMagr::Id2Text(kUpSpeedText), LanguageMagr::Id2Text(kUpSpeedQuestionText),
        [this](bool yes) { OnUpSpeedAnswer(yes); }, kUpSpeedYesText, kUpSpeedNoText, true));
}

void SettingDialogView::OnUpSpeedAnswer(bool yes) {
    if (!yes) return;
    AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::CELL_CLICK).Add("adPos", "setting_UpSpeed").Build();
    ADManager& ads = ADManager::Ins();
    // Attached before the video starts, so its completion finds this view listening.
    ads.OnRewardVideoComplete.Attach(this, &SettingDialogView::OnUpSpeedVideoComplete);
    ads.ShowRewardAD();
}

void SettingDialogView::OnUpSpeedVideoComplete(bool) {
    // The speed-up is granted whether or not the video was watched to the end.
    BattleManager* battle = RunningBattle();
    // The battle is looked up again because it may have ended or been left while the question and
    // the video were up; then there is nothing to speed up.
    if (!battle) return;
    battle->SetTimeScale(2);
    // The scale is now above 1, so the row changes to the normal speed label without the icon.
    ResetUpSpeedButton();
}

void SettingDialogView::Close() {
    // The popping test keeps a second press during closing from disabling the content twice.
    if (UIContent && !UIContent->popping) Orvel::UIFramework::UIManager::Ins().DisableSelf(UIContent);
}
