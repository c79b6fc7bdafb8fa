/*
 * Checks how runes and items are drawn at random, using tables small enough that the possible
 * outcomes can be listed by hand. A generation draws a quality from the weights of the role level
 * and then a rune that passes the filters, so SetLevel decides which runes can appear. Since one
 * random result proves little, many tests repeat a draw through Tally and compare the ids that
 * came up. GameRandomizerData holds shared switches, weight additions and open item pools that
 * change later draws, so several tests undo or reset them between steps. Spins, which pick from
 * the runes on the machine, and item offers follow at the end.
 */
#include "config/ConfRoleLvDataCache.h"
#include "core/rune/GameRandomizer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "config/ConfPropsDataCache.h"
#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "config/ConfigData/Conf_Item.h"
#include "config/ConfigData/Conf_RoleLv.h"
#include "core/battle/props/BaseProps.h"
#include "core/rune/GameRandomizerData.h"
#include "core/rune/RuneTestFixture.h"

namespace {

using ConfigData::Conf_Qualitytype_Enum;
using ConfigData::Conf_RuneColorType_Enum;
using ConfigData::Conf_RuneLottoType_Enum;
using ConfigData::Conf_RuneType_Enum;
using ConfigData::Conf_TargetIDType_Enum;

// Logged once for each slot that stays empty because the call's budget of failed draws is spent.
constexpr const char* kLoopError = "循环了100次,都没有合适的符文";

class GameRandomizerTest : public RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        // Role 1: level 1 draws white only, level 2 green only, level 3 both with weight 0.
        InstallTable<ConfigData::Conf_RoleLv>(R"([
            {"m_id":1,"m_roleId":1,"m_lv":1,"m_runeQualityWeight_k":[1,2],"m_runeQualityWeight_v":[100,0],
             "m_itemQualityWeight_k":[1,2],"m_itemQualityWeight_v":[10,10]},
            {"m_id":2,"m_roleId":1,"m_lv":2,"m_runeQualityWeight_k":[1,2],"m_runeQualityWeight_v":[0,100]},
            {"m_id":3,"m_roleId":1,"m_lv":3,"m_runeQualityWeight_k":[2,1],"m_runeQualityWeight_v":[0,0]}])");
        // White runes 1–4, green runes 11–12.
        InstallTable<ConfigData::Conf_Rune>(R"([
            {"m_id":1,"m_quality":1,"m_type":1,"m_color":0,"m_hideType":5,"m_weight":10,"m_effect":[900]},
            {"m_id":2,"m_quality":1,"m_type":2,"m_color":1,"m_weight":10,"m_lottoType":[1]},
            {"m_id":3,"m_quality":1,"m_type":2,"m_color":1,"m_weight":10},
            {"m_id":4,"m_quality":1,"m_type":3,"m_color":2,"m_weight":10},
            {"m_id":11,"m_quality":2,"m_type":3,"m_color":3,"m_weight":10},
            {"m_id":12,"m_quality":2,"m_type":3,"m_color":3,"m_weight":10,"m_precursorList":[3,4]}])");
        // Effect 900 has a row here and in Conf_CanUsedEffect below, and rune 1 is the only rune
        // that carries it. That makes rune 1 both the only rune with an effect and the only tool,
        // which the tutorial switches rely on.
        InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":900,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[1]}])");
        InstallTable<ConfigData::Conf_CanUsedEffect>(R"([{"m_id":900,"m_usedToIdType":1,"m_usedToID":0,"m_effectRangeType":4}])");
        SetLevel(1);
    }

    static void SetLevel(int lv, std::vector<int> held = {}) {
        // The role is fixed at 1, the only one in the table. `held` lists the item ids the role
        // already owns; leaving it out resets them to none.
        GameRandomizer::SetBattleInfoForTests(RandomizerBattleInfo{1, lv, std::move(held)});
    }

    // How often each rune id came up in `calls` generations of `count`.
    template <class Generate>
    static std::map<int, int> Tally(int calls, Generate generate) {
        // Only ids that came up get an entry, so `count(id)` on the result tells whether a rune
        // appeared at all (0 or 1), while the mapped value tells how often.
        std::map<int, int> seen;
        for (int i = 0; i < calls; ++i) {
            for (const auto& rune : generate()) ++seen[rune->ConfId()];
        }
        return seen;
    }

    static std::set<int> Ids(const std::map<int, int>& tally) {
        std::set<int> ids;
        for (const auto& [id, count] : tally) ids.insert(id);
        return ids;
    }
};

