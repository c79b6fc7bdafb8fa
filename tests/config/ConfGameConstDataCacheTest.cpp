/*
 * Checks typed reading of the game constants, which the table stores as text. The fixture installs
 * six rows, and the tests read them as int, float, string or a list split at "|". One test covers
 * values that fit the requested type and must log nothing; the other covers text that does not
 * parse and a constant without a row, where each call returns an empty or zero value and logs one
 * error.
 */
#include "config/ConfGameConstDataCache.h"

#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_GameConst;
using ConfigData::Conf_GameConst_Enum;

class ConfGameConstDataCacheTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        // Rows 5 and 6 hold text that fails as a number or as a list of ints, and there is no row
        // 7; the error test relies on all three.
        InstallTable<Conf_GameConst>(R"([
            {"m_id":1,"m_enumName":"IntervalTime","m_val":"0.5"},
            {"m_id":2,"m_enumName":"RuneSelectRate","m_val":"3"},
            {"m_id":3,"m_enumName":"PropsSelectRate","m_val":"3|5|8"},
            {"m_id":4,"m_enumName":"VibrateMilliseconds","m_val":"12"},
            {"m_id":5,"m_enumName":"VibrateAmplitudeRate","m_val":"abc"},
            {"m_id":6,"m_enumName":"VideoRewardRefreshCount","m_val":"1|x|3"}])");
    }
};

TEST_F(ConfGameConstDataCacheTest, ValuesReadAsTheirType) {
    LogCapture log;
    EXPECT_EQ(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::RuneSelectRate), 3);
    EXPECT_EQ(ConfGameConstDataCache::ValueFloat(Conf_GameConst_Enum::IntervalTime), 0.5f);
    EXPECT_EQ(ConfGameConstDataCache::ValueFloat(Conf_GameConst_Enum::RuneSelectRate), 3.0f);
    EXPECT_EQ(ConfGameConstDataCache::ValueString(Conf_GameConst_Enum::PropsSelectRate), "3|5|8");
    EXPECT_EQ(ConfGameConstDataCache::ValueIntArray(Conf_GameConst_Enum::PropsSelectRate), (std::vector<int>{3, 5, 8}));
    // Text without a separator is a list of one, not an error.
    EXPECT_EQ(ConfGameConstDataCache::ValueIntArray(Conf_GameConst_Enum::VibrateMilliseconds), (std::vector<int>{12}));
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ConfGameConstDataCacheTest, UnparsableOrMissingValuesFailTheCallWithALocatedError) {
    LogCapture log;
    // The 0 returned here looks like a configured 0; only the log tells them apart.
    EXPECT_EQ(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::VibrateAmplitudeRate), 0);
    EXPECT_TRUE(log.HasError("VibrateAmplitudeRate(5)")) << log.All();
    EXPECT_TRUE(log.HasError("\"abc\"")) << log.All();
    EXPECT_EQ(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::IntervalTime), 0);  // "0.5" is no int
    EXPECT_EQ(ConfGameConstDataCache::ValueFloat(Conf_GameConst_Enum::VibrateAmplitudeRate), 0.0f);
    // One bad piece voids the whole list: 1 and 3 are not kept from "1|x|3".
    EXPECT_TRUE(ConfGameConstDataCache::ValueIntArray(Conf_GameConst_Enum::VideoRewardRefreshCount).empty());
    EXPECT_EQ(log.Errors(), 4) << log.All();

    EXPECT_EQ(ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::GuideMinIdleTime), 0);
    EXPECT_EQ(ConfGameConstDataCache::ValueString(Conf_GameConst_Enum::GuideMinIdleTime), "");
    EXPECT_TRUE(log.HasError("GuideMinIdleTime(7)")) << log.All();
    // Two more than before: a missing row is an error even for ValueString, which has nothing to
    // parse.
    EXPECT_EQ(log.Errors(), 6);
}

}  // namespace
