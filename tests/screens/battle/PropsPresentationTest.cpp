// With a screen: the item's view pulses when the item fires and the extra-damage projectile flies
// from it; the timing of the effect is the same as without the view.

#include <gtest/gtest.h>

#include "screens/props/PropsAnimUtils.h"
#include "screens/battle/BattleScreenPresentation.h"
#include "screens/props/PropsMono.h"
#include "core/effect/HeldBattleFixture.h"
#include "engine/tween/Tweens.h"

namespace {

class PropsPresentationTest : public HeldBattleTest {
protected:
    void SetUp() override {
        HeldBattleTest::SetUp();
        engine::Tweens::Install(Runtime());
        InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":1,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[5]}])");
        InstallTable<ConfigData::Conf_Item>(R"([{"m_id":71,"m_effectList":[1]}])");
        WriteAsset(std::string(BattleScreenPresentation::kProjectileTemplate) + ".json", R"({"name":"UI_Causeharm"})");
    }

    // Frames until the item's AFTER_ROLE_ATTACK queue has run, watching the view meanwhile.
    int RunStrike(BaseProps& item, engine::Node* view) {
        item.OnAfterRoleAttack();
        bool done = false;
        Executor().OnEffectQueueExecuteFinish.Attach([&done] { done = true; });
        Executor().SortAndExecute();
        int frames = 0;
        while (!done && frames < 600) {
            Frames(1);
            ++frames;
            if (view != nullptr) {
                maxScale = std::max(maxScale, view->Rect().LocalScale().x);
                if (engine::Node* projectile = view->Find("UI_Causeharm"); projectile != nullptr && projectile->ActiveSelf())
                    sawProjectile = true;
            }
        }
        return frames;
    }
    float maxScale = 0;
    bool sawProjectile = false;
};

TEST_F(PropsPresentationTest, TheViewPulsesAndTheProjectileFliesWithoutChangingTheTiming) {
    auto headless = std::make_shared<BaseProps>(71);
    Battle().ObtainProps(headless);
    const int framesWithoutView = RunStrike(*headless, nullptr);

    auto shown = std::make_shared<BaseProps>(71);
    Battle().ObtainProps(shown);
    PropsMono& view = engine::Node::Create("ItemView").AddComponent<PropsMono>();
    view.SetProps(shown);
    BattleScreenPresentation presentation;
    Battle().SetPresentation(&presentation);
    presentation.RegisterPropsMono(*shown, view);
    const int framesWithView = RunStrike(*shown, &view.GetNode());

    EXPECT_EQ(framesWithView, framesWithoutView);
    EXPECT_GT(maxScale, 1.05f);
    EXPECT_LE(maxScale, PropsAnimUtils::kPulseScale + 1e-4f);
    EXPECT_TRUE(sawProjectile);
    EXPECT_EQ(MonsterHp(), kMonsterHp - 10);
    // The projectile goes back to the pool two seconds after it was made, and the next strike
    // flies it again instead of making another.
    Seconds(2);
    engine::Node* projectile = view.GetNode().Find("UI_Causeharm");
    ASSERT_NE(projectile, nullptr);
    EXPECT_FALSE(projectile->ActiveSelf());
    EXPECT_EQ(presentation.ProjectilesIdle(), 1);
    sawProjectile = false;
    RunStrike(*shown, &view.GetNode());
    EXPECT_TRUE(sawProjectile);
    EXPECT_EQ(presentation.ProjectilesMade(), 1);
    EXPECT_EQ(presentation.ProjectilesIdle(), 0);
    Battle().SetPresentation(nullptr);
}

TEST_F(PropsPresentationTest, TheViewShowsTheCountBadgeOnlyAboveZero) {
    auto item = std::make_shared<BaseProps>(71);
    item->SetCount(0);
    PropsMono& view = engine::Node::Create("Item").AddComponent<PropsMono>();
    view.SetProps(item);
    EXPECT_FALSE(view.IsCountShown());
    item->SetCount(2);
    view.SetProps(item);
    EXPECT_TRUE(view.IsCountShown());
    EXPECT_EQ(view.ShownCount(), 2);
    EXPECT_TRUE(view.IsBtnEnabled());
    view.SetProps(nullptr);
    EXPECT_EQ(view.Props(), nullptr);
    EXPECT_FALSE(view.IsCountShown());
}

}  // namespace
