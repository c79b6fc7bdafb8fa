/*
 * Checks which runes count as tools and on which targets a tool may be used. A rune is a tool when
 * one of its effect ids has a row in the Conf_CanUsedEffect table installed here; that row then
 * judges the target by id type, id and range. Tool builds a rune from its effects and At builds
 * one from its cell, and the tests hand such pairs to CanUseTo.
 */
#include "core/rune/ConfCanUsedEffectDataCache.h"

#include "config/FakeRune.h"
#include "support/LogCapture.h"
#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_CanUsedEffect;
using ConfigData::Conf_Qualitytype_Enum;
using ConfigData::Conf_Rune;
using ConfigData::Conf_RuneColorType_Enum;
using ConfigData::Conf_RuneType_Enum;

// m_usedToIdType: RUNE 1, ATTRIBUTE 2, COLOR 3, HIDE_TYPE 4, QUALITY 5, FORM_PLATFORM 6.
// m_effectRangeType: ALL 4, CENTER_4 5, EDGE_CIRCLE 6, CROSS 2.
constexpr const char* kToolEffects = R"([
    {"m_id":501,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4},
    {"m_id":502,"m_usedToIdType":2,"m_usedToID":0,"m_effectRangeType":5},
    {"m_id":503,"m_usedToIdType":6,"m_usedToID":0,"m_effectRangeType":4},
    {"m_id":511,"m_usedToIdType":1,"m_usedToID":1201,"m_effectRangeType":2},
    {"m_id":512,"m_usedToIdType":2,"m_usedToID":4,"m_effectRangeType":4},
    {"m_id":513,"m_usedToIdType":3,"m_usedToID":3,"m_effectRangeType":4},
    {"m_id":514,"m_usedToIdType":4,"m_usedToID":7,"m_effectRangeType":4},
    {"m_id":515,"m_usedToIdType":5,"m_usedToID":5,"m_effectRangeType":6}
])";

class ConfCanUsedEffectDataCacheTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        // Effects 100 and 101, which the tests below also use, have no row in this table and so do
        // not make a rune a tool.
        InstallTable<Conf_CanUsedEffect>(kToolEffects);
    }
    static FakeRune Tool(std::vector<int> effects) {
        FakeRune tool;
        tool.effects = std::move(effects);
        return tool;
    }
    static FakeRune At(int x, int y) {
        FakeRune rune;
        rune.x = x;
        rune.y = y;
        return rune;
    }
};

TEST_F(ConfCanUsedEffectDataCacheTest, CanUseWhenAnyEffectIsATool) {
    // Rune 1 qualifies through its second effect although 503 is a row that CanUseTo refuses:
    // CanUse only asks whether a row exists. Rune 3 has no effect list, which counts as no tool.
    InstallTable<Conf_Rune>(R"([{"m_id":1,"m_effect":[100,503]},{"m_id":2,"m_effect":[100,101]},{"m_id":3}])");
    const auto* runes = ConfigData::TablestoreSingle<Conf_Rune>::ins();
    EXPECT_TRUE(ConfCanUsedEffectDataCache::CanUse(*runes->Item(1)));
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUse(*runes->Item(2)));
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUse(*runes->Item(3)));
}

TEST_F(ConfCanUsedEffectDataCacheTest, AnyTargetEverywhereWithIdZeroAndRangeAll) {
    // 100 has no row and is passed over, so 501 decides for all 16 cells.
    const FakeRune tool = Tool({100, 501});
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_TRUE(ConfCanUsedEffectDataCache::CanUseTo(tool, At(x, y))) << x << "," << y;
}

TEST_F(ConfCanUsedEffectDataCacheTest, CentreRangeAdmitsOnlyTheCentralCells) {
    // The first tool effect decides: 502 (CENTER_4) before 501 (ALL).
    const FakeRune tool = Tool({502, 501});
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            // Four of the 16 cells qualify. If 501 were consulted after 502 refused, the corner
            // (0,0) would come out true.
            const bool centre = (x == 1 || x == 2) && (y == 1 || y == 2);
            EXPECT_EQ(ConfCanUsedEffectDataCache::CanUseTo(tool, At(x, y)), centre) << x << "," << y;
        }
}

TEST_F(ConfCanUsedEffectDataCacheTest, TargetIsComparedByTheRowsIdType) {
    // Both targets share the corner cell, which EDGE_CIRCLE admits, so a refusal of `other` comes
    // from the compared value and not from the range. For 511 that value is the rune id: 1201
    // passes, 1202 does not.
    FakeRune match = At(0, 0);
    match.confId = 1201;
    match.type = Conf_RuneType_Enum::ANIMAL;
    match.color = Conf_RuneColorType_Enum::RED;
    match.hideType = 7;
    match.quality = Conf_Qualitytype_Enum::QUALITY_ORANGE;
    FakeRune other = At(0, 0);
    other.confId = 1202;

    for (int effect : {511, 512, 513, 514, 515}) {
        EXPECT_TRUE(ConfCanUsedEffectDataCache::CanUseTo(Tool({effect}), match)) << effect;
        EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUseTo(Tool({effect}), other)) << effect;
    }
    // Without a source cell CROSS does not restrict; EDGE_CIRCLE does.
    match.x = 2;
    // (2,2) lies off the edge, so 515 now refuses the same rune that it accepted at (0,0).
    match.y = 2;
    EXPECT_TRUE(ConfCanUsedEffectDataCache::CanUseTo(Tool({511}), match));
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUseTo(Tool({515}), match));
}

TEST_F(ConfCanUsedEffectDataCacheTest, NotAToolOrFormPlatformIsFalse) {
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUseTo(Tool({100, 101}), At(1, 1)));
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUseTo(Tool({}), At(1, 1)));

    // Created after the two calls above, so the error it finds can only come from the
    // FORM_PLATFORM row.
    LogCapture log;
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUseTo(Tool({503}), At(1, 1)));
    EXPECT_TRUE(log.HasError("FORM_PLATFORM 不能作为筛选Id参数")) << log.All();
}

}  // namespace
