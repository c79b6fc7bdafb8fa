// Tool runes: a rune used on a cell acts from that cell without being placed, through its USE
// effects, and the caller hears when they have run.

#include <gtest/gtest.h>

#include "core/effect/EffectFamilyFixture.h"

namespace {

class ToolRuneTest : public EffectFamilyTest {
protected:
    void SetUp() override {
        EffectFamilyTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10},{"m_id":2,"m_baseDamage":1,"m_effect":[20]}])");
        // Type 10 configured USE: +5 to the rune on the tool's cell.
        InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":20,"m_effectType":10,"m_triggerType":5,"m_paramDataList":[0,0,5],"m_effectRangeType":4}])");
    }
};

TEST_F(ToolRuneTest, ToolActsFromTheTargetCellAndReportsWhenItsEffectsRan) {
    const auto target = Place(1, {2, 3});
    auto tool = std::make_shared<BaseRune>(2);
    bool finished = false;
    ASSERT_TRUE(Platform().UseRune(tool, {2, 3}, [&finished] { finished = true; }));
    EXPECT_FALSE(finished);
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(finished);
    EXPECT_EQ(target->GetDamage(), 15);
    EXPECT_EQ(tool->Pos(), (RuneCell{2, 3}));
    EXPECT_FALSE(OnMachine(*tool));
    EXPECT_EQ(Platform().Item({2, 3}), target.get());
}

TEST_F(ToolRuneTest, AnEmptyCellTakesNoTool) {
    auto tool = std::make_shared<BaseRune>(2);
    bool finished = false;
    EXPECT_FALSE(Platform().UseRune(tool, {1, 1}, [&finished] { finished = true; }));
    EXPECT_FALSE(Platform().UseRune(tool, {4, 0}, {}));
    ASSERT_TRUE(RunQueue());
    EXPECT_FALSE(finished);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "道具符文无法使用在这个格子: (1, 1)"), 1);
}

}  // namespace
