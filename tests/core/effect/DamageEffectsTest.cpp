// Damage effects on a small machine: each test places a few runes (fixed seed, chosen cells),
// fires one battle moment and reads the machine, the owner's buffs and the "Damage" traces.

#include <gtest/gtest.h>

#include "config/ConfigData/Conf_Language.h"
#include "core/battle/BattleManager.h"
#include "core/effect/EffectTestFixture.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/effect/damage/AtkAddAllTargetDamageEffect.h"
#include "framework/event/Events.h"

namespace {

using Orvel::Event::EventManager;

// Runes 1–3 are plain (type 1, 2, 2; damage 10, 20, 30); the others own one effect each.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":1,"m_baseDamage":10},
  {"m_id":2,"m_type":2,"m_baseDamage":20},
  {"m_id":3,"m_type":2,"m_baseDamage":30},
  {"m_id":100,"m_type":1,"m_baseDamage":1,"m_effect":[300]},
  {"m_id":101,"m_type":1,"m_baseDamage":1,"m_effect":[301]},
  {"m_id":102,"m_type":1,"m_baseDamage":1,"m_effect":[302]},
  {"m_id":103,"m_type":1,"m_baseDamage":1,"m_effect":[303]},
  {"m_id":110,"m_type":1,"m_baseDamage":1,"m_effect":[310]},
  {"m_id":111,"m_type":1,"m_baseDamage":1,"m_effect":[311]},
  {"m_id":120,"m_type":1,"m_baseDamage":1,"m_effect":[320]},
  {"m_id":121,"m_type":1,"m_baseDamage":1,"m_effect":[321]},
  {"m_id":130,"m_type":1,"m_baseDamage":10,"m_effect":[330]},
  {"m_id":131,"m_type":1,"m_baseDamage":10,"m_effect":[331]},
  {"m_id":140,"m_type":1,"m_baseDamage":1,"m_effect":[340]},
  {"m_id":150,"m_type":1,"m_baseDamage":1,"m_effect":[350]}
])";

// Trigger types: APPEAR 1, DISAPPEAR 2, ROUND_BEGIN 3, AFTER_ROLE_ATTACK 6. Ranges: ONE 1,
// CROSS 2, ALL 4. Target id types: RUNE 1, ATTRIBUTE 2. Groups: OTHER 2.
constexpr const char* kEffects = R"([
  {"m_id":300,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,2],"m_effectRangeType":4},
  {"m_id":301,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[0,0,7,0],"m_effectRangeType":1},
  {"m_id":302,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,99,5,0],"m_effectRangeType":4},
  {"m_id":303,"m_effectType":3,"m_triggerType":2,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4},
  {"m_id":310,"m_effectType":4,"m_triggerType":3,"m_paramDataList":[2,2,0,1,-1],"m_effectRangeType":4},
  {"m_id":311,"m_effectType":4,"m_triggerType":3,"m_paramDataList":[2,2,1,2,4],"m_effectRangeType":4},
  {"m_id":320,"m_effectType":2,"m_triggerType":1,"m_paramDataList":[0,0,5],"m_effectRangeType":2,"m_targetGroupType":2},
  {"m_id":321,"m_effectType":2,"m_triggerType":1,"m_paramDataList":[0,0,-1],"m_effectRangeType":4},
  {"m_id":330,"m_effectType":13,"m_triggerType":2,"m_paramDataList":[2,3]},
  {"m_id":331,"m_effectType":13,"m_triggerType":2,"m_paramDataList":[1,3]},
  {"m_id":340,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[7]},
  {"m_id":341,"m_effectType":14,"m_triggerType":2,"m_paramDataList":[9]},
  {"m_id":350,"m_effectType":997,"m_triggerType":1,"m_paramDataList":[0,0],"m_effectRangeType":2,"m_targetGroupType":2},
  {"m_id":360,"m_effectType":976,"m_triggerType":5,"m_paramDataList":[50,4]},
  {"m_id":361,"m_effectType":976,"m_triggerType":5,"m_paramDataList":[50,1]},
  {"m_id":370,"m_effectType":978,"m_triggerType":6,"m_paramDataList":[6]}
])";

