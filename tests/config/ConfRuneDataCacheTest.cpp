/*
 * Checks the rune lists per quality and the search for merge results. A rune counts as a merge
 * result when its precursor list names exactly two runes; the two may be given in either order,
 * and a pair without a recipe gets null.
 */
#include "config/ConfRuneDataCache.h"

#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_Qualitytype_Enum;
using ConfigData::Conf_Rune;

// Rune 10 is the one valid recipe, 3 with 7. Runes 11 and 12 list one and three precursors, so
// neither may add a pair such as 8 with 3.
constexpr const char* kRunes = R"([
    {"m_id":3,"m_quality":1}, {"m_id":7,"m_quality":2}, {"m_id":8,"m_quality":1},
    {"m_id":10,"m_quality":3,"m_precursorList":[3,7]},
    {"m_id":11,"m_quality":3,"m_precursorList":[8]},
    {"m_id":12,"m_quality":1,"m_precursorList":[8,3,7]}
])";

class ConfRuneDataCacheTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        InstallTable<Conf_Rune>(kRunes);
    }
};

std::vector<int> Ids(const std::vector<const ConfigData::Conf_Rune_Struct*>& runes) {
    std::vector<int> ids;
    for (const auto* rune : runes) ids.push_back(rune->id());
    return ids;
}

TEST_F(ConfRuneDataCacheTest, RunesByQualityInTableOrder) {
    EXPECT_EQ(Ids(ConfRuneDataCache::GetRunesByQuality(Conf_Qualitytype_Enum::QUALITY_WHITE)), (std::vector<int>{3, 8, 12}));
    EXPECT_EQ(Ids(ConfRuneDataCache::GetRunesByQuality(Conf_Qualitytype_Enum::QUALITY_GREEN)), (std::vector<int>{7}));
    EXPECT_TRUE(ConfRuneDataCache::GetRunesByQuality(Conf_Qualitytype_Enum::QUALITY_ORANGE).empty());
}

TEST_F(ConfRuneDataCacheTest, MergeIsSymmetricAndNeedsExactlyTwoPrecursors) {
    // Stops the test on null, because the next line reads through the pointer.
    ASSERT_NE(ConfRuneDataCache::Merge(7, 3), nullptr);
    EXPECT_EQ(ConfRuneDataCache::Merge(7, 3)->id(), 10);
    EXPECT_EQ(ConfRuneDataCache::Merge(3, 7)->id(), 10);
    EXPECT_EQ(ConfRuneDataCache::Merge(3, 8), nullptr);
    // Rune 11 lists 8 alone, which must not be taken for 8 merged with itself.
    EXPECT_EQ(ConfRuneDataCache::Merge(8, 8), nullptr);

    EXPECT_TRUE(ConfRuneDataCache::CanMerge(3));
    EXPECT_TRUE(ConfRuneDataCache::CanMerge(7));
    EXPECT_FALSE(ConfRuneDataCache::CanMerge(8));   // only in lists of one and three
    EXPECT_FALSE(ConfRuneDataCache::CanMerge(10));  // a result, not a precursor
}

}  // namespace
