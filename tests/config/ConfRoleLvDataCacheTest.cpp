/*
 * Checks how a role's row is found by level and how maximum health is worked out past the last
 * row. Below the highest level a role answers with the value of the matching row; from the highest
 * level on, that row's value is an increment added to the level before it. Log captures tell quiet
 * answers from those that also report an error.
 */
#include "config/ConfRoleLvDataCache.h"

#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_RoleLv;

// Role 1: levels 1–10, 100 per level up to 500 at level 9; level 10 is the increment (50).
// Role 2: levels 3–5 only, listed out of order.
constexpr const char* kRoleLevels = R"([
    {"m_id":1,"m_roleId":1,"m_lv":1,"m_maxHp":100}, {"m_id":2,"m_roleId":1,"m_lv":2,"m_maxHp":150},
    {"m_id":3,"m_roleId":1,"m_lv":3,"m_maxHp":200}, {"m_id":4,"m_roleId":1,"m_lv":4,"m_maxHp":250},
    {"m_id":5,"m_roleId":1,"m_lv":5,"m_maxHp":300}, {"m_id":6,"m_roleId":1,"m_lv":6,"m_maxHp":350},
    {"m_id":7,"m_roleId":1,"m_lv":7,"m_maxHp":400}, {"m_id":8,"m_roleId":1,"m_lv":8,"m_maxHp":450},
    {"m_id":9,"m_roleId":1,"m_lv":9,"m_maxHp":500}, {"m_id":10,"m_roleId":1,"m_lv":10,"m_maxHp":50},
    {"m_id":21,"m_roleId":2,"m_lv":5,"m_maxHp":30}, {"m_id":22,"m_roleId":2,"m_lv":3,"m_maxHp":300},
    {"m_id":23,"m_roleId":2,"m_lv":4,"m_maxHp":400}
])";

class ConfRoleLvDataCacheTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        InstallTable<Conf_RoleLv>(kRoleLevels);
    }
};

TEST_F(ConfRoleLvDataCacheTest, MaxHpGrowsByTheIncrementRowFromItsLevelOn) {
    LogCapture log;
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(1, 1), 100);
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(1, 9), 500);
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(1, 10), 550);
    // The increment counts once at level 10 and once more for each level above: 500 + 3 * 50 =
    // 650.
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(1, 12), 650);
    // The highest level is the one with the highest m_lv, not the last row.
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(2, 4), 400);
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(2, 5), 430);
    // The level 5 row holds the increment 30 and level 4 the base 400, so level 7 gives 400 + 3 *
    // 30 = 490.
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(2, 7), 490);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ConfRoleLvDataCacheTest, RowsByLevelFallBackToTheHighestLevel) {
    EXPECT_EQ(ConfRoleLvDataCache::GetStructByRoleLv(1, 4)->id(), 4);
    EXPECT_EQ(ConfRoleLvDataCache::GetStructByRoleLv(1, 30)->id(), 10);
    // Level 1 lies below role 2's rows, yet the fallback is still its highest level, the row with
    // id 21.
    EXPECT_EQ(ConfRoleLvDataCache::GetStructByRoleLv(2, 1)->id(), 21);
    EXPECT_EQ(ConfRoleLvDataCache::GetStructByRoleLv(3, 1), nullptr);
}

TEST_F(ConfRoleLvDataCacheTest, LevelBelowTheRowsIsLoggedAndAnsweredWithTheRowFound) {
    LogCapture log;
    // The value is that of the fallback row as it stands, with no growth added.
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(2, 1), 30);
    EXPECT_TRUE(log.HasError("取不到这个角色(2),这个等级(1)的数据!")) << log.All();
}

TEST_F(ConfRoleLvDataCacheTest, RoleWithoutRowsFailsTheCall) {
    LogCapture log;
    EXPECT_EQ(ConfRoleLvDataCache::GetMaxHpByRoleLv(7, 3), 0);
    EXPECT_TRUE(log.HasError("取不到这个角色(7),这个等级(3)的数据!")) << log.All();
}

// Uses the base fixture, so just these rows are installed. Reading stops at row 2, which repeats
// level 1: row 1 stays, and level 2 falls back to it as the highest level known.
TEST_F(ConfigTablesTest, RepeatedRoleLevelStopsTheBuild) {
    InstallTable<Conf_RoleLv>(R"([
        {"m_id":1,"m_roleId":1,"m_lv":1,"m_maxHp":100}, {"m_id":2,"m_roleId":1,"m_lv":1,"m_maxHp":999},
        {"m_id":3,"m_roleId":1,"m_lv":2,"m_maxHp":50}])");
    // Opened after the install and still sees the error, because the build runs at the first read.
    LogCapture log;
    EXPECT_EQ(ConfRoleLvDataCache::GetStructByRoleLv(1, 1)->id(), 1);
    EXPECT_EQ(ConfRoleLvDataCache::GetStructByRoleLv(1, 2)->id(), 1);  // row 3 was never read
    // Two reads but one error: the second read does not build again.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.HasError("Conf_RoleLv")) << log.All();
}

}  // namespace