TEST_F(GameRandomizerTest, QualityFollowsTheRoleLevelWeights) {
    EXPECT_EQ(Ids(Tally(50, [] { return GameRandomizer::GenerateRunes(3); })), (std::set<int>{1, 2, 3, 4}))
        << "level 1 draws white only";
}

TEST_F(GameRandomizerTest, LevelTwoDrawsGreenAndAllZeroWeightsFallBackToWhite) {
    SetLevel(2);
    // With two green kinds and two runes per call, both ids are expected although no white rune
    // may appear.
    EXPECT_EQ(Ids(Tally(50, [] { return GameRandomizer::GenerateRunes(2); })), (std::set<int>{11, 12}));
    SetLevel(3);
    // Level 3 lists its qualities as 2, 1, both with weight 0. White comes out all the same, so
    // the fallback is the white quality and not the first key of the list.
    EXPECT_EQ(Ids(Tally(50, [] { return GameRandomizer::GenerateRunes(3); })), (std::set<int>{1, 2, 3, 4}));
}

TEST_F(GameRandomizerTest, IgnoringTheLevelDrawsEveryQualityOfTheMap) {
    // Level 1 gives green weight 0, so a green rune can turn up only because the last argument
    // sets the weights aside.
    const auto tally = Tally(100, [] { return GameRandomizer::GenerateRunes(1, std::nullopt, std::nullopt, std::nullopt, true); });
    EXPECT_TRUE(tally.count(11) + tally.count(12) > 0) << "green has weight 0 but is a quality of the map";
    EXPECT_TRUE(tally.count(1) + tally.count(3) > 0);
}

TEST_F(GameRandomizerTest, LottoTypeExclusionsFollowTheKindOfGeneration) {
    const auto initial = Tally(80, [] {
        // Rune 2 lists lotto type 1 and must be missing from an initial generation. The ordinary
        // generation below, at the same level, still yields it, so nothing else keeps it out.
        return GameRandomizer::GenerateRunes(2, std::nullopt, std::nullopt, std::nullopt, false, Conf_RuneLottoType_Enum::INITIAL);
    });
    EXPECT_EQ(initial.count(2), 0u);
    const auto normal = Tally(80, [] { return GameRandomizer::GenerateRunes(2); });
    EXPECT_GT(normal.count(2), 0u);
}

TEST_F(GameRandomizerTest, FiltersOnTypeColourAndHideType) {
    // At level 1 only runes 1 to 4 can answer a filter. Runes 11 and 12 share type 3 with rune 4
    // but are green, so they appear in none of these sets. The last three lines reach the same
    // fields through an id type and a plain number: COLOR 2 is the blue of rune 4.
    EXPECT_EQ(Ids(Tally(30, [] { return GameRandomizer::GenerateRunes(1, Conf_RuneType_Enum::NATURAL); })), (std::set<int>{2, 3}));
    EXPECT_EQ(Ids(Tally(30, [] { return GameRandomizer::GenerateRunes(1, std::nullopt, Conf_RuneColorType_Enum::BLUE); })),
              (std::set<int>{4}));
    EXPECT_EQ(Ids(Tally(30, [] { return GameRandomizer::GenerateRunes(1, std::nullopt, std::nullopt, 5); })), (std::set<int>{1}));
    EXPECT_EQ(Ids(Tally(30, [] { return GameRandomizer::GenerateRunes(1, Conf_TargetIDType_Enum::COLOR, 2); })), (std::set<int>{4}));
    EXPECT_EQ(Ids(Tally(30, [] { return GameRandomizer::GenerateRunes(1, Conf_TargetIDType_Enum::ATTRIBUTE, 1); })), (std::set<int>{1}));
    EXPECT_EQ(Ids(Tally(30, [] { return GameRandomizer::GenerateRunes(1, Conf_TargetIDType_Enum::HIDE_TYPE, 5); })), (std::set<int>{1}));
}

