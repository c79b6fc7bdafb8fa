// The built-in player's use of tool runes and items: a tool that takes its target off the
// machine goes to the weakest rune, a tool that strengthens its target to the strongest; an item
// that offers runes is used while a cell is free.

#include <gtest/gtest.h>

#include "app/simulator/BattlePolicy.h"
#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/HeldBattleFixture.h"

namespace {

class BattlePolicyTest : public HeldBattleTest {
protected:
    void SetUp() override {
        HeldBattleTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10},{"m_id":2,"m_baseDamage":30},{"m_id":5,"m_baseDamage":20},
                                                {"m_id":3,"m_baseDamage":1,"m_effect":[31]},{"m_id":4,"m_baseDamage":1,"m_effect":[41]}])");
        InstallTable<ConfigData::Conf_Effect>(R"([
          {"m_id":31,"m_effectType":6,"m_triggerType":5,"m_paramDataList":[0,0,0,0,0],"m_effectRangeType":4},
          {"m_id":41,"m_effectType":10,"m_triggerType":5,"m_paramDataList":[0,0,5],"m_effectRangeType":4},
          {"m_id":81,"m_effectType":8,"m_triggerType":5,"m_paramDataList":[1,1,0,1]}])");
        InstallTable<ConfigData::Conf_Item>(R"([{"m_id":80,"m_effectList":[81]}])");
        InstallTable<ConfigData::Conf_CanUsedEffect>(R"([{"m_id":31,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4},
                                                         {"m_id":41,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4}])");
        PlaceRune(5, {0, 0});
        PlaceRune(1, {1, 0});
        PlaceRune(2, {2, 0});
        ASSERT_TRUE(RunQueue());
    }
    void TearDown() override {
        HeldBattleTest::TearDown();
        ConfigData::TablestoreSingle<ConfigData::Conf_CanUsedEffect>::ResetState();
    }
};

TEST_F(BattlePolicyTest, DestroyingToolGoesToTheWeakestAndBuffingToolToTheStrongest) {
    const std::optional<BattlePolicy::Placement> destroy = BattlePolicy::ChoosePlacement(Platform(), BaseRune(3));
    ASSERT_TRUE(destroy);
    EXPECT_EQ(destroy->kind, BattlePolicy::PlacementKind::Use);
    EXPECT_EQ(destroy->cell, (RuneCell{1, 0}));

    const std::optional<BattlePolicy::Placement> buff = BattlePolicy::ChoosePlacement(Platform(), BaseRune(4));
    ASSERT_TRUE(buff);
    EXPECT_EQ(buff->kind, BattlePolicy::PlacementKind::Use);
    EXPECT_EQ(buff->cell, (RuneCell{2, 0}));
}

TEST_F(BattlePolicyTest, AnItemOfferingRunesIsUsedWhileACellIsFree) {
    auto offer = std::make_shared<BaseProps>(80);
    Battle().ObtainProps(offer);
    EXPECT_EQ(BattlePolicy::ChoosePropsToUse(Battle()), offer.get());
    for (int i = 0; i < RunePlatform::CellCount; ++i) {
        if (Platform().Item({i % 4, i / 4}) == nullptr) PlaceRune(1, {i % 4, i / 4});
    }
    ASSERT_TRUE(RunQueue());
    // Full machine, healthy role, plain monster: nothing to use.
    EXPECT_EQ(BattlePolicy::ChoosePropsToUse(Battle()), nullptr);
}

}  // namespace
