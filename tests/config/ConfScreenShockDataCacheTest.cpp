/*
 * Checks which screen shake row answers an amount of damage. Rows are split into the role's and
 * the monster's, and within a side the smallest maximum that reaches the damage wins.
 */
#include "config/ConfScreenShockDataCache.h"

#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_ScreenShock;

// Turns a missing row into 0, an id that no row here has.
int StepId(bool sourceIsRole, std::int64_t damage) {
    const auto* row = ConfScreenShockDataCache::GetData(sourceIsRole, damage);
    return row != nullptr ? row->id() : 0;
}

TEST_F(ConfigTablesTest, ShakeStepIsTheFirstWhoseMaxReachesTheDamage) {
    InstallTable<Conf_ScreenShock>(R"([
        {"m_id":1,"m_damageSource":1,"m_maxNum":100}, {"m_id":2,"m_damageSource":1,"m_maxNum":10},
        {"m_id":3,"m_damageSource":1,"m_maxNum":1000}, {"m_id":4,"m_damageSource":2,"m_maxNum":50},
        {"m_id":5,"m_damageSource":0,"m_maxNum":500}])");
    EXPECT_EQ(StepId(true, 0), 2);
    EXPECT_EQ(StepId(true, 10), 2);
    // The role's maxima are 10, 100 and 1000 in rows 2, 1 and 3, so 11 goes to row 1.
    EXPECT_EQ(StepId(true, 11), 1);
    EXPECT_EQ(StepId(true, 1000), 3);
    EXPECT_EQ(StepId(true, 5'000'000'000LL), 3);  // above every step: the largest
    EXPECT_EQ(StepId(false, 10), 4);              // any source but 1 is the monster
    EXPECT_EQ(StepId(false, 60), 5);
    EXPECT_EQ(StepId(false, 600), 5);
}

TEST_F(ConfigTablesTest, ShakeWithoutRowsForTheSideIsAnError) {
    InstallTable<Conf_ScreenShock>(R"([{"m_id":4,"m_damageSource":2,"m_maxNum":50}])");
    LogCapture log;
    EXPECT_EQ(ConfScreenShockDataCache::GetData(true, 5), nullptr);
    EXPECT_EQ(log.Errors(), 1);
    // The missing role rows leave the monster's side usable.
    EXPECT_EQ(StepId(false, 5), 4);
}

}  // namespace
