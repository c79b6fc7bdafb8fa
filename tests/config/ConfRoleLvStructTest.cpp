// Role level records: the quality weight maps built lazily from their key and value lists.

#include <algorithm>

#include <gtest/gtest.h>

#include "config/ConfigData/Conf_RoleLv.h"
#include "config/TableLoader.h"
#include "ConfigTestSupport.h"

using namespace ConfigData;

// Keys and values are paired by index. A repeated key takes its last value: orange, white, orange
// with 1, 2, 3 leaves orange at 3 and white at 2.
TEST(ConfRoleLv, WeightMapsAreBuiltFromKeyAndValueListsInKeyOrder) {
    using Q = Conf_Qualitytype_Enum;
    struct Case {
        std::vector<Q> keys;
        std::vector<int> values;
        QualityWeightMap expected;
    };
    const Case cases[] = {
        {{Q::QUALITY_WHITE, Q::QUALITY_GREEN}, {10, 20}, {{Q::QUALITY_WHITE, 10}, {Q::QUALITY_GREEN, 20}}},
        {{Q::QUALITY_WHITE, Q::QUALITY_WHITE}, {10, 20}, {{Q::QUALITY_WHITE, 20}}},
        {{Q::QUALITY_ORANGE, Q::QUALITY_WHITE, Q::QUALITY_ORANGE},
         {1, 2, 3},
         {{Q::QUALITY_ORANGE, 3}, {Q::QUALITY_WHITE, 2}}},
        {{Q::QUALITY_GREEN}, {5, 99}, {{Q::QUALITY_GREEN, 5}}},  // extra values are not read
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        auto built = Conf_RoleLv_Struct::BuildWeightMap(c.keys, c.values);
        // Empty lists must give a map that is present but empty. The check has to stop the test on
        // failure, since the next line reads the value.
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(*built, c.expected);
        // Walks both maps in step, so the order of the entries counts as well as their content.
        // Passing both ends also catches a difference in length.
        EXPECT_TRUE(std::equal(built->begin(), built->end(), c.expected.begin(), c.expected.end()));
    }
}

TEST(ConfRoleLv, LoadedRowBuildsBothMapsOnFirstRead) {
    using Q = Conf_Qualitytype_Enum;
    // Qualities arrive as numbers, 1 for white and 2 for green.
    const auto result = TableLoader::FromText<Conf_RoleLv>(
        R"([{"m_id": 1, "m_roleId": 1, "m_lv": 1, "m_maxHp": 30,
             "m_runeQualityWeight_k": [1, 2], "m_runeQualityWeight_v": [10, 20],
             "m_itemQualityWeight_k": [1, 1], "m_itemQualityWeight_v": [10, 20]}])",
        "Conf_RoleLv.json");
    ASSERT_TRUE(result.ok());
    // Points into the loaded table, so result has to outlive it.
    const Conf_RoleLv_Struct& row = result.table->DataList()[0];
    EXPECT_EQ(row.runeQualityWeight(), (QualityWeightMap{{Q::QUALITY_WHITE, 10}, {Q::QUALITY_GREEN, 20}}));
    EXPECT_EQ(row.itemQualityWeight(), (QualityWeightMap{{Q::QUALITY_WHITE, 20}}));
    // Equal addresses mean the map is built once and then kept by the row.
    EXPECT_EQ(&row.runeQualityWeight(), &row.runeQualityWeight());
}

TEST(ConfRoleLv, ShortValueListFailsTheReadWithOneLoggedErrorAndAnEmptyMap) {
    using Q = Conf_Qualitytype_Enum;
    // The lists around the given map are empty; rebuilding from them would lose the entry.
    const Conf_RoleLv_Struct row(105, 1, 5, 58, {}, {}, QualityWeightMap{{Q::QUALITY_WHITE, 1}}, {}, {}, {});
    EXPECT_EQ(row.runeQualityWeight(), (QualityWeightMap{{Q::QUALITY_WHITE, 1}}));  // given maps are used as they are

    const auto result = TableLoader::FromText<Conf_RoleLv>(
        R"([{"m_id": 105, "m_roleId": 1, "m_lv": 5, "m_maxHp": 58,
             "m_runeQualityWeight_k": [1, 2, 3], "m_runeQualityWeight_v": [10, 20],
             "m_itemQualityWeight_k": [1], "m_itemQualityWeight_v": [10]}])",
        "Conf_RoleLv.json");
    ASSERT_TRUE(result.ok());
    const Conf_RoleLv_Struct& loaded = result.table->DataList()[0];
    // Starts after the load, because three keys with two values pass the loader and fail only when
    // the map is read.
    ConfigTest::ErrorLogCapture log;
    EXPECT_TRUE(loaded.runeQualityWeight().empty());
    // The failure is remembered too: this second read must not log again, which the count of one
    // below checks.
    EXPECT_TRUE(loaded.runeQualityWeight().empty());
    // The item lists match in length, so their map is built although the rune map of the same row
    // failed.
    EXPECT_EQ(loaded.itemQualityWeight().size(), 1u);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Conf_RoleLv id 105"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("m_runeQualityWeight"), std::string::npos) << errors[0];
}