TEST_F(GameRandomizerTest, TutorialSwitchesDropRunes) {
    GameRandomizerData::SetOnlyRandomHasEffectRune(true);
    EXPECT_EQ(Ids(Tally(30, [] { return GameRandomizer::GenerateRunes(1); })), (std::set<int>{1}));
    // Each switch is turned off before the next is set. Left on, this one would hold every draw to
    // rune 1, the very rune the next switch removes.
    GameRandomizerData::SetOnlyRandomHasEffectRune(false);

    GameRandomizerData::SetCantRandomCanUsedRune(true);
    EXPECT_EQ(Tally(60, [] { return GameRandomizer::GenerateRunes(1); }).count(1), 0u) << "rune 1 is a tool";
    GameRandomizerData::SetCantRandomCanUsedRune(false);

    GameRandomizerData::SetCantRandomCanMergeRune(true);
    // Rune 12 lists 3 and 4 as precursors, which leaves 1 and 2 of the white runes.
    EXPECT_EQ(Ids(Tally(60, [] { return GameRandomizer::GenerateRunes(1); })), (std::set<int>{1, 2}))
        << "3 and 4 are the ingredients of 12";
}

TEST_F(GameRandomizerTest, ImpossibleFiltersSpendTheBudgetThenDropEachSlot) {
    // No rune is red in white draws: every draw fails.
    for (const int count : {1, 3}) {
        // A new capture for each round keeps the counts apart. The expected number of errors
        // equals the number of slots: once the budget is gone, each remaining slot is dropped with
        // an error of its own.
        engine::test::CapturedLog slotLog;
        const auto runes = GameRandomizer::GenerateRunes(count, std::nullopt, Conf_RuneColorType_Enum::RED);
        EXPECT_TRUE(runes.empty());
        EXPECT_EQ(slotLog.Count(engine::LogLevel::Error, kLoopError), count);
    }
    // A count of zero or below asks for nothing and gives an empty list.
    EXPECT_TRUE(GameRandomizer::GenerateRunes(0).empty());
    EXPECT_TRUE(GameRandomizer::GenerateRunes(-2).empty());
}

TEST_F(GameRandomizerTest, BudgetIsSharedByTheSlotsOfOneCall) {
    // White and green equally likely; only white rune 4 is blue, so about half the draws fail.
    // The failures of all slots come out of one budget of 100, which three slots never spend,
    // and the only candidate may repeat.
    InstallTable<ConfigData::Conf_RoleLv>(R"([
        {"m_id":1,"m_roleId":1,"m_lv":1,"m_runeQualityWeight_k":[1,2],"m_runeQualityWeight_v":[1,1]}])");
    // Must follow the table change, so that the new weights are used and not something kept from
    // the old table.
    ConfRoleLvDataCache::ResetState();
    engine::test::CapturedLog slotLog;
    for (int i = 0; i < 20; ++i) {
        // A slot needs two draws on average, so a call of three sees about three failures, far
        // below 100. All three runes are rune 4, hence the check on the size and not on the kinds.
        EXPECT_EQ(GameRandomizer::GenerateRunes(3, std::nullopt, Conf_RuneColorType_Enum::BLUE).size(), 3u);
    }
    EXPECT_EQ(slotLog.Count(engine::LogLevel::Error, kLoopError), 0);
}

