/*
 * Checks how a position in the sequence of fights, counted from 0, becomes a monster. With N rows,
 * positions before N − 1 return table rows; later ones return records built from the stats of row
 * N − 1, the growth in row N and the looks of a template row drawn at random. GetStructByIndex
 * also reports the template's id through its second argument. Built records are kept, so a
 * position stays the same when asked again, and SetStructByIndex replaces one from a saved
 * template id.
 */
#include "config/ConfMonsterDataCache.h"

#include <set>

#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_Monster;
using ConfigData::Conf_Monster_Struct;
using ConfigData::TablestoreSingle;

// N = 5: rows 1–4 are fought as they are, row 5 is the increment row; bosses are rows 2 and 4.
constexpr const char* kMonsters = R"([
    {"m_id":1,"m_atk":10,"m_hp":100,"m_isBoss":false,"m_dropProps":false,"m_name":101,"m_prefabName":"m1","m_bgm":1001},
    {"m_id":2,"m_atk":20,"m_hp":200,"m_isBoss":true,"m_dropProps":true,"m_name":102,"m_prefabName":"m2","m_bgm":1011},
    {"m_id":3,"m_atk":30,"m_hp":300,"m_isBoss":false,"m_dropProps":true,"m_name":103,"m_prefabName":"m3","m_bgm":1001},
    {"m_id":4,"m_atk":40,"m_hp":400,"m_isBoss":true,"m_dropProps":false,"m_name":104,"m_prefabName":"m4","m_bgm":1021},
    {"m_id":5,"m_atk":5,"m_hp":50,"m_isBoss":false,"m_dropProps":false,"m_name":105,"m_prefabName":"m5","m_bgm":1001}
])";

class ConfMonsterDataCacheTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        InstallTable<Conf_Monster>(kMonsters);
    }
    // Returns the table's own row, so comparing pointers tells a configured row from a built
    // record.
    static const Conf_Monster_Struct* Row(int id) { return TablestoreSingle<Conf_Monster>::ins()->Item(id); }
};

TEST_F(ConfMonsterDataCacheTest, ConfiguredPositionsAreTheRowsThemselves) {
    for (int index = 0; index <= 3; ++index) {
        // Starts at a value that is no row id, so the check below shows that the call wrote it.
        int origin = -1;
        EXPECT_EQ(ConfMonsterDataCache::GetStructByIndex(index, origin), Row(index + 1)) << index;
        EXPECT_EQ(origin, index + 1);
    }
}

TEST_F(ConfMonsterDataCacheTest, LastTablePositionIsSynthesisedFromBaseAndIncrement) {
    int origin = 0;
    const Conf_Monster_Struct* monster = ConfMonsterDataCache::GetStructByIndex(4, origin);
    ASSERT_NE(monster, nullptr);
    EXPECT_NE(monster, Row(5));
    EXPECT_EQ(monster->id(), 5);
    // Row 4 is the base and row 5 the step. The number of steps is index + 2 − N, here 4 + 2 − 5 =
    // 1, giving 450 hp and 45 atk.
    EXPECT_EQ(monster->hp(), 400 + 1 * 50);
    EXPECT_EQ(monster->atk(), 40 + 1 * 5);
    // A non-boss template other than the increment row. (4 − 5) % 4 is −1 here, not 3: no boss.
    EXPECT_TRUE(origin == 1 || origin == 3) << origin;
    EXPECT_FALSE(monster->isBoss());
    EXPECT_EQ(monster->prefabName(), Row(origin)->prefabName());
    EXPECT_EQ(monster->name(), Row(origin)->name());
    EXPECT_EQ(monster->dropProps(), Row(origin)->dropProps());
    EXPECT_EQ(monster->bgm(), Row(origin)->bgm());
}

TEST_F(ConfMonsterDataCacheTest, EveryFourthPositionFromNPlusThreeIsABoss) {
    std::set<int> bossOrigins;
    std::set<int> otherOrigins;
    // These 76 positions hold 18 boss turns and 58 others, enough draws for both candidates of
    // each kind to turn up.
    for (int index = 4; index < 80; ++index) {
        int origin = 0;
        const Conf_Monster_Struct* monster = ConfMonsterDataCache::GetStructByIndex(index, origin);
        ASSERT_NE(monster, nullptr);
        // Boss turns are 8, 12, 16 and so on. The lower bound matters: (4 − 8) % 4 is also 0, yet
        // position 4 is no boss.
        const bool bossTurn = index >= 8 && (index - 8) % 4 == 0;
        EXPECT_EQ(monster->isBoss(), bossTurn) << index;
        EXPECT_EQ(monster->id(), index + 1);
        // Position 8, for example, has 8 + 2 − 5 = 5 steps: 400 + 5 × 50 = 650.
        EXPECT_EQ(monster->hp(), 400 + (index + 2 - 5) * 50) << index;
        (bossTurn ? bossOrigins : otherOrigins).insert(origin);
    }
    // The template is drawn among all candidates, never the increment row.
    EXPECT_EQ(bossOrigins, (std::set<int>{2, 4}));
    EXPECT_EQ(otherOrigins, (std::set<int>{1, 3}));
}

TEST_F(ConfMonsterDataCacheTest, SynthesisedRecordsStayCachedAcrossBattles) {
    int firstOrigin = 0;
    const Conf_Monster_Struct* first = ConfMonsterDataCache::GetStructByIndex(6, firstOrigin);
    for (int i = 0; i < 10; ++i) {
        int origin = 0;
        // The template is drawn at random, so the same pointer and the same origin ten times over
        // show that the record is kept and not drawn again.
        EXPECT_EQ(ConfMonsterDataCache::GetStructByIndex(6, origin), first);
        EXPECT_EQ(origin, firstOrigin);
    }
}

