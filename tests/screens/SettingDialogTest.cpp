/*
 * Opens the settings dialog on the UI stack and drives it through its toggles, its speed-up button
 * and the device's back key, checking the stored settings, the mixer volume and the battle's time
 * scale. The fixture adds the sound manager before a dialog opens. Tests about speeding up call
 * StartBattle first, which installs a stub video provider and creates the battle, and then
 * OpenSettings. The waits between steps give dialogs time to open or close.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/LanguageMagr.h"
#include "core/archive/PPW.h"
#include "core/archive/SettingData.h"
#include "core/battle/BattleManager.h"
#include "engine/audio/AudioMixer.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/ScreenTestKit.h"
#include "screens/setting/SettingUIContent.h"
#include "services/ad/ADManager.h"

namespace {

using Orvel::UIFramework::UIManager;

// A rewarded video that is always loaded and reports what the test says when shown.
class ReadyVideoProvider final : public IADProvider {
public:
    struct Video final : IRewardVideoAd {
        // Both callbacks run inside Show, so a test can check the result of a press on the next
        // line without stepping frames.
        void Show(std::function<void(bool)> verify, std::function<void()> close) override {
            verify(false);  // closed early: the speed-up is granted anyway
            close();
        }
    };
    explicit ReadyVideoProvider(bool available) : _available(available) {}
    std::string_view Name() const override { return "ready"; }
    void Init(const ADSdkConfig&, std::function<void(bool, const std::string&)> done) override { done(true, ""); }
    void LoadSplashAd(const SplashAdRequest&, std::function<void(std::shared_ptr<ISplashAd>)>, FailCallback) override {}
    // Answers at once when a video is available; otherwise it calls neither callback, and the
    // request stays unanswered.
    void LoadRewardVideoAd(const RewardAdRequest&, std::function<void(std::shared_ptr<IRewardVideoAd>)> loaded,
                           FailCallback) override {
        if (_available) loaded(std::make_shared<Video>());
    }

private:
    bool _available;
};

class SettingDialogTest : public gametest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        sound = &managers->AddComponent<SoundMagr>();
    }
    void OpenSettings() {
        ASSERT_NE(UIManager::Push(std::make_shared<SettingUIContent>()), nullptr) << (errors.empty() ? "" : errors.back());
        Seconds(0.4f);
    }
    // The row is a node name under Rows, such as Music. The toggle component is flipped directly,
    // because Press looks for a Button.
    void ClickToggle(const std::string& row) {
        engine::Toggle* toggle = Ui<engine::Toggle>("SettingDialogView/Panel/Rows/" + row + "/Toggle");
        ASSERT_NE(toggle, nullptr);
        toggle->InternalToggle();
    }
    // The provider is in place and the video requested before the battle exists, so the dialog
    // opened afterwards meets a settled video state.
    void StartBattle(bool videoAvailable) {
        ADManager::Ins().SetProvider(std::make_unique<ReadyVideoProvider>(videoAvailable));
        ADManager::Ins().LoadRewardAd();
        battle = &engine::Node::Create("Battle Scene").AddComponent<BattleManager>();
    }
    // Searches the stored text instead of asking SettingData, so a true result proves that the
    // change reached the store.
    static bool StoredMusic() { return PPW::GetString("SettingData_Key").find("\"MusicOpening\":true") != std::string::npos; }

    SoundMagr* sound = nullptr;
    BattleManager* battle = nullptr;
    const std::string speedRow = "SettingDialogView/Panel/Rows/UpSpeed";
};

TEST_F(SettingDialogTest, TheTogglesShowAndStoreTheSettings) {
    // Vibration is switched off beforehand so that the two toggles must show different values when
    // the dialog opens.
    SettingData::Ins().SetVibrateOpening(false);
    OpenSettings();
    EXPECT_TRUE(Ui<engine::Toggle>("SettingDialogView/Panel/Rows/Music/Toggle")->IsOn());
    EXPECT_FALSE(Ui<engine::Toggle>("SettingDialogView/Panel/Rows/Vibrate/Toggle")->IsOn());
    EXPECT_EQ(TextAt("SettingDialogView/Panel/Title/Text"), LanguageMagr::Id2Text(1000103));

    ClickToggle("Music");
    EXPECT_FALSE(SettingData::Ins().MusicOpening());
    EXPECT_FALSE(StoredMusic());
    // No frame runs between the click and this check, so the volume has to change within the
    // toggle call itself.
    EXPECT_EQ(sound->Mixer()->GetFloat(engine::AudioMixer::MainVolume), -80.0f);
    ClickToggle("Music");
    EXPECT_TRUE(StoredMusic());
    EXPECT_EQ(sound->Mixer()->GetFloat(engine::AudioMixer::MainVolume), 0.0f);

    ClickToggle("Vibrate");
    EXPECT_TRUE(SettingData::Ins().VibrateOpening());
    SettingData::ResetState();  // read back from the store
    EXPECT_TRUE(SettingData::Ins().VibrateOpening());
}

TEST_F(SettingDialogTest, OnTheHomeScreenThereIsNoSpeedUpRowAndBackCloses) {
    OpenSettings();
    EXPECT_FALSE(ActiveAt(speedRow));
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    Seconds(0.3f);
    EXPECT_TRUE(UIManager::Ins().Stack().empty());
}

TEST_F(SettingDialogTest, InABattleAVideoDoublesTheSpeedAndAPressReturnsToNormal) {
    StartBattle(true);
    OpenSettings();
    ASSERT_TRUE(ActiveAt(speedRow));
    EXPECT_TRUE(ActiveAt(speedRow + "/Button/Content/Icon"));
    EXPECT_EQ(TextAt(speedRow + "/Button/Content/Text"), "战斗加速");

    ASSERT_TRUE(Press(speedRow + "/Button"));
    Seconds(0.4f);
    EXPECT_EQ(TextAt("CommonYesNoHasTitleDialogView/Panel/Title/Text"), "战斗加速");
    EXPECT_TRUE(ActiveAt("CommonYesNoHasTitleDialogView/Panel/Buttons/YesButton/Content/Icon"));
    ASSERT_TRUE(Press("CommonYesNoHasTitleDialogView/Panel/Buttons/YesButton"));
    EXPECT_EQ(battle->TimeScale(), 2);
    EXPECT_EQ(TextAt(speedRow + "/Button/Content/Text"), "恢复原速");
    EXPECT_FALSE(ActiveAt(speedRow + "/Button/Content/Icon"));

    // Gives the answered question time to leave the stack before the button beneath it is pressed
    // again.
    Seconds(0.5f);
    ASSERT_TRUE(Press(speedRow + "/Button"));  // a new video is loaded: no question this time
    EXPECT_EQ(battle->TimeScale(), 1);
    EXPECT_EQ(TextAt(speedRow + "/Button/Content/Text"), "战斗加速");
    // The one entry is the settings dialog; a question pushed by the second press would make it
    // two.
    EXPECT_EQ(UIManager::Ins().Stack().size(), 1u);
}

TEST_F(SettingDialogTest, WithoutAVideoTheSpeedUpButtonOnlyExplains) {
    StartBattle(false);
    OpenSettings();
    ASSERT_TRUE(Press(speedRow + "/Button"));
    Seconds(0.4f);
    EXPECT_EQ(TextAt("CommonYesNoDialogView/Panel/Content"), "视频还没有准备好，请稍后再试。");
    EXPECT_FALSE(ActiveAt("CommonYesNoDialogView/Panel/Buttons/NoButton"));
    EXPECT_EQ(battle->TimeScale(), 1);
}

}  // namespace