// Texts 9001 and 9002 have no language row, so traces of items 51 and 52 show the bare text id in
// brackets. Item 53 has one and shows its name.
constexpr const char* kItems = R"([
  {"m_id":50},
  {"m_id":51,"m_effectList":[360],"m_name":9001},
  {"m_id":52,"m_effectList":[370],"m_name":9002},
  {"m_id":53,"m_effectList":[341],"m_name":9003},
  {"m_id":56,"m_effectList":[360,361]}
])";

// Fixture with the full machine but no monster. Strikes are therefore checked through the damage
// traces and not through lost health.
class DamageEffectsTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
        InstallTable<ConfigData::Conf_Item>(kItems);
        InstallTable<ConfigData::Conf_Language>(R"([{"m_id":9003,"m_textCN":"炸弹"}])");
        // A battle object without a started battle: no monster to hit, but props can be spent.
        engine::Node::Create("Battle").AddComponent<BattleManager>();
    }
    void TearDown() override {
        EffectTest::TearDown();
        BattleManager::ResetState();
    }

    // Places the runes and runs their presentation and appear effects.
    std::shared_ptr<BaseRune> Place(int confId, RuneCell pos) {
        auto rune = PlaceRune(confId, pos);
        EXPECT_TRUE(RunQueue());
        return rune;
    }
    // Compares addresses as well as uids, so another rune object carrying the same uid does not
    // count as this one.
    bool OnMachine(const BaseRune& rune) const { return Platform().ItemByUid(rune.Uid()) == &rune; }
    int CountOnMachine(int confId) const {
        int count = 0;
        for (const auto& rune : Platform().OwnedRune()) count += rune->ConfId() == confId;
        return count;
    }
    // Builds the trace text expected for one strike. The source is the cell for a rune and the
    // name for an item.
    static std::string Trace(long long damage, const std::string& source) {
        return "附加伤害" + std::to_string(damage) + "由以下符文提供:" + source;
    }
};

// ---- Type 3 ---------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, DestroyCountStopsAtItsLimitInMachineOrder) {
    // Effect 300 destroys runes with id 1 for 10 damage each and stops after 2.
    const auto owner = Place(100, {0, 0});
    std::vector<std::shared_ptr<BaseRune>> targets;
    // Fills (1, 0), (2, 0), (3, 0), (1, 1) and (2, 1) in this order.
    for (int i = 0; i < 5; ++i) targets.push_back(Place(1, {1 + i % 3, i / 3}));

    owner->OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());
    // The first two are taken and three remain, so the strike is 2 * 10 = 20.
    EXPECT_FALSE(OnMachine(*targets[0]));
    EXPECT_FALSE(OnMachine(*targets[1]));
    EXPECT_EQ(CountOnMachine(1), 3);
    EXPECT_TRUE(OnMachine(*owner));
    EXPECT_EQ(DamageTraces(), std::vector<std::string>{Trace(20, "(0, 0)")});
}

TEST_F(DamageEffectsTest, DestroyCountWithOnlyItsOwnCellInRangeDestroysItself) {
    // Effect 301 accepts any rune (id 0) but its range is ONE, the owner's own cell. The owner is
    // thus its own target, and the strike of 7 still reports the cell it stood in.
    const auto owner = Place(101, {2, 2});
    const auto neighbour = Place(1, {2, 3});
    owner->OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());
    EXPECT_FALSE(OnMachine(*owner));
    EXPECT_TRUE(OnMachine(*neighbour));
    EXPECT_EQ(DamageTraces(), std::vector<std::string>{Trace(7, "(2, 2)")});
}

TEST_F(DamageEffectsTest, DestroyCountWithoutTargetsDealsNothing) {
    // Effect 302 looks for rune id 99, which is not on the machine. With no target there is no
    // strike at all, not even a trace of 0.
    const auto owner = Place(102, {0, 0});
    Place(1, {1, 0});
    owner->OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(Platform().OwnedRuneCount(), 2);
    EXPECT_TRUE(DamageTraces().empty());
}

