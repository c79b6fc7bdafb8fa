#include <gtest/gtest.h>

#include <string>

#include "config/ConfMonsterDataCache.h"
#include "config/GameConfig.h"
#include "core/archive/PPW.h"
#include "core/archive/SettingData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameLauncher.h"
#include "framework/scene/SceneInfo.h"
#include "framework/scene/SceneMagr.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/sound/SoundMagr.h"
#include "screens/ScreenTestKit.h"
#include "services/ad/ADManager.h"

namespace gametest {

// The whole game booted headless as the application boots it, driven through pointer input the
// way a player drives it: home → settings → music off → back.
class HomeSettingsIntegrationTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GameConfig::SetIns(GameConfig{});
    }

    // A tap (press and release) at the centre of the node's rectangle, delivered by the event
    // system in the next frame.
    void Tap(const std::string& path) {
        engine::Node* node = UiNode(path);
        ASSERT_NE(node, nullptr) << path;
        const engine::Vector2 at = node->Rect().WorldRect().center();
        engine::EventSystem* events = engine::EventSystem::Current();
        engine::PointerInput input;
        input.position = at;
        input.kind = engine::PointerInput::Kind::Down;
        events->QueuePointer(input);
        input.kind = engine::PointerInput::Kind::Up;
        events->QueuePointer(input);
        Frames();
    }
};

TEST_F(HomeSettingsIntegrationTest, SwitchingMusicOffInTheSettingsIsStoredAndMutes) {
    managers->AddComponent<SoundMagr>();
        GameLauncher::Boot({}, *managers);
    ASSERT_TRUE(Until([] { return ActiveAt("HomeMainUIView") && !SceneMagr::Ins()->loading; }, 1200));
    Seconds(3.5f);  // the simulated splash advertisement has gone

    Tap("HomeMainUIView/Top/SettingButton");
    ASSERT_TRUE(ActiveAt("SettingDialogView"));
    Seconds(0.4f);  // the dialog's entry
    const std::string toggle = "SettingDialogView/Panel/Rows/Music/Toggle";
    ASSERT_TRUE(Ui<engine::Toggle>(toggle)->IsOn());
    Tap(toggle);
    EXPECT_FALSE(Ui<engine::Toggle>(toggle)->IsOn());
    EXPECT_FALSE(SettingData::Ins().MusicOpening());
    EXPECT_NE(PPW::GetString("SettingData_Key").find("\"MusicOpening\":false"), std::string::npos);
    EXPECT_EQ(SoundMagr::Ins()->Mixer()->GetFloat(engine::AudioMixer::MainVolume), -80.0f);

    EXPECT_TRUE(GameLauncher::OnDeviceKeyReleased(true));
    Seconds(0.3f);
    EXPECT_FALSE(ActiveAt("SettingDialogView"));
    EXPECT_TRUE(ActiveAt("HomeMainUIView"));
    // Back on the home screen (a full screen) the back key is not handled.
    EXPECT_FALSE(GameLauncher::OnDeviceKeyReleased(true));
}

}  // namespace gametest
