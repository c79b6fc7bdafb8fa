// The built-in player's use of tool runes: a tool that takes its target off the machine goes to
// the weakest rune, a tool that strengthens its target to the strongest.

#include <gtest/gtest.h>

#include "app/simulator/BattlePolicy.h"
#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "core/effect/EffectTestFixture.h"

namespace {

// Sets up three placed runes of different strength and two tool runes that are never placed, only
// offered to the policy.
class BattlePolicyToolTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Runes 1, 2 and 5 have base damage 10, 30 and 20. Runes 3 and 4 are the tools, tied to
        // effects 31 and 41 below.
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10},{"m_id":2,"m_baseDamage":30},{"m_id":5,"m_baseDamage":20},
                                                {"m_id":3,"m_baseDamage":1,"m_effect":[31]},{"m_id":4,"m_baseDamage":1,"m_effect":[41]}])");
        InstallTable<ConfigData::Conf_Effect>(R"([
          {"m_id":31,"m_effectType":6,"m_triggerType":5,"m_paramDataList":[0,0,0,0,0],"m_effectRangeType":4},
          {"m_id":41,"m_effectType":10,"m_triggerType":5,"m_paramDataList":[0,0,5],"m_effectRangeType":4}])");
        InstallTable<ConfigData::Conf_CanUsedEffect>(R"([{"m_id":31,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4},
                                                         {"m_id":41,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4}])");
        // The first cell gets the middle rune, so a policy that just took the first rune it met
        // would fail both checks.
        PlaceRune(5, {0, 0});
        PlaceRune(1, {1, 0});
        PlaceRune(2, {2, 0});
        ASSERT_TRUE(RunQueue());
    }
    void TearDown() override {
        EffectTest::TearDown();
        // The table is shared by the whole program, so its rows are removed before another test
        // can see them.
        ConfigData::TablestoreSingle<ConfigData::Conf_CanUsedEffect>::ResetForTests();
    }
};

TEST_F(BattlePolicyToolTest, DestroyingToolGoesToTheWeakestAndBuffingToolToTheStrongest) {
    // Tool 3 carries effect 31 and has to pick the rune with damage 10, at cell (1, 0).
    const std::optional<BattlePolicy::Placement> destroy = BattlePolicy::ChoosePlacement(Platform(), BaseRune(3));
    ASSERT_TRUE(destroy);
    EXPECT_EQ(destroy->kind, BattlePolicy::PlacementKind::Use);
    EXPECT_EQ(destroy->cell, (RuneCell{1, 0}));

    // Tool 4 carries effect 41 and has to pick the rune with damage 30, at cell (2, 0).
    const std::optional<BattlePolicy::Placement> buff = BattlePolicy::ChoosePlacement(Platform(), BaseRune(4));
    ASSERT_TRUE(buff);
    EXPECT_EQ(buff->kind, BattlePolicy::PlacementKind::Use);
    EXPECT_EQ(buff->cell, (RuneCell{2, 0}));
}

}  // namespace