TEST_F(DamageEffectsTest, DestroyCountOnDisappearActsUnlessMergeReplaced) {
    const auto owner = Place(103, {0, 0});
    Place(1, {1, 0});
    Place(1, {2, 0});
    // Effect 303 runs as its owner leaves and still destroys both runes. Its limit of 0 means no
    // limit, so the damage is 2 * 10 = 20.
    Platform().RemoveRune(owner.get(), {});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(CountOnMachine(1), 0);
    EXPECT_EQ(DamageTraces(), std::vector<std::string>{Trace(20, "(0, 0)")});

    // Replaced by a merge result: its disappear effect stays quiet.
    const auto merged = Place(103, {3, 3});
    Place(1, {1, 1});
    auto result = std::make_shared<BaseRune>(2);
    result->SetPos({3, 3});
    // The last argument marks the replacement as a merge. The disappear effect must then stay
    // quiet, so the rune at (1, 1) survives and the single trace is still the one from above.
    Platform().AddOrReplaceRune(result, {}, true);
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(merged->MergeReplaced());
    EXPECT_EQ(CountOnMachine(1), 1);
    EXPECT_EQ(DamageTraces().size(), 1u);
}

// ---- Type 4 ---------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, DevourTakesTargetsByDescendingIdAndGainsTheirDamageInOneBuff) {
    // Effect 310 eats runes of type 2 without a limit, in order 1 (highest id first), and its -1
    // means a gain equal to each target's damage.
    const auto owner = Place(110, {0, 0});
    const auto a = Place(2, {1, 0});
    const auto b = Place(3, {2, 0});
    const auto c = Place(2, {3, 0});
    Place(1, {0, 1});  // type 1: not a target
    std::vector<int> removed;
    EventManager::AddListener<AddOrReplaceRuneEve>(this, [&removed](const AddOrReplaceRuneEve* e) {
        // A notice without a new rune is a removal, so this list records the order in which the
        // targets were eaten.
        if (e->Rune() == nullptr) removed.push_back(e->OldRune()->Uid());
    });

    owner->OnBeginRoleRound();
    ASSERT_TRUE(RunQueue());
    // Id 3 goes first; the two runes with id 2 follow in the order they were placed.
    EXPECT_EQ(removed, (std::vector<int>{b->Uid(), a->Uid(), c->Uid()}));
    ASSERT_EQ(owner->Buffs().size(), 1u);
    // 30 + 20 + 20 = 70 arrives in one buff, not one per target. With the base damage of 1 the
    // owner reaches 71.
    EXPECT_EQ(static_cast<const AddDamageBuff&>(*owner->Buffs()[0]).AddDamage(), 70);
    EXPECT_EQ(owner->GetDamage(), 71);
}

TEST_F(DamageEffectsTest, DevourWithALimitTakesTheLowestIdFirstAndBuffsAccumulate) {
    // Effect 311 eats one target per round, in order 2 (lowest id first), and gains a fixed 4
    // whatever the target's damage was.
    const auto owner = Place(111, {0, 0});
    Place(3, {1, 0});
    const auto low = Place(2, {2, 0});
    owner->OnBeginRoleRound();
    ASSERT_TRUE(RunQueue());
    EXPECT_FALSE(OnMachine(*low));
    EXPECT_EQ(CountOnMachine(3), 1);
    owner->OnBeginRoleRound();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(CountOnMachine(3), 0);
    // Each round adds a buff of its own instead of raising the earlier one, so the damage is 1 + 4
    // + 4 = 9.
    EXPECT_EQ(owner->Buffs().size(), 2u);
    EXPECT_EQ(owner->GetDamage(), 1 + 4 + 4);
}