TEST_F(ConfMonsterDataCacheTest, ResumeRebuildsThePositionFromTheSavedTemplate) {
    int origin = 0;
    ConfMonsterDataCache::GetStructByIndex(40, origin);
    // Chooses a template other than the one drawn, so the checks below cannot be met by the
    // earlier record. Position 40 is a boss turn, (40 − 8) % 4 = 0, so the draw gave 2 or 4 and
    // this yields 1.
    const int savedTemplate = origin == 1 ? 3 : 1;
    ConfMonsterDataCache::SetStructByIndex(40, savedTemplate);
    const Conf_Monster_Struct* monster = ConfMonsterDataCache::GetStructByIndex(40, origin);
    EXPECT_EQ(origin, savedTemplate);
    EXPECT_EQ(monster->id(), 41);
    EXPECT_EQ(monster->prefabName(), Row(savedTemplate)->prefabName());
    // 40 + 2 − 5 = 37 steps, so 2250 hp: the strength follows from the position, and only the
    // template needs saving.
    EXPECT_EQ(monster->hp(), 400 + 37 * 50);

    // Configured positions are not touched.
    ConfMonsterDataCache::SetStructByIndex(2, 4);
    EXPECT_EQ(ConfMonsterDataCache::GetStructByIndex(2, origin), Row(3));
    EXPECT_EQ(origin, 3);

    LogCapture log;
    // There is no row 99 to serve as a template, which is reported once.
    ConfMonsterDataCache::SetStructByIndex(41, 99);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(ConfMonsterDataCacheTest, IdsAndGrowthByIndex) {
    // Indexes are clamped to the table: below 0 gives the first id, beyond the end the last one,
    // 5.
    EXPECT_EQ(ConfMonsterDataCache::GetIDByIndex(-3), 1);
    EXPECT_EQ(ConfMonsterDataCache::GetIDByIndex(0), 1);
    EXPECT_EQ(ConfMonsterDataCache::GetIDByIndex(3), 4);
    EXPECT_EQ(ConfMonsterDataCache::GetIDByIndex(100), 5);
    // The argument is an index from 0, so with five rows 4 is the last one inside and 5 the first
    // outside.
    EXPECT_FALSE(ConfMonsterDataCache::IDIndexIsOutMaxID(4));
    EXPECT_TRUE(ConfMonsterDataCache::IDIndexIsOutMaxID(5));

    const Conf_Monster_Struct* maxAttribute = nullptr;
    const Conf_Monster_Struct* addition = nullptr;
    int gap = -1;
    // Within the configured rows there is no growth: the position's own row comes back as the
    // addition, the base stays null and the gap is 0.
    ConfMonsterDataCache::GetMaxAttributeByMonsterIDIndex(3, maxAttribute, addition, gap);
    EXPECT_EQ(maxAttribute, nullptr);
    EXPECT_EQ(addition, Row(4));
    EXPECT_EQ(gap, 0);
    ConfMonsterDataCache::GetMaxAttributeByMonsterIDIndex(5, maxAttribute, addition, gap);
    EXPECT_EQ(maxAttribute, Row(4));
    EXPECT_EQ(addition, Row(5));
    // The same step count as in the built records: 5 + 2 − 5 = 2.
    EXPECT_EQ(gap, 2);
}

TEST_F(ConfMonsterDataCacheTest, HugeIndexClampsInsteadOfOverflowing) {
    int origin = 0;
    // Two billion steps of 50 hp come to about 10^11, far beyond an int, so the result must stop
    // at the largest int.
    const Conf_Monster_Struct* monster = ConfMonsterDataCache::GetStructByIndex(2'000'000'000, origin);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->hp(), std::numeric_limits<int>::max());
}

TEST_F(ConfigTablesTest, MonsterTableBreakingTheContractIsAnErrorNotACrash) {
    // A single row cannot supply both a base row and an increment row.
    InstallTable<Conf_Monster>(R"([{"m_id":1,"m_hp":10}])");
    LogCapture log;
    int origin = 7;
    EXPECT_EQ(ConfMonsterDataCache::GetStructByIndex(0, origin), nullptr);
    // On failure origin is set to 0 and does not keep the caller's 7.
    EXPECT_EQ(origin, 0);
    EXPECT_EQ(ConfMonsterDataCache::GetIDByIndex(0), 0);
    // Both calls above fail, but the broken table is reported only once.
    EXPECT_EQ(log.Errors(), 1);

    // The class keeps state between calls, so it is cleared before another table takes the place
    // of the first.
    ConfMonsterDataCache::ResetState();
    InstallTable<Conf_Monster>(R"([{"m_id":1,"m_hp":10},{"m_id":2,"m_hp":5}])");  // no boss
    EXPECT_NE(ConfMonsterDataCache::GetStructByIndex(1, origin), nullptr);  // non-boss turn: row 1
    // With N = 2 the first boss turn is N + 3 = 5. No row is a boss, so there is no template to
    // draw and the result is null.
    EXPECT_EQ(ConfMonsterDataCache::GetStructByIndex(2 + 3, origin), nullptr);
    EXPECT_TRUE(log.HasError("Boss")) << log.All();
}

}  // namespace
