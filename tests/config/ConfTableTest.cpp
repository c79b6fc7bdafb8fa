// Keyed access of the table classes and the records' two constructors.

#include <gtest/gtest.h>

#include "config/ConfigData/Conf_Language.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_OpeningComic.h"
#include "config/ConfigData/Conf_Rune.h"

using namespace ConfigData;

namespace {

Conf_Language_Struct Text(int id, std::string cn) { return Conf_Language_Struct(id, std::move(cn), "en"); }

// One number and the last string follow the id, so rows differ in more than their id: 1101 gives
// 3101101 and "rune_1101".
Conf_Rune_Struct Rune(int id, int baseDamage = 1) {
    return Conf_Rune_Struct(id, Conf_RuneType_Enum::ORE, Conf_RuneColorType_Enum::WHITE,
                            Conf_Qualitytype_Enum::QUALITY_WHITE, 0, {}, baseDamage, 0, 0, {}, 100, {}, 3100000 + id, 0,
                            0, "rune_" + std::to_string(id));
}

}  // namespace

TEST(ConfTable, ItemFindsRowsByIdAndAnswersNullForMissingIds) {
    const Conf_Rune runes({Rune(1101), Rune(1203)});
    ASSERT_NE(runes.Item(1203), nullptr);
    EXPECT_EQ(runes.Item(1203)->id(), 1203);
    // Ids below the rows, and 1102 in the gap between them, get null and not the nearest row.
    EXPECT_EQ(runes.Item(0), nullptr);
    EXPECT_EQ(runes.Item(-1), nullptr);
    EXPECT_EQ(runes.Item(1102), nullptr);

    // Zero is an ordinary id once a row carries it, so it cannot serve as a mark for "no row".
    const Conf_Rune withZero({Rune(0), Rune(1101)});
    ASSERT_NE(withZero.Item(0), nullptr);
    EXPECT_EQ(withZero.Item(0)->id(), 0);
}

TEST(ConfTable, EmptyTableHasEmptyDataAndNoRows) {
    const Conf_Language empty;
    EXPECT_TRUE(empty.DataList().empty());
    EXPECT_TRUE(empty.Data().empty());
    EXPECT_EQ(empty.Item(0), nullptr);
    EXPECT_EQ(empty.Item(1000001), nullptr);

    // An explicit empty list must behave like the default constructor.
    const Conf_Language alsoEmpty(std::vector<Conf_Language_Struct>{});
    EXPECT_TRUE(alsoEmpty.Data().empty());
}

TEST(ConfTable, LaterRowWithTheSameIdWinsAndListKeepsBoth) {
    const Conf_Language texts({Text(7, "first"), Text(8, "other"), Text(7, "second")});
    ASSERT_NE(texts.Item(7), nullptr);
    EXPECT_EQ(texts.Item(7)->textCN(), "second");
    // Three rows share two ids, so the map has two entries, while the list still holds the hidden
    // "first" at index 0.
    EXPECT_EQ(texts.Data().size(), 2u);
    ASSERT_EQ(texts.DataList().size(), 3u);
    EXPECT_EQ(texts.DataList()[0].textCN(), "first");
}

TEST(ConfTable, DataPointsIntoTheRowListAndIsBuiltOnce) {
    const Conf_Language texts({Text(1, "a"), Text(2, "b")});
    const auto& data = texts.Data();
    // Equal addresses show that the second call returns the map already built.
    EXPECT_EQ(&data, &texts.Data());
    // The map holds pointers to the rows in the list, not copies, so they are valid only as long
    // as the table is.
    EXPECT_EQ(data.at(2), &texts.DataList()[1]);
    EXPECT_EQ(texts.Item(1), &texts.DataList()[0]);
}

TEST(ConfRecord, DefaultConstructorLeavesListsAndStringsEmpty) {
    // A record made without arguments must be readable at once, with id 0 and not a leftover
    // value.
    const Conf_Rune_Struct rune;
    EXPECT_EQ(rune.id(), 0);
    EXPECT_TRUE(rune.precursorList().empty());
    EXPECT_TRUE(rune.effect().empty());
    EXPECT_TRUE(rune.lottoType().empty());
    EXPECT_TRUE(rune.icon().empty());

    const Conf_OpeningComic_Struct panel;
    EXPECT_TRUE(panel.resName().empty());
    EXPECT_TRUE(panel.moveCurve().empty());
    EXPECT_EQ(panel.startPos(), engine::Vector2());
}

TEST(ConfRecord, AllFieldsConstructorTakesFieldsInDeclaredOrder) {
    // Neighbouring arguments of the same type could change places without a compile error. The
    // three numbers differ, and true stands beside false, so a swap shows in the getters.
    const Conf_Monster_Struct monster(13, 7, 250, true, false, 3600012, "AbyssDragon",
                                      Conf_MusicDetail_Enum::BossBgm_5);
    EXPECT_EQ(monster.id(), 13);
    EXPECT_EQ(monster.atk(), 7);
    EXPECT_EQ(monster.hp(), 250);
    EXPECT_TRUE(monster.isBoss());
    EXPECT_FALSE(monster.dropProps());
    EXPECT_EQ(monster.name(), 3600012);
    EXPECT_EQ(monster.prefabName(), "AbyssDragon");
    EXPECT_EQ(monster.bgm(), Conf_MusicDetail_Enum::BossBgm_5);
}