// ---- Type 2 ---------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, LosingTargetsInRangeRaisesAttackButChangesOfItsOwnCellDoNot) {
    // Effect 320 gains 5 for each other rune lost from its cross.
    const auto owner = Place(120, {1, 1});
    const auto near = Place(1, {1, 2});
    const auto far = Place(1, {3, 3});
    const auto replaced = Place(2, {2, 1});

    Platform().RemoveRune(near.get(), {});
    ASSERT_TRUE(RunQueue());
    // Cell (3, 3) is outside the cross of (1, 1), so this loss brings nothing.
    Platform().RemoveRune(far.get(), {});
    ASSERT_TRUE(RunQueue());
    Place(3, {2, 1});  // replaces a rune in range
    // Two losses count: the removed rune at (1, 2) and the one replaced at (2, 1). That makes 1 +
    // 5 + 5 = 11.
    EXPECT_EQ(owner->GetDamage(), 1 + 5 + 5);

    auto successor = std::make_shared<BaseRune>(1);
    successor->SetPos({1, 1});
    // Here the owner itself is replaced. A change of its own cell is not a loss in range, so it
    // keeps two buffs.
    Platform().AddOrReplaceRune(successor, {});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(owner->Buffs().size(), 2u);
    // After leaving the machine the effect no longer listens.
    Platform().RemoveRune(Platform().Item(2, 1), {});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(owner->Buffs().size(), 2u);
}

TEST_F(DamageEffectsTest, LostRunesDamageIsGainedWhenConfiguredSoAndSurvivesASave) {
    // Effect 321 covers the whole machine, and its -1 means a gain equal to the lost rune's
    // damage.
    const auto owner = Place(121, {0, 0});
    const auto target = Place(3, {3, 3});
    target->AddBuff(std::make_unique<AddDamageBuff>(*target, nullptr, 12));
    Platform().RemoveRune(target.get(), {});
    ASSERT_TRUE(RunQueue());
    // The gain is the current damage at the time of loss, 30 + 12 = 42, so buffs on the lost rune
    // count.
    EXPECT_EQ(owner->GetDamage(), 1 + 42);

    // A loaded effect listens again without its APPEAR.
    BaseRune loaded(owner->Uid(), 121);
    loaded.SetPos({0, 1});
    // Restores the effects alone, not the buffs, so the loaded rune starts again at its base
    // damage of 1. It never enters the machine and has just a position.
    loaded.ApplyArchiveEffect(owner->CreateArchive());
    // Ends the first rune's listening, leaving the loaded one to react to the next loss.
    owner->Dispose();
    Place(2, {2, 2});
    Platform().RemoveRune(Platform().Item(2, 2), {});
    ASSERT_TRUE(RunQueue());
    // Rune 2 had 20 damage, and the gain of 42 from before the save is not part of this rune.
    EXPECT_EQ(loaded.GetDamage(), 1 + 20);
    // The rune is a local object, so its effect must stop listening before the test ends.
    loaded.Dispose();
}

// ---- Type 13 --------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, SelfDamageStrikeUsesCurrentOrBaseDamage) {
    // Both effects multiply by 3, but 330 (first parameter 2) takes the current damage and 331
    // (first parameter 1) the base damage.
    const auto current = Place(130, {0, 0});
    const auto base = Place(131, {1, 0});
    current->AddBuff(std::make_unique<AddDamageBuff>(*current, nullptr, 5));
    base->AddBuff(std::make_unique<AddDamageBuff>(*base, nullptr, 5));
    Platform().RemoveRune(current.get(), {});
    ASSERT_TRUE(RunQueue());
    Platform().RemoveRune(base.get(), {});
    ASSERT_TRUE(RunQueue());
    // With the same buff of 5 on both: (10 + 5) * 3 = 45 against 10 * 3 = 30.
    EXPECT_EQ(DamageTraces(), (std::vector<std::string>{Trace(45, "(0, 0)"), Trace(30, "(1, 0)")}));
}

