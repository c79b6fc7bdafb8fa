// The whole game booted as the executable boots it (GameHost), driven through pointer input the
// way a player drives it: home → settings → music off → back.

#include <gtest/gtest.h>

#include <string>

#include "core/archive/PPW.h"
#include "core/archive/SettingData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundMagr.h"
#include "scenes/GameLauncher.h"
#include "screens/HostedGame.h"

namespace gametest {
namespace {

constexpr const char* kDialog = "SettingDialogView";
constexpr const char* kMusicToggle = "SettingDialogView/Panel/Rows/Music/Toggle";

class HomeSettingsIntegrationTest : public HostedGameTest {
protected:
    // Whether the node's own picture is drawn: the node active and its graphic enabled.
    static bool Drawn(const std::string& path) {
        engine::Node* node = UiNode(path);
        if (!node || !node->ActiveInHierarchy()) return false;
        const engine::Graphic* graphic = node->GetComponent<engine::Graphic>();
        return graphic && graphic->Enabled();
    }
};

TEST_F(HomeSettingsIntegrationTest, TheDialogFadesInOverTheHomeScreenAndTheSwitchMovesItsKnob) {
    ASSERT_TRUE(BootToHome());
    Tap("HomeMainUIView/Top/SettingButton");
    ASSERT_TRUE(ActiveAt(kDialog));
    const engine::CanvasGroup* group = UiNode(kDialog)->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The entrance fades the dialog in: partly transparent at first, then fully shown.
    Frames(2);
    EXPECT_LT(group->alpha, 1.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The backdrop dims the home screen, it does not hide it.
    const engine::Graphic* backdrop = UiNode("SettingDialogView/Mask")->GetComponent<engine::Graphic>();
    EXPECT_GT(backdrop->GetColor().a, 0.5f);
    EXPECT_LT(backdrop->GetColor().a, 0.9f);
    EXPECT_TRUE(ActiveAt("HomeMainUIView"));

    // One knob at a time: on the right while on, on the left once off.
    const std::string on = std::string(kMusicToggle) + "/On/Knob";
    const std::string off = std::string(kMusicToggle) + "/KnobOff";
    EXPECT_TRUE(Drawn(on));
    Tap(kMusicToggle);
    Seconds(0.3f);
    EXPECT_FALSE(Drawn(on));
    EXPECT_TRUE(Drawn(off));
    EXPECT_TRUE(Errors("BattleMainUIView").empty());
}

TEST_F(HomeSettingsIntegrationTest, SwitchingMusicOffInTheSettingsIsStoredAndMutes) {
    ASSERT_TRUE(BootToHome());
    Tap("HomeMainUIView/Top/SettingButton");
    ASSERT_TRUE(ActiveAt(kDialog));
    Seconds(0.4f);  // the dialog's entry
    ASSERT_TRUE(Ui<engine::Toggle>(kMusicToggle)->IsOn());
    Tap(kMusicToggle);
    EXPECT_FALSE(Ui<engine::Toggle>(kMusicToggle)->IsOn());
    EXPECT_FALSE(SettingData::Ins().MusicOpening());
    EXPECT_NE(PPW::GetString("SettingData_Key").find("\"MusicOpening\":false"), std::string::npos);
    EXPECT_EQ(SoundMagr::Ins()->Mixer()->GetFloat(engine::AudioMixer::MainVolume), -80.0f);

    EXPECT_TRUE(GameLauncher::OnDeviceKeyReleased(true));
    Seconds(0.3f);
    EXPECT_FALSE(ActiveAt(kDialog));
    EXPECT_TRUE(ActiveAt("HomeMainUIView"));
    // Back on the home screen (a full screen) the back key is not handled.
    EXPECT_FALSE(GameLauncher::OnDeviceKeyReleased(true));
}

}  // namespace
}  // namespace gametest
