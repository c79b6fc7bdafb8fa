#pragma once
// SettingDialogView: the settings dialog (SettingUIContent) — the music and vibration switches,
// stored in SettingData at every change, and, only while a battle runs, the speed-up row: a
// rewarded video buys double speed for the rest of the battle, and pressing again returns to
// normal speed. Template "View/DialogView/SettingDialogView"; widgets by path:
//   Panel/CloseButton                         Button → Close
//   Panel/Rows/Music/Toggle                   Toggle musicToggle → OnMusicToggle
//   Panel/Rows/Vibrate/Toggle                 Toggle vibrateToggle → OnVibrateToggle
//   Panel/Rows/UpSpeed                        upSpeedContainer (the whole speed-up row)
//   Panel/Rows/UpSpeed/Button                 ADVideoButtonEnabler upSpeedBtn → OnUpSpeedClick
//   Panel/Rows/UpSpeed/Button/Content/Icon    upSpeedAdIcon (the video icon)
//   Panel/Rows/UpSpeed/Button/Content/Text    Text upSpeedText
// The back key closes the dialog (the framework's rule for dialogs).

#include "engine/core/Weak.h"
#include "framework/ui/AnimUIView.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine
class ADVideoButtonEnabler;

class SettingDialogView final : public Orvel::UIFramework::AnimUIView {
public:
    static constexpr int kUpSpeedText = 1000011;
    static constexpr int kNormalSpeedText = 1000012;
    static constexpr int kUpSpeedQuestionText = 1000015;
    static constexpr int kUpSpeedYesText = 1000016;
    static constexpr int kUpSpeedNoText = 1000003;

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    void OnMusicToggle(bool isOn);
    void OnVibrateToggle(bool isOn);
    void ResetUpSpeedButton();
    void OnUpSpeedClick();
    void Close();

    engine::Weak<engine::Toggle> musicToggle;
    engine::Weak<engine::Toggle> vibrateToggle;
    engine::Weak<ADVideoButtonEnabler> upSpeedBtn;
    engine::Weak<engine::Node> upSpeedAdIcon;
    engine::Weak<engine::Text> upSpeedText;
    engine::Weak<engine::Node> upSpeedContainer;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpSpeedAnswer(bool yes);
    void OnUpSpeedVideoComplete(bool finish);
};
