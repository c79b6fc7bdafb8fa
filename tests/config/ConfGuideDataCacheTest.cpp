/*
 * Checks which screen name a guide step leads to, and that a view value outside the enumeration
 * gives an empty name and an error.
 */
#include "config/ConfGuideDataCache.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_Guide_Guide;

// Needs the table fixture because the steps are read back from an installed table, one for each of
// the view values 1 to 4.
TEST_F(ConfigTablesTest, GuideViewNamesByScreen) {
    InstallTable<Conf_Guide_Guide>(R"([{"m_id":1,"m_view":1},{"m_id":2,"m_view":2},{"m_id":3,"m_view":3},{"m_id":4,"m_view":4}])");
    const auto* steps = ConfigData::TablestoreSingle<Conf_Guide_Guide>::ins();
    EXPECT_EQ(ConfGuideDataCache::GetViewName(*steps->Item(1)), "BattleMainUIContent");
    EXPECT_EQ(ConfGuideDataCache::GetViewName(*steps->Item(2)), "SelectRuneUIContent");
    EXPECT_EQ(ConfGuideDataCache::GetViewName(*steps->Item(3)), "ObtainPropsUIContent");
    EXPECT_EQ(ConfGuideDataCache::GetViewName(*steps->Item(4)), "OpeningComicUIContent");
}

TEST(ConfGuideDataCacheTest, ViewOutsideTheEnumerationIsAnError) {
    using namespace ConfigData;
    // GetViewName works on the row it is handed, so this step is built directly with view 7 and
    // the test needs neither a table nor the fixture.
    const Conf_Guide_Guide_Struct step(1, Conf_Guide_GuideType_Enum::Talk, static_cast<Conf_View_Enum>(7), "", false, 0, {}, {},
                                       Conf_Guide_TriggerType_Enum::Def, {}, 0.0f, Conf_Guide_TriggerType_Enum::Def);
    LogCapture log;
    EXPECT_EQ(ConfGuideDataCache::GetViewName(step), "");
    EXPECT_TRUE(log.HasError("m_view = 7")) << log.All();
}

}  // namespace
