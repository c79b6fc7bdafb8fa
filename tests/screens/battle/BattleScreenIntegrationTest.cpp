// The whole game booted through the composition root (GameHost) and a battle played on the
// battle screen only by pointer presses on its nodes — the home screen's battle button, the
// opening comic, the spin button, the lit cells for a chosen rune and the items of the item bar —
// until it has seen a kill, a rune placed by the player and an item used.
//
// The rune offer and the item offer are answered through their contents' own contracts (a pick
// becomes the platform's selecting rune; the item is taken); where this tree has no view for
// them, a bare stand-in view lets the contents be shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BattleScreenPlayer.h"
#include "app/ScreenshotScript.h"
#include "core/battle/Monster.h"
#include "core/battle/MonsterData.h"
#include "core/battle/props/BaseProps.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "engine/ui/Slider.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "screens/battle/BattleScreenBoot.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

namespace {

using Orvel::Event::EventManager;

constexpr int kMaxFrames = 60 * 60 * 20;

class BattleScreenIntegrationTest : public battletest::BattleScreenBoot {
protected:
    void SetUp() override {
        Open("zh", 11);
        EventManager::AddListener<InsertedRuneToPlatformEve>(this, &BattleScreenIntegrationTest::OnInserted);
        EventManager::AddListener<UsedPropEve>(this, &BattleScreenIntegrationTest::OnUsed);
    }
    void TearDown() override {
        EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &BattleScreenIntegrationTest::OnInserted);
        EventManager::RemoveListener<UsedPropEve>(this, &BattleScreenIntegrationTest::OnUsed);
        BattleScreenBoot::TearDown();
    }

    void OnInserted(const InsertedRuneToPlatformEve* e) {
        if (e->InsertRune() != nullptr) placed.push_back(e->InsertRune()->weak_from_this().lock());
    }
    void OnUsed(const UsedPropEve* e) { used.push_back(e->Props()->Uid()); }

    std::vector<std::shared_ptr<BaseRune>> placed;
    std::vector<int> used;
};

TEST_F(BattleScreenIntegrationTest, APlayerWithAMouseKillsPlacesARuneAndUsesAnItem) {
    ASSERT_FALSE(HasFatalFailure());
    Host().StartGame();
    std::string error;
    ASSERT_TRUE(ScreenshotScript::PlayBattle(Host().Runtime(), 0, error)) << error;

    BattleScreenPlayer player;
    int frames = 0;
    auto goalReached = [&] {
        const BattleManager* battle = Battle();
        return battle != nullptr && battle->KillMonsterCount() >= 1 && !placed.empty() && !used.empty();
    };
    while (frames < kMaxFrames && !goalReached()) {
        const BattleManager* battle = Battle();
        if (battle == nullptr || battle->BattleState() == BattleStateEnum::BattleOver) break;
        player.Step();
        Frame();
        ++frames;
    }
    ASSERT_TRUE(goalReached()) << "after " << frames << " frames: kills " << (Battle() ? Battle()->KillMonsterCount() : -1)
                               << ", placed " << placed.size() << ", used " << used.size();
    // Every act was a press on the screen.
    EXPECT_GE(player.Done().spins, 1);
    EXPECT_GE(player.Done().runesPlaced, 1);
    EXPECT_GE(player.Done().itemsUsed, 1);

    // Let the last act settle, then the screen shows what the battle holds.
    Frames(120);
    const RunePlatform* platform = RunePlatform::Current();
    const RuneMonoPlatform* views = RuneMonoPlatform::Current();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(views, nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const RuneMono* view = views->Item(x, y);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->Rune(), platform->Item(x, y)) << "cell " << x << "," << y;
        }
    }
    for (int uid : used) {
        EXPECT_EQ(BattleScreenPlayer::UiNode("BattleMainUIView/PropsLayer/Content/Props" + std::to_string(uid)), nullptr);
    }
    const Monster* monster = Battle()->Monster();
    auto* bar = BattleScreenPlayer::UiNode("BattleMainUIView/BattleLayer/MonsterHud/Hp")->GetComponent<engine::Slider>();
    ASSERT_NE(monster, nullptr);
    EXPECT_FLOAT_EQ(bar->Value(), static_cast<float>(monster->Data()->Hp()));
    EXPECT_EQ(log.Errors(), 0) << log.OfLevel(engine::LogLevel::Error).front().text;
}

}  // namespace