TEST_F(GameRandomizerTest, OneCallRepeatsNoKindWhileOthersRemain) {
    for (int i = 0; i < 30; ++i) {
        const auto runes = GameRandomizer::GenerateRunes(3);
        ASSERT_EQ(runes.size(), 3u);
        std::set<int> kinds;
        for (const auto& rune : runes) kinds.insert(rune->ConfId());
        EXPECT_EQ(kinds.size(), 3u);
        // Uids of consecutive runes differ by one, which shows that they were created one after
        // the other and not taken from a store.
        EXPECT_EQ(runes[0]->Uid() + 1, runes[1]->Uid()) << "every rune is new";
    }
    // Only two green kinds: the third offer repeats one.
    SetLevel(2);
    // Running out of unused kinds must not shorten the result: two kinds still fill three slots.
    const auto green = GameRandomizer::GenerateRunes(3);
    ASSERT_EQ(green.size(), 3u);
}

TEST_F(GameRandomizerTest, BoostedLowerQualityRunesJoinHigherDraws) {
    SetLevel(2);
    // The baseline: without an addition, a white rune does not reach a level 2 draw.
    EXPECT_EQ(Tally(40, [] { return GameRandomizer::GenerateRunes(1); }).count(4), 0u);
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::RUNE, 4, 1000);
    // Rune 4 now weighs 10 + 1000 against 10 each for runes 11 and 12, so it should take about
    // 1010 of 1030 draws. More than 20 of 40 leaves a wide margin for chance.
    EXPECT_GT(Tally(40, [] { return GameRandomizer::GenerateRunes(1); })[4], 20);

    // Drops the 1000 from above; otherwise the reduction would leave 995 and rune 4 would still be
    // boosted.
    GameRandomizerData::ResetState();
    GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum::RUNE, 4, 5);
    ASSERT_EQ(GameRandomizerData::RuneWeightAdditionOf(4), -5);
    EXPECT_EQ(Tally(40, [] { return GameRandomizer::GenerateRunes(1); }).count(4), 0u) << "a negative addition never boosts";

    // A green rune never enters a white draw, however it is boosted.
    SetLevel(1);
    // Joining works downwards only: lower qualities may enter a higher draw, but a higher one
    // stays out of a lower draw even with an addition of 1000.
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::RUNE, 11, 1000);
    EXPECT_EQ(Tally(40, [] { return GameRandomizer::GenerateRunes(1); }).count(11), 0u);
}

TEST_F(GameRandomizerTest, WeightedPickUsesEffectiveWeights) {
    const auto* runes = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
    const std::vector<const ConfigData::Conf_Rune_Struct*> list = {runes->Item(1), runes->Item(3)};
    // The effective weight is the table weight plus the addition, here 10 - 10 = 0. A rune at 0
    // stays in the list but cannot be picked, so rune 3 wins each time.
    GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum::RUNE, 1, 10);  // effective 0
    for (int i = 0; i < 30; ++i) EXPECT_EQ(GameRandomizer::RandomRuneOnRuneList(list), runes->Item(3));

    // Now both candidates weigh 0. A list without any weight is treated like an empty one: null
    // and one error each, which makes the two counted below.
    GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum::RUNE, 3, 10);
    EXPECT_EQ(GameRandomizer::RandomRuneOnRuneList(list), nullptr);
    EXPECT_EQ(GameRandomizer::RandomRuneOnRuneList({}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "rune怎么会是空呢!!!"), 2);
}

