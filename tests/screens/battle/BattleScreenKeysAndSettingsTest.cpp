// The battle screen's keyboard and its settings button, on the game booted through GameHost:
// Space spins (once per round), Tab walks the focus over the cells lit for a chosen rune and
// Enter places it there; the settings opened from the battle show the speed-up row.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BattleScreenPlayer.h"
#include "app/GameHost.h"
#include "app/ScreenshotScript.h"
#include "app/simulator/SimulatedPlayer.h"
#include "config/ConfScreenShockDataCache.h"
#include "config/LanguageMagr.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "engine/backend/InputMapper.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/ui/UIManager.h"
#include "screens/battle/BattleMainUIView.h"
#include "screens/battle/BattleScreenBoot.h"
#include "screens/rune/RuneMono.h"

namespace {

using Orvel::Event::EventManager;

constexpr int kMaxFrames = 60 * 60 * 5;

class BattleScreenKeysTest : public battletest::BattleScreenBoot {
protected:
    void SetUp() override {
        Open("zh", 11);
        ASSERT_FALSE(HasFatalFailure());
        Host().StartGame();
        std::string error;
        ASSERT_TRUE(ScreenshotScript::PlayBattle(Host().Runtime(), 0, error)) << error;
    }

    static BattleMainUIView* View() {
        auto* view = Orvel::UIFramework::UIManager::Ins().FindDisplayUIViewByClassName("BattleMainUIContent");
        return dynamic_cast<BattleMainUIView*>(view);
    }

    // Frames until `done`, the player answering the offers meanwhile but never spinning.
    bool Until(const std::function<bool()>& done, BattleScreenPlayer* player = nullptr) {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (done()) return true;
            if (player != nullptr) player->Step(false);
            Frame();
        }
        return done();
    }
};

TEST_F(BattleScreenKeysTest, SpaceSpinsOncePerRoundAndThePresentationTakesTheHeadlessTime) {
    for (int spin = 0; spin < 3; ++spin) {
        ASSERT_TRUE(Until([] { return Battle()->BattleState() == BattleStateEnum::RoleRound; }));
        Frames(2);
        const int rounds = Battle()->RoundNumber();
        GameHost::DeliverShortcutKey(engine::ShortcutKey::Space);
        ASSERT_EQ(Battle()->BattleState(), BattleStateEnum::Lotto);
        GameHost::DeliverShortcutKey(engine::ShortcutKey::Space);
        EXPECT_EQ(Battle()->RoundNumber(), rounds + 1) << "the button is dim until the next round";
        // The screen's spin presentation lasts what the headless battle waits for it.
        const float seconds = SimulatedPlayer::SpinPresentationSeconds(*Battle());
        int frames = 0;
        while (Battle()->BattleState() == BattleStateEnum::Lotto && frames < 600) {
            Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, seconds * 60, 2) << "spin " << spin;
    }
}

TEST_F(BattleScreenKeysTest, TabWalksTheLitCellsAndEnterPlacesTheChosenRuneThere) {
    BattleScreenPlayer offers;
    // Spin with the keyboard until the battle offers a rune and it is chosen.
    ASSERT_TRUE(Until(
        [] {
            const RunePlatform* platform = RunePlatform::Current();
            if (platform != nullptr && platform->SelectingRune() != nullptr) return true;
            if (Battle()->BattleState() == BattleStateEnum::RoleRound) GameHost::DeliverShortcutKey(engine::ShortcutKey::Space);
            return false;
        },
        &offers));
    Frames(30);
    BattleMainUIView* view = View();
    ASSERT_NE(view, nullptr);
    // The panel of the chosen rune replaces the spin button and says where to tap.
    EXPECT_FALSE(BattleScreenPlayer::UiNode("BattleMainUIView/BottomLayer/LottoBtn")->ActiveSelf());
    ASSERT_TRUE(BattleScreenPlayer::UiNode("BattleMainUIView/BottomLayer/InsertRuneContainer")->ActiveInHierarchy());
    auto* title = BattleScreenPlayer::UiNode("BattleMainUIView/BottomLayer/InsertRuneContainer/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), LanguageMagr::Id2Text(RunePlatform::Current()->IsFull() ? 2000005 : 2000004));
    const std::shared_ptr<BaseRune> chosen = RunePlatform::Current()->SelectingRuneShared();
    GameHost::DeliverShortcutKey(engine::ShortcutKey::Tab);
    RuneMono* first = view->FocusedCell();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsStressState());
    EXPECT_TRUE(first->IsSelectedState()) << "the focused cell's light is on";
    GameHost::DeliverShortcutKey(engine::ShortcutKey::Tab);
    RuneMono* second = view->FocusedCell();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->IsSelectedState());
    const RuneCell cell = second->Pos();
    const bool empty = second->Rune() == nullptr;

    GameHost::DeliverDeviceKey(engine::DeviceKey::Enter);
    ASSERT_TRUE(Until([] { return Battle()->BattleState() == BattleStateEnum::RoleRound; }, &offers));
    if (empty) {
        EXPECT_EQ(RunePlatform::Current()->Item(cell), chosen.get());
    }
    EXPECT_EQ(view->FocusedCell(), nullptr);
    EXPECT_FALSE(second->IsStressState());
    // Placing brings the spin button back in place of the rune panel.
    EXPECT_TRUE(BattleScreenPlayer::UiNode("BattleMainUIView/BottomLayer/LottoBtn")->ActiveInHierarchy());
    EXPECT_FALSE(BattleScreenPlayer::UiNode("BattleMainUIView/BottomLayer/InsertRuneContainer")->ActiveSelf());
}

TEST_F(BattleScreenKeysTest, TheSettingsOpenedInABattleShowTheSpeedRow) {
    ASSERT_TRUE(BattleScreenPlayer::Tap(BattleScreenPlayer::UiNode("BattleMainUIView/Top/SettingButton")));
    Frames(30);
    engine::Node* row = BattleScreenPlayer::UiNode("SettingDialogView/Panel/Rows/UpSpeed");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ActiveInHierarchy());
    // Space belongs to the dialog on top now, not to the spin button.
    GameHost::DeliverShortcutKey(engine::ShortcutKey::Space);
    EXPECT_EQ(Battle()->BattleState(), BattleStateEnum::RoleRound);
}

TEST_F(BattleScreenKeysTest, AMonstersEntranceAndTheRolesHitsShakeTheScreen) {
    auto* shaker = BattleScreenPlayer::UiNode("BattleMainUIView")->GetComponent<engine::CameraShake>();
    ASSERT_NE(shaker, nullptr);
    ASSERT_TRUE(Until([shaker] { return !shaker->IsShaking(); }));
    // A come-in clip's event asks the battle for a shake.
    const ConfigData::Conf_ScreenShock_Struct* row = ConfScreenShockDataCache::GetData(true, 1);
    ASSERT_NE(row, nullptr);
    Battle()->OnShakeOnce.Invoke(*row);
    EXPECT_EQ(shaker->IsShaking(), row->magnitude() > 0);
    ASSERT_TRUE(Until([shaker] { return !shaker->IsShaking(); }));
    // The role's hit on the monster.
    GameHost::DeliverShortcutKey(engine::ShortcutKey::Space);
    ASSERT_TRUE(Until([shaker] { return shaker->IsShaking() || Battle()->BattleState() == BattleStateEnum::RoleRoundEnd; }));
    EXPECT_TRUE(shaker->IsShaking());
}

}  // namespace
