/*
 * Tests the life of an item: construction with its effects, uid numbering, the pool it opens while
 * held, the handing over of its effects at battle moments, and saving and loading. Most tests
 * count staged effects without running them, since they check what the item hands over and not
 * what the effects do. The uid counter and the open pools are shared by all items, so the expected
 * numbers depend on the order in which a test creates and adds them.
 */
#include "config/ConfPropsDataCache.h"
#include "core/battle/props/BaseProps.h"

#include <gtest/gtest.h>

#include "core/effect/BaseEffect.h"
#include "core/effect/EffectTestFixture.h"

namespace {

using ConfigData::Conf_TriggerType_Enum;

// Items 60 and 61 open pool 3, 62 is drawn from it; 63 has two USE effects and one other; 64
// names an effect that does not exist.
constexpr const char* kItems = R"([
  {"m_id":60,"m_openPoolID":3,"m_effectList":[400]},
  {"m_id":61,"m_openPoolID":3},
  {"m_id":62,"m_poolID":3},
  {"m_id":63,"m_effectList":[401,400,402]},
  {"m_id":64,"m_effectList":[400,999]}
])";
// Trigger type 5 is USE, so item 63 has its two USE effects at both ends of its list and 400 in
// between.
constexpr const char* kEffects = R"([
  {"m_id":400,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[1]},
  {"m_id":401,"m_effectType":976,"m_triggerType":5,"m_paramDataList":[62,1]},
  {"m_id":402,"m_effectType":976,"m_triggerType":5,"m_paramDataList":[62,2]}
])";

class BasePropsTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        InstallTable<ConfigData::Conf_Item>(kItems);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
    }
    // Searches the list for the item's own quality. The id must exist in the item table, because
    // the row is dereferenced unchecked.
    static bool Drawable(int itemId) {
        const auto* row = ConfigData::TablestoreSingle<ConfigData::Conf_Item>::ins()->Item(itemId);
        const auto& items = ConfPropsDataCache::GetPropsByQuality(row->quality());
        return std::any_of(items.begin(), items.end(), [itemId](const auto* item) { return item->id() == itemId; });
    }
};

TEST_F(BasePropsTest, NewItemsTakeTheNextUidAndBuildTheirEffectsInOrder) {
    BaseProps first(63);
    BaseProps second(60);
    EXPECT_EQ(first.Uid(), 1);
    EXPECT_EQ(second.Uid(), 2);
    ASSERT_EQ(first.EffectListReadOnly().size(), 3u);
    EXPECT_EQ(first.EffectListReadOnly()[0]->Id(), 401);
    EXPECT_EQ(first.EffectListReadOnly()[1]->Id(), 400);
    EXPECT_EQ(first.EffectListReadOnly()[0]->Props(), &first);
    EXPECT_EQ(first.EffectListReadOnly()[0]->Rune(), nullptr);

    // Effect 400 is built and 999 is skipped; the error gives the position in the list, here 1,
    // and the item remains usable.
    BaseProps broken(64);
    EXPECT_EQ(broken.EffectListReadOnly().size(), 1u);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "效果ID错误PropsID: 64,错误EffectID索引: 1"), 1);
}

TEST_F(BasePropsTest, ResumingRaisesTheUidCounterPastTheSavedUid) {
    // Building with an explicit uid leaves the counter at 0. ApplyArchive then raises it to 7, so
    // the next new item gets 8.
    BaseProps saved(7, 60);
    EXPECT_EQ(BaseProps::CurrentUId(), 0);
    Core::Archive::PropsArchive archive = saved.CreateArchive();
    archive._count = 4;
    saved.ApplyArchive(archive);
    EXPECT_EQ(saved.Count(), 4);
    BaseProps next(60);
    EXPECT_EQ(next.Uid(), 8);

    // A lower saved uid never lowers the counter.
    archive._uid = 3;
    saved.ApplyArchive(archive);
    EXPECT_EQ(BaseProps(60).Uid(), 9);
}

TEST_F(BasePropsTest, HoldingAnItemOpensItsPoolAndSpendingEitherHolderClosesIt) {
    ConfPropsDataCache::InitPool();
    EXPECT_FALSE(Drawable(62));
    BaseProps a(60);
    BaseProps b(61);
    a.OnAddToPlatform();
    b.OnAddToPlatform();
    EXPECT_TRUE(Drawable(62));
    EXPECT_EQ(GameRandomizerData::OpeningPools(), (std::vector<int>{3, 3}));

    // The pool was listed once per holder. Removing one holder drops both entries, although b is
    // still held.
    a.OnRemoveFromPlatform();
    EXPECT_FALSE(Drawable(62));
    EXPECT_TRUE(GameRandomizerData::OpeningPools().empty());
    // Moments hand every effect over, whatever its trigger; the pool only moves on gain and loss.
    EXPECT_EQ(Executor().StagedCount(), 2u);
}

TEST_F(BasePropsTest, UseStagesOnlyUseEffectsAndRefusesItemsWithoutThem) {
    BaseProps usable(63);
    EXPECT_TRUE(usable.OnUsed());
    EXPECT_EQ(Executor().StagedCount(), 2u);
    BaseProps plain(60);
    // Effect 400 is not a USE effect, so the call returns false and the count stays at 2.
    EXPECT_FALSE(plain.OnUsed());
    EXPECT_EQ(Executor().StagedCount(), 2u);

    usable.OnBeginRoleRound();
    usable.OnLottoRuneFinish();
    usable.OnAfterRoleAttack();
    usable.OnRoleDie();
    // Four moments hand over all three effects each, 12 on top of the 2 from use, giving 14.
    EXPECT_EQ(Executor().StagedCount(), 2u + 4 * 3);
}

TEST_F(BasePropsTest, SavedEffectStateGoesToTheEffectWithTheSameIdAndUnknownIdsAreSkipped) {
    BaseProps item(63);
    item.SetCount(5);
    Core::Archive::PropsArchive archive = item.CreateArchive();
    EXPECT_EQ(archive._cid, 63);
    EXPECT_EQ(archive._count, 5);
    ASSERT_EQ(archive._effectArchives.size(), 3u);
    EXPECT_EQ(archive._effectArchives[1]._id, 400);
    EXPECT_TRUE(archive._effectArchives[1]._intPar.empty());

    // No effect of item 63 has id 777, so loading logs one error and carries on with the other
    // records.
    archive._effectArchives.push_back({777, {}});
    BaseProps loaded(archive._uid, archive._cid);
    loaded.ApplyArchive(archive);
    // The item's own values and the state of its effects are restored by separate calls.
    loaded.ApplyArchiveEffect(archive);
    EXPECT_EQ(loaded.Count(), 5);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "EffectID: 777"), 1);
    // Mirrors: a second save of the loaded item writes what was read (less the unknown record).
    archive._effectArchives.pop_back();
    EXPECT_EQ(loaded.CreateArchive(), archive);
}

TEST_F(BasePropsTest, CountChangesAreAnnounced) {
    auto item = std::make_shared<BaseProps>(60);
    int announced = 0;
    item->OnAttributeChanged.Attach([&announced] { ++announced; });
    // Setting the count to 0 is announced like any other call.
    item->SetCount(0);
    EXPECT_EQ(announced, 1);
    item->SetCount(2);
    EXPECT_EQ(announced, 2);
}

}  // namespace
