/*
 * Follows the list of items per quality as item pools open and close. The fixture installs the
 * same five rows for each test; rows with pool 0 are listed from the start, the others just while
 * their pool is open. The pool state sits behind static calls, so the order of calls matters:
 * change a pool, then read the ids again. Both tests count on starting with all pools closed.
 */
#include "config/ConfPropsDataCache.h"

#include "config/TableFixture.h"

namespace {

using ConfigData::Conf_Item;
using ConfigData::Conf_Qualitytype_Enum;

// Pool 5 holds one white and one green item, so opening it must change two lists at once. No row
// is orange, which covers a quality without items.
constexpr const char* kItems = R"([
    {"m_id":1,"m_quality":1,"m_poolID":0}, {"m_id":2,"m_quality":1,"m_poolID":5},
    {"m_id":3,"m_quality":2,"m_poolID":5}, {"m_id":4,"m_quality":2,"m_poolID":6},
    {"m_id":5,"m_quality":1,"m_poolID":0}
])";

std::vector<int> Ids(Conf_Qualitytype_Enum quality) {
    std::vector<int> ids;
    for (const auto* item : ConfPropsDataCache::GetPropsByQuality(quality)) ids.push_back(item->id());
    return ids;
}

class ConfPropsDataCacheTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        InstallTable<Conf_Item>(kItems);
    }
    static constexpr auto White = Conf_Qualitytype_Enum::QUALITY_WHITE;
    static constexpr auto Green = Conf_Qualitytype_Enum::QUALITY_GREEN;
};

TEST_F(ConfPropsDataCacheTest, OnlyAlwaysOnItemsWhileEveryPoolIsClosed) {
    EXPECT_EQ(Ids(White), (std::vector<int>{1, 5}));
    EXPECT_EQ(Ids(Green), (std::vector<int>{}));
    EXPECT_EQ(Ids(Conf_Qualitytype_Enum::QUALITY_ORANGE), (std::vector<int>{}));
}

TEST_F(ConfPropsDataCacheTest, PoolsOpenAndCloseTheirItems) {
    // Taken while the green list is still empty; reading size 1 through it later proves that a
    // rebuild fills the same list object.
    const auto& green = ConfPropsDataCache::GetPropsByQuality(Green);
    ConfPropsDataCache::OpenPool(5);
    EXPECT_EQ(Ids(White), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(Ids(Green), (std::vector<int>{3}));
    EXPECT_EQ(green.size(), 1u);  // a kept list follows the rebuilds

    ConfPropsDataCache::OpenPool(6);
    ConfPropsDataCache::OpenPool(5);  // already open: no second entry
    EXPECT_EQ(Ids(Green), (std::vector<int>{3, 4}));
    ConfPropsDataCache::ClosePool(5);
    EXPECT_EQ(Ids(White), (std::vector<int>{1, 5}));
    EXPECT_EQ(Ids(Green), (std::vector<int>{4}));
    ConfPropsDataCache::ClosePool(9);  // never opened: nothing
    EXPECT_EQ(Ids(Green), (std::vector<int>{4}));

    // Pool 6 is still open here, so item 4 must disappear again.
    ConfPropsDataCache::InitPool();
    EXPECT_EQ(Ids(White), (std::vector<int>{1, 5}));
    EXPECT_EQ(Ids(Green), (std::vector<int>{}));
}

}  // namespace