TEST_F(GameRandomizerTest, TargetedGeneration) {
    // The call asks for five and gets one. Rune 12 is green while the level draws white only, so
    // naming a rune also bypasses the quality weights.
    const auto exact = GameRandomizer::GenerateRunes(5, Conf_TargetIDType_Enum::RUNE, 12);
    ASSERT_EQ(exact.size(), 1u) << "RUNE makes exactly one";
    EXPECT_EQ(exact.front()->ConfId(), 12);

    // An id without a row gives an empty list and no rune.
    EXPECT_TRUE(GameRandomizer::GenerateRunes(1, Conf_TargetIDType_Enum::RUNE, 77).empty());

    // Asking for a quality overrides the level as well: level 1 would otherwise give white runes
    // only.
    EXPECT_EQ(Ids(Tally(20, [] { return GameRandomizer::GenerateRunes(2, Conf_TargetIDType_Enum::QUALITY, 2); })),
              (std::set<int>{11, 12}));
    EXPECT_TRUE(GameRandomizer::GenerateSpecifyQualityRunes(2, Conf_Qualitytype_Enum::QUALITY_ORANGE).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "这个品质没有符文"), 1);

    // 42 is outside the enum; the call must report the unknown type and return nothing.
    EXPECT_TRUE(GameRandomizer::GenerateRunes(1, static_cast<Conf_TargetIDType_Enum>(42), 1).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "idType"), 1);
}

TEST_F(GameRandomizerTest, PlatformCopiesAreFreshRunesOfOtherKinds) {
    EXPECT_TRUE(GameRandomizer::GenerateRunesByPlatformRunes(1, -1).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "符文平台上没有符文"), 1);

    const auto self = PlaceRune(1, {0, 0});
    const auto other = PlaceRune(11, {1, 0});
    // The uid names the rune to leave out, so only rune 11 remains as a model and all three copies
    // are of that kind. They must be new objects, as the pointer comparison shows, and not the
    // rune on the machine.
    const auto copies = GameRandomizer::GenerateRunes(3, Conf_TargetIDType_Enum::FORM_PLATFORM, 0, self->Uid());
    ASSERT_EQ(copies.size(), 3u);
    for (const auto& copy : copies) {
        EXPECT_EQ(copy->ConfId(), 11);
        EXPECT_NE(copy.get(), other.get());
    }
    // For FORM_PLATFORM the id has no meaning and must be 0; any result is ignored here, since
    // only the report counts.
    GameRandomizer::GenerateRunes(1, Conf_TargetIDType_Enum::FORM_PLATFORM, 5, self->Uid());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FORM_PLATFORM 类型的ID参数必须是0"), 1);

    // -1 matches no rune, so both stay candidates. Two copies from two kinds must then use each
    // kind once.
    const auto both = GameRandomizer::GenerateRunesByPlatformRunes(2, -1);
    std::set<int> kinds;
    for (const auto& rune : both) kinds.insert(rune->ConfId());
    EXPECT_EQ(kinds, (std::set<int>{1, 11}));
}

TEST_F(GameRandomizerTest, WeightChangesExpandGroupsAndRefuseNonsense) {
    // Type 3 covers white and green alike, so a group change reaches runes of every quality. Rune
    // 4 then gets 4 + 1 = 5, the sum of its group and its own change.
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::ATTRIBUTE, 3, 4);  // runes 4, 11, 12
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::RUNE, 4, 1);
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionDic(), (std::vector<std::pair<int, int>>{{4, 5}, {11, 4}, {12, 4}}));

    // Runes 11 and 12 go from 4 to 0 and lose their entries, while rune 4 is white and keeps its
    // 5.
    GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum::QUALITY, 2, 4);
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionDic(), (std::vector<std::pair<int, int>>{{4, 5}}))
        << "an entry reduced to exactly 0 is removed";
    GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum::COLOR, 1, 2);  // runes 2, 3 had no entry
    // Entries keep the order in which they were added and are not sorted by id: 2 and 3 come after
    // 4. A reduction without an earlier entry starts from 0 and is stored as negative.
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionDic(), (std::vector<std::pair<int, int>>{{4, 5}, {2, -2}, {3, -2}}));

    // Four refused changes follow: a platform type, id 0 for an addition and for a reduction, and
    // an undeclared type. Id 0 would address every rune. Each logs one error and must leave the
    // list as it was.
    const auto before = GameRandomizerData::RuneWeightAdditionDic();
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::FORM_PLATFORM, 1, 5);
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::RUNE, 0, 5);
    GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum::HIDE_TYPE, 0, 5);
    GameRandomizerData::RuneWeightReduce(static_cast<Conf_TargetIDType_Enum>(9), 1, 5);
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionDic(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "增加权重不能配置符文平台ID类型"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "全部都增加权重,没有意义!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "全部都减少权重,没有意义!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "idType"), 1);
}

