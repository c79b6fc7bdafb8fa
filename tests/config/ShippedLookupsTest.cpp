// The lookups over the shipped content: every read the game makes through them answers without a
// data error, so content and lookups agree on formats (constants, colour codes, the monster and
// role level contracts).

#include <gtest/gtest.h>

#include "config/ConfGameConstDataCache.h"
#include "config/ConfMonsterDataCache.h"
#include "config/ConfRoleLvDataCache.h"
#include "config/ConfRuneColorTypeDataCache.h"
#include "config/ConfScreenShockDataCache.h"
#include "config/ConfigData/Conf_Role.h"
#include "config/LanguageMagr.h"
#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using namespace ConfigData;

// Runs the lookups against the real asset folder instead of tables installed by the test.
class ShippedLookupsTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        // Set after the base SetUp, so these roots are the ones in force when the test body runs.
        engine::Assets::SetRoots({RR_ASSET_DIR});
    }
};

TEST_F(ShippedLookupsTest, GameConstantsReadAsTheirTypes) {
    LogCapture log;
    EXPECT_GT(ConfGameConstDataCache::ValueFloat(Conf_GameConst_Enum::IntervalTime), 0.0f);
    EXPECT_GT(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::RuneSelectRate), 0);
    EXPECT_GT(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::PropsSelectRate), 0);
    EXPECT_GT(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::VibrateMilliseconds), 0);
    const float amplitude = ConfGameConstDataCache::ValueFloat(Conf_GameConst_Enum::VibrateAmplitudeRate);
    EXPECT_GE(amplitude, 0.0f);
    EXPECT_LE(amplitude, 1.0f);
    // Zero is accepted here and for the amplitude and idle time, while the constants checked with
    // EXPECT_GT must be positive.
    EXPECT_GE(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::VideoRewardRefreshCount), 0);
    EXPECT_GE(ConfGameConstDataCache::ValueFloat(Conf_GameConst_Enum::GuideMinIdleTime), 0.0f);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ShippedLookupsTest, EveryRuneColourParses) {
    LogCapture log;
    // The returned colour is dropped on purpose: a code that fails to parse shows up as a logged
    // error, which the next line counts.
    for (const auto& member : EnumMembers<Conf_RuneColorType_Enum>()) ConfRuneColorTypeDataCache::GetColor(member.value);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ShippedLookupsTest, MonsterSequenceAndRoleLevelsAnswerWithoutErrors) {
    LogCapture log;
    for (int index = 0; index < 200; ++index) {
        int origin = 0;
        const Conf_Monster_Struct* monster = ConfMonsterDataCache::GetStructByIndex(index, origin);
        ASSERT_NE(monster, nullptr) << index;
        // Ids start at 1 and indices at 0, so index 0 gives id 1 and index 199 gives id 200. The
        // match has to hold for all 200 indices, including any beyond the table's own rows.
        EXPECT_EQ(monster->id(), index + 1);
        EXPECT_GT(monster->hp(), 0) << index;
    }
    const Conf_Role* roles = TablestoreSingle<Conf_Role>::ins();
    ASSERT_NE(roles, nullptr);
    // Every role in the table must have positive health at levels 1 to 50; the streamed role id
    // and level identify a failing pair.
    for (const Conf_Role_Struct& role : roles->DataList())
        for (int lv = 1; lv <= 50; ++lv) EXPECT_GT(ConfRoleLvDataCache::GetMaxHpByRoleLv(role.id(), lv), 0) << role.id() << " " << lv;
    EXPECT_NE(ConfScreenShockDataCache::GetData(true, 1), nullptr);
    EXPECT_NE(ConfScreenShockDataCache::GetData(false, 1), nullptr);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ShippedLookupsTest, ResumeQuestionTextsExist) {
    // rfind with position 0 matches only at the start, so it returns 0 exactly when the text
    // begins with "[T:". A missing id 1000017 would give "[T:1000017]" and fail. The argument 41
    // fills a placeholder where the text has one.
    for (int id : {1000017, 1000013, 1000014, 1000003}) EXPECT_NE(LanguageMagr::Id2Text(id, 41).rfind("[T:", 0), 0u) << id;
}

}  // namespace