// ---- Type 14 --------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, FixedStrikeFromARuneAfterTheAttackAndFromAnItemThatLeaves) {
    const auto rune = Place(140, {3, 0});
    rune->OnBeginRoleRound();  // not its moment
    ASSERT_TRUE(RunQueue());
    rune->OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());

    BaseProps item(53);
    // Effect 341 waits for DISAPPEAR, so the attack brings no trace; its strike of 9 comes when
    // the item is removed.
    item.OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());
    item.OnRemoveFromPlatform();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(DamageTraces(), (std::vector<std::string>{Trace(7, "(3, 0)"), Trace(9, "炸弹")}));
}

// ---- Type 976 -------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, AbsorberCountsObtainedItemsStrikesOnUseAndKeepsCountingAfterResume) {
    auto absorber = std::make_shared<BaseProps>(51);
    // The absorber starts listening with its gain moment, so the queue has to run before the first
    // item is obtained.
    absorber->OnAddToPlatform();
    ASSERT_TRUE(RunQueue());
    std::vector<BaseProps*> spent;
    EventManager::AddListener<UsedPropEve>(this, [&spent](const UsedPropEve* e) { spent.push_back(e->Props()); });

    BaseProps other(50);
    BaseProps unrelated(52);
    // Effect 360 absorbs item 50 alone. Item 52 in the middle is neither counted nor spent.
    EventManager::Dispatch(ObtainPropsEve(&other));
    EventManager::Dispatch(ObtainPropsEve(&unrelated));
    EventManager::Dispatch(ObtainPropsEve(&other));
    EXPECT_EQ(absorber->Count(), 2);
    // An absorbed item is spent at once, while the event is dispatched, with no queue run in
    // between.
    EXPECT_EQ(spent, (std::vector<BaseProps*>{&other, &other}));

    // Save and resume: the counter comes back and the absorber listens again.
    const Core::Archive::PropsArchive saved = absorber->CreateArchive();
    ASSERT_EQ(saved._effectArchives.size(), 1u);
    EXPECT_EQ(saved._effectArchives[0]._intPar, std::vector<int>{2});
    // Otherwise the old absorber would still be listening and would react to the next item as
    // well.
    absorber->Dispose();
    auto resumed = std::make_shared<BaseProps>(saved._uid, saved._cid);
    resumed->ApplyArchive(saved);
    resumed->ApplyArchiveEffect(saved);
    EXPECT_EQ(resumed->Count(), 2);
    EventManager::Dispatch(ObtainPropsEve(&other));
    // The count goes on from the saved 2 instead of starting at 0.
    EXPECT_EQ(resumed->Count(), 3);

    ASSERT_TRUE(resumed->OnUsed());
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(resumed->Count(), 0);
    // The strike is 3 absorbed items * 4 = 12, and using the absorber resets its count to 0.
    EXPECT_EQ(DamageTraces(), std::vector<std::string>{Trace(12, "[T:9001]")});

    // Spent: it stops absorbing.
    resumed->OnRemoveFromPlatform();
    ASSERT_TRUE(RunQueue());
    // After its removal the absorber ignores even the item it was made for.
    EventManager::Dispatch(ObtainPropsEve(&other));
    EXPECT_EQ(resumed->Count(), 0);
}

// ---- Type 978 -------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, RoundCounterCountsOnlyRunesLeavingWithoutReplacement) {
    // Item 52 counts lost runes from its gain moment on and strikes after the attack with 6 for
    // each.
    BaseProps counter(52);
    counter.OnAddToPlatform();
    ASSERT_TRUE(RunQueue());
    const auto a = Place(1, {0, 0});
    const auto b = Place(1, {1, 0});
    Place(2, {2, 0});
    Place(3, {2, 0});  // a replacement is not counted
    Platform().RemoveRune(a.get(), {});
    Platform().RemoveRune(b.get(), {});
    ASSERT_TRUE(RunQueue());
    // The runes at (0, 0) and (1, 0) are counted; the exchange at (2, 0) leaves no empty cell and
    // is not.
    EXPECT_EQ(counter.Count(), 2);

    counter.OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(counter.Count(), 0);
    // A second attack with the count back at 0 must add no trace, so the list below holds just 2 *
    // 6 = 12.
    counter.OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(DamageTraces(), std::vector<std::string>{Trace(12, "[T:9002]")});

    counter.OnRemoveFromPlatform();
    ASSERT_TRUE(RunQueue());
    // An ordinary loss that would have been counted before; the item has left, so the count stays
    // 0.
    Platform().RemoveRune(Platform().Item(2, 0), {});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(counter.Count(), 0);
}