TEST_F(GameRandomizerTest, SpinPicksEachRuneOnceUntilThePoolRunsOut) {
    const auto a = PlaceRune(1, {0, 0});
    const auto b = PlaceRune(3, {1, 0});
    for (int i = 0; i < 20; ++i) {
        GameRandomizer::RuneList picks;
        GameRandomizer::LottoOnce(picks, 3);
        // Two runes fill three slots: the first two picks use up the pool, and the third starts
        // over with either rune.
        ASSERT_EQ(picks.size(), 3u);
        EXPECT_NE(picks[0], picks[1]) << "both runes before a repeat";
        EXPECT_TRUE(picks[2] == a || picks[2] == b);
    }
}

TEST_F(GameRandomizerTest, SpinCandidatesHonourTheIgnoreListAndTheRange) {
    // Every rune destroyed: nothing to pick, and no fault to report.
    GameRandomizer::RuneList none;
    // An empty machine is a normal state and stays silent, unlike the case at the end, where runes
    // exist but all of them are ignored.
    GameRandomizer::LottoOnce(none, 3);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "全忽略了??逻辑有没有问题!"), 0);

    const auto edge = PlaceRune(1, {0, 0});
    const auto centre = PlaceRune(3, {1, 1});
    // Only (1,1) lies in the central four cells, so rune 1 at the corner drops out.
    Platform().SetLottoRange(ConfigData::Conf_EffectRangeType_Enum::CENTER_4);
    EXPECT_EQ(GameRandomizer::GetCanLottoRuneList(), (GameRandomizer::RuneList{centre}));

    // The range now holds only an ignored rune. The range is then given up, while the ignore list
    // still applies, so the corner rune becomes the candidate.
    Platform().AddLottoIgnoreRune(centre.get());
    EXPECT_EQ(GameRandomizer::GetCanLottoRuneList(), (GameRandomizer::RuneList{edge})) << "range leaves none: ignore-filtered";

    Platform().AddLottoIgnoreRune(edge.get());
    GameRandomizer::RuneList picks;
    GameRandomizer::LottoOnce(picks, 3);
    EXPECT_TRUE(picks.empty());
    // The message may be logged more than once for the three slots, so only a minimum is checked.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "全忽略了??逻辑有没有问题!"), 1);
}

// Adds an item table to the rune tables. At level 1 white and green items weigh the same, so both
// qualities are tried about equally often.
class GeneratePropsTest : public GameRandomizerTest {
protected:
    void SetUp() override {
        GameRandomizerTest::SetUp();
        // Items 1, 2 white, 3 green and repeatable, 4 green in pool 7.
        InstallTable<ConfigData::Conf_Item>(R"([
            {"m_id":1,"m_quality":1},{"m_id":2,"m_quality":1},
            {"m_id":3,"m_quality":2,"m_repeatDrop":true},{"m_id":4,"m_quality":2,"m_poolID":7}])");
        // Comes after the item table is in place and starts the tests with no item pool open,
        // which keeps item 4 out of reach.
        GameRandomizerData::InitData();
    }
};

