/*
 * Checks how the colour codes in table rows become colours and what is shown when that fails. A
 * row is found by the id equal to the colour's enum value. A parsed colour is kept and survives a
 * change of the table, while a failing one is tried and logged again on the next request. Failures
 * show white, so the tests count errors to tell them from a real white.
 */
#include "config/ConfRuneColorTypeDataCache.h"

#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_RuneColorType;
using ConfigData::Conf_RuneColorType_Enum;
using engine::Color;

TEST_F(ConfigTablesTest, ColourCodesParseAsHtmlHex) {
    InstallTable<Conf_RuneColorType>(R"([
        {"m_id":0,"m_colorCode":"#FFFFFF"}, {"m_id":1,"m_colorCode":"#00ff00"},
        {"m_id":2,"m_colorCode":"#00F"}, {"m_id":4,"m_colorCode":"#FF000080"}])");
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::WHITE), Color(1, 1, 1, 1));
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::GREEN), Color(0, 1, 0, 1));
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::BLUE), Color(0, 0, 1, 1));
    // The fourth pair of digits is alpha: 80 in hex is 128, hence 128 / 255.
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::YELLOW), Color(1, 0, 0, 128.0f / 255.0f));

    // Cached for the run: a changed table is not read again.
    InstallTable<Conf_RuneColorType>(R"([{"m_id":1,"m_colorCode":"#000000"}])");
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::GREEN), Color(0, 1, 0, 1));
}

TEST_F(ConfigTablesTest, BadColourCodeIsLoggedOnEveryRequestAndShowsWhite) {
    InstallTable<Conf_RuneColorType>(R"([{"m_id":3,"m_colorCode":"red"}, {"m_id":1,"m_colorCode":"#12345G"}])");
    LogCapture log;
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::RED), Color::White());
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::RED), Color::White());
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.HasError("色码错误 red 格式应为 #FFFFFF")) << log.All();
    // The length is right, but G is no hex digit, so the whole code is refused.
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::GREEN), Color::White());
    EXPECT_TRUE(log.HasError("色码错误 #12345G 格式应为 #FFFFFF")) << log.All();
    // No row for the colour.
    EXPECT_EQ(ConfRuneColorTypeDataCache::GetColor(Conf_RuneColorType_Enum::BLUE), Color::White());
    // Two for red, one for green and one for the missing blue row.
    EXPECT_EQ(log.Errors(), 4);
}

}  // namespace