// ---- Type 997 -------------------------------------------------------------------------------------

TEST_F(DamageEffectsTest, SumOfTargetsFollowsPlacementsRemovalsAndTheirBuffs) {
    // Effect 350 gives its owner the summed damage of the other runes in its cross. With none
    // there the sum is 0 and the base damage of 1 is left.
    const auto owner = Place(150, {1, 1});
    EXPECT_EQ(owner->GetDamage(), 1);
    const auto near = Place(2, {1, 2});
    Place(3, {3, 3});  // out of range
    EXPECT_EQ(owner->GetDamage(), 1 + 20);

    // A buff on a target changes the sum at once, without a queue run: 20 + 5 = 25.
    near->AddBuff(std::make_unique<AddDamageBuff>(*near, nullptr, 5));
    EXPECT_EQ(owner->GetDamage(), 1 + 25);
    Place(1, {0, 1});
    // Cell (0, 1) is in the cross, so its 10 joins the sum: 25 + 10 = 35.
    EXPECT_EQ(owner->GetDamage(), 1 + 35);

    Platform().RemoveRune(near.get(), {});
    ASSERT_TRUE(RunQueue());
    // The removed rune takes its whole 25 along, buff included, and 10 remains.
    EXPECT_EQ(owner->GetDamage(), 1 + 10);
    // A rune that left is no longer followed.
    near->AddBuff(std::make_unique<AddDamageBuff>(*near, nullptr, 100));
    EXPECT_EQ(owner->GetDamage(), 1 + 10);
    // One buff is kept up to date through all these changes; a new one for each change would count
    // old sums again.
    EXPECT_EQ(owner->Buffs().size(), 1u);

    // When the owner leaves, the buff goes too and the base damage is back.
    Platform().RemoveRune(owner.get(), {});
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(owner->Buffs().empty());
    EXPECT_EQ(owner->GetDamage(), 1);
}

TEST_F(DamageEffectsTest, SumOfTargetsFindsItsBuffAgainAfterASave) {
    const auto owner = Place(150, {1, 1});
    Place(2, {1, 2});
    ASSERT_EQ(owner->GetDamage(), 21);
    const Core::Archive::RunePlatformArchive saved = Platform().CreateArchive();
    // The old rune and machine are put away before the new machine takes over, so their effects do
    // not react alongside the loaded ones.
    owner->Dispose();
    Platform().Dispose();

    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    // The order matters: runes first, then their buffs, then the effects, because the effect looks
    // for its saved buff on the rune and must find it there.
    Platform().ApplyArchiveBase(saved);
    Platform().ApplyArchiveBuff(saved);
    Platform().ApplyArchiveEffect(saved);
    BaseRune* loaded = Platform().Item(1, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetDamage(), 21);
    // A second buff here would mean the effect had not recognised its own, and 20 would be added
    // twice.
    ASSERT_EQ(loaded->Buffs().size(), 1u);
    const auto* effect = dynamic_cast<const AtkAddAllTargetDamageEffect*>(loaded->Effects()[0].get());
    ASSERT_NE(effect, nullptr);
    // Compared by address: the effect must hold the very buff that sits on the rune, or later
    // updates would miss it.
    EXPECT_EQ(effect->KeptBuff(), loaded->Buffs()[0].get());

    Place(3, {0, 1});
    // The loaded effect follows new placements: 1 + 20 + 30 = 51, still in the same single buff.
    EXPECT_EQ(loaded->GetDamage(), 51);
    EXPECT_EQ(loaded->Buffs().size(), 1u);
}

}  // namespace