TEST_F(GeneratePropsTest, OffersItemsTheRoleDoesNotHoldUnlessRepeatable) {
    std::set<int> offered;
    for (int i = 0; i < 60; ++i) {
        const auto props = GameRandomizer::GenerateProps();
        ASSERT_NE(props, nullptr);
        offered.insert(props->ConfId());
    }
    EXPECT_EQ(offered, (std::set<int>{1, 2, 3})) << "pool 7 is closed";

    SetLevel(1, {1, 2, 3});
    // Both white items are held, yet no call returns null although white has half the weight: a
    // quality with nothing left to offer must not end the draw.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GameRandomizer::GenerateProps()->ConfId(), 3) << "only the repeatable one is left";

    // Opening the pool makes item 4 a candidate, but it is held and not repeatable, so item 3 is
    // again the only answer.
    GameRandomizerData::OpenPropsPool(7);
    SetLevel(1, {1, 2, 3, 4});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GameRandomizer::GenerateProps()->ConfId(), 3);
}

TEST_F(GeneratePropsTest, EverythingHeldGivesNone) {
    InstallTable<ConfigData::Conf_Item>(R"([{"m_id":1,"m_quality":1},{"m_id":2,"m_quality":2}])");
    // The base SetUp worked with another item table; the reset keeps its items out of this test.
    ConfPropsDataCache::ResetState();
    SetLevel(1, {1, 2});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GameRandomizer::GenerateProps(), nullptr);
    // Nothing is held now, so the null below comes from the missing weights and not from owned
    // items.
    SetLevel(2);  // level 2 has no item weights
    EXPECT_EQ(GameRandomizer::GenerateProps(), nullptr);
}

TEST_F(GeneratePropsTest, RandomizerStateRoundTripsAndReopensPools) {
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::RUNE, 12, 3);
    GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum::RUNE, 2, 1);
    GameRandomizerData::OpenPropsPool(7);
    // Opened twice so that the archive has a duplicate to carry.
    GameRandomizerData::OpenPropsPool(7);
    const Core::Archive::RandomizerDataArchive saved = GameRandomizerData::CreateArchive();
    Core::Archive::RandomizerDataArchive loaded;
    std::string error;
    // Goes through the written text and back, so the comparison below covers writer and reader
    // together. On failure `error` tells why.
    ASSERT_TRUE(Core::Archive::RandomizerDataArchive::ReadJson(nlohmann::ordered_json::parse(Core::Archive::ArchiveWriter::TextOf(saved)), loaded, "f", error)) << error;
    EXPECT_EQ(loaded, saved);

    GameRandomizerData::InitData();
    EXPECT_TRUE(GameRandomizerData::OpeningPools().empty());
    // Item 3 alone: closing the pool by InitData also takes item 4 out of the green list.
    EXPECT_EQ(ConfPropsDataCache::GetPropsByQuality(Conf_Qualitytype_Enum::QUALITY_GREEN).size(), 1u);
    // Moves rune 12 away from its saved 3, so that the load has something to overwrite. Adding
    // instead of overwriting would give more than 3.
    GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum::RUNE, 12, 10);

    GameRandomizerData::ApplyArchive(loaded);
    EXPECT_EQ(GameRandomizerData::RuneWeightAdditionDic(), (std::vector<std::pair<int, int>>{{12, 3}, {2, -1}}))
        << "saved entries overwrite";
    // The duplicate survives the round trip, yet the green list below holds two items, 3 and 4, so
    // opening a pool twice does not list its items twice.
    EXPECT_EQ(GameRandomizerData::OpeningPools(), (std::vector<int>{7, 7}));
    EXPECT_EQ(ConfPropsDataCache::GetPropsByQuality(Conf_Qualitytype_Enum::QUALITY_GREEN).size(), 2u) << "pool 7 open again";

    // A single close removes both entries of pool 7; openings are not counted against closings.
    GameRandomizerData::ClosePropsPool(7);
    EXPECT_TRUE(GameRandomizerData::OpeningPools().empty());
}

}  // namespace
