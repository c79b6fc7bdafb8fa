// Aura buff effects (types 9, 10, 977, 981, 983, 991, 992, 993, 998): buffs that follow runes in
// and out of range while the aura's rune stays, the one-shot forms, and the special cases.

#include <gtest/gtest.h>

#include "core/effect/EffectFactory.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/EffectFamilyFixture.h"
#include "core/effect/buff/ChangeEffectProbabilityBuff.h"

namespace {

using ConfigData::Conf_RuneColorType_Enum;

// Runes 1, 2 plain (type 1 red, type 2 blue); 3xx own one effect each. Triggers: APPEAR 1,
// DISAPPEAR 2, ROUND_BEGIN 3, USE 5. Ranges: ONE 1, CROSS 2, ALL 4. Groups: OTHER 2. Colours: BLUE 2,
// RED 3, YELLOW 4. Id types: RUNE 1, ATTRIBUTE 2.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":1,"m_color":3,"m_baseDamage":10},
  {"m_id":2,"m_type":2,"m_color":2,"m_baseDamage":20},
  {"m_id":309,"m_type":3,"m_baseDamage":1,"m_effect":[609]},
  {"m_id":310,"m_type":3,"m_baseDamage":1,"m_effect":[610]},
  {"m_id":311,"m_type":3,"m_baseDamage":1,"m_effect":[611]},
  {"m_id":312,"m_type":3,"m_baseDamage":1,"m_effect":[612]},
  {"m_id":313,"m_type":3,"m_baseDamage":1,"m_effect":[613]},
  {"m_id":377,"m_type":1,"m_baseDamage":1,"m_effect":[677]},
  {"m_id":381,"m_type":3,"m_baseDamage":1,"m_effect":[681]},
  {"m_id":391,"m_type":3,"m_baseDamage":1,"m_effect":[691]},
  {"m_id":392,"m_type":3,"m_baseDamage":1,"m_effect":[692]},
  {"m_id":393,"m_type":3,"m_baseDamage":1,"m_effect":[693]},
  {"m_id":398,"m_type":3,"m_color":4,"m_baseDamage":1,"m_effect":[698]}
])";

// In a list such as [2,1,2] the first two numbers select runes by attribute, here m_type 1, and
// the third is the amount. A leading 0,0 selects without a filter, so [0,0,5] adds 5 to every rune
// that range and group allow. Effect 681 instead lists the id of the effect that it invalidates.
constexpr const char* kEffects = R"([
  {"m_id":609,"m_effectType":9,"m_triggerType":1,"m_paramDataList":[2,1,2],"m_effectRangeType":2,"m_targetGroupType":2},
  {"m_id":610,"m_effectType":10,"m_triggerType":1,"m_paramDataList":[0,0,5],"m_effectRangeType":4,"m_targetGroupType":2},
  {"m_id":611,"m_effectType":9,"m_triggerType":2,"m_paramDataList":[0,0,3],"m_effectRangeType":4,"m_targetGroupType":2},
  {"m_id":612,"m_effectType":10,"m_triggerType":5,"m_paramDataList":[0,0,7],"m_effectRangeType":4},
  {"m_id":613,"m_effectType":9,"m_triggerType":5,"m_paramDataList":[0,0,4],"m_effectRangeType":4},
  {"m_id":677,"m_effectType":977,"m_triggerType":1,"m_paramDataList":[2,1,15],"m_effectRangeType":1},
  {"m_id":681,"m_effectType":981,"m_triggerType":1,"m_paramDataList":[609],"m_effectRangeType":4},
  {"m_id":691,"m_effectType":991,"m_triggerType":1,"m_paramDataList":[0,0,20],"m_effectRangeType":2},
  {"m_id":692,"m_effectType":992,"m_triggerType":1,"m_paramDataList":[0,0,2],"m_effectRangeType":2},
  {"m_id":693,"m_effectType":993,"m_triggerType":1,"m_paramDataList":[2,1,10],"m_effectRangeType":4},
  {"m_id":698,"m_effectType":998,"m_triggerType":5,"m_paramDataList":[3],"m_effectRangeType":2,"m_targetGroupType":2}
])";

class AuraEffectsTest : public EffectFamilyTest {
protected:
    void SetUp() override {
        EffectFamilyTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
        // Gives an item the same type-10 USE effect as rune 312, to show that the owner's kind
        // matters.
        InstallTable<ConfigData::Conf_Item>(R"([{"m_id":70,"m_effectList":[612]}])");
    }
    // Probability buffs leave damage alone, so tests read the summed addition from the rune's buff
    // data.
    static int Probability(const BaseRune& rune) { return rune.BuffEffectData().ProbabilityAddition; }
};

// The aura at (1,1) covers a cross. (1,2) is inside it and doubles from 10 to 20, while (3,3) is
// outside. The rune at (0,1) is inside too but has m_type 2, so its 20 is just its base damage.
TEST_F(AuraEffectsTest, MultiplyAuraFollowsRunesInAndOutOfRange) {
    const auto aura = Place(309, {1, 1});
    const auto near = Place(1, {1, 2});
    const auto far = Place(1, {3, 3});
    const auto otherKind = Place(2, {0, 1});
    // Placed after the aura: the notices give the buff.
    EXPECT_EQ(near->GetDamage(), 20);
    EXPECT_EQ(far->GetDamage(), 10);
    EXPECT_EQ(otherKind->GetDamage(), 20);
    EXPECT_EQ(aura->GetDamage(), 1);

    Remove(*near);
    EXPECT_EQ(near->GetDamage(), 10);
    const auto later = Place(1, {2, 1});
    EXPECT_EQ(later->GetDamage(), 20);

    // Replacing the aura's own rune is the aura's DISAPPEAR, not a notice.
    auto replacement = std::make_shared<BaseRune>(2);
    // The replacement takes the aura's own cell, so the aura leaves without an explicit Remove.
    // The rune at (2,1) must drop from 20 to 10, and its buff must be gone from the list, not
    // merely without effect.
    replacement->SetPos({1, 1});
    Platform().AddOrReplaceRune(replacement, {});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(later->GetDamage(), 10);
    EXPECT_TRUE(later->Buffs().empty());
}

// The reverse order of the test above: the targets are already there, so the aura has to find them
// itself when it appears instead of hearing of their arrival.
TEST_F(AuraEffectsTest, MultiplyAuraGivesItsInitialTargetsAtPlacement) {
    const auto near = Place(1, {0, 1});
    const auto far = Place(1, {3, 3});
    Place(309, {0, 0});
    EXPECT_EQ(near->GetDamage(), 20);
    EXPECT_EQ(far->GetDamage(), 10);
}

// Range ALL reaches from (3,3) to (0,0), and with no filter both kinds gain 5: 10 becomes 15 and
// 20 becomes 25. One target is placed before the aura and one after it, so both ways of getting
// the buff are covered.
TEST_F(AuraEffectsTest, AddAuraWorksForAnItemAndAcrossTheMachine) {
    const auto a = Place(1, {0, 0});
    const auto aura = Place(310, {3, 3});
    const auto b = Place(2, {2, 2});
    EXPECT_EQ(a->GetDamage(), 15);
    EXPECT_EQ(b->GetDamage(), 25);
    EXPECT_EQ(aura->GetDamage(), 1);  // group OTHER
    Remove(*aura);
    EXPECT_EQ(a->GetDamage(), 10);
    EXPECT_EQ(b->GetDamage(), 20);
}

// Both runes are placed before the queue runs, so the new rune could be reached both as an initial
// target and as an arrival. One buff gives 10 + 5 = 15; two would give 20.
TEST_F(AuraEffectsTest, ARunePlacedInTheSameBatchAsTheAuraGetsOneBuff) {
    PlaceRune(310, {3, 3});
    const auto a = PlaceRune(1, {0, 0});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(a->Buffs().size(), 1u);
    EXPECT_EQ(a->GetDamage(), 15);
}

// With the DISAPPEAR trigger, nothing happens while the owner stays; its removal triples 10 to 30.
// No aura is left behind, so a rune placed later keeps its base 20.
TEST_F(AuraEffectsTest, DisappearFormGivesOnceAndTakesNothingBack) {
    const auto a = Place(1, {0, 0});
    const auto owner = Place(311, {1, 1});
    EXPECT_EQ(a->GetDamage(), 10);
    Remove(*owner);
    EXPECT_EQ(a->GetDamage(), 30);
    const auto after = Place(2, {2, 2});
    EXPECT_EQ(after->GetDamage(), 20);
}

// The first tool adds 7 (10 + 7 = 17) and the second multiplies by 4 (17 * 4 = 68), so the first
// buff outlasts its tool. Both effects are configured with range ALL, yet the rune at (0,0) stays
// at 10: only the cell used counts.
TEST_F(AuraEffectsTest, UseFormsBuffTheRuneOnTheCellOfTheTool) {
    const auto target = Place(1, {2, 2});
    const auto other = Place(1, {0, 0});
    UseOn(std::make_shared<BaseRune>(312), {2, 2});
    EXPECT_EQ(target->GetDamage(), 17);
    UseOn(std::make_shared<BaseRune>(313), {2, 2});
    EXPECT_EQ(target->GetDamage(), 68);
    EXPECT_EQ(other->GetDamage(), 10);

    // An item's type-10 effect cannot be used on a cell.
    auto props = std::make_shared<BaseProps>(70);
    Battle().ObtainProps(props);
    // Using the item still reports success; the refusal appears only when the queue runs, as one
    // logged error saying that this use timing is for runes only.
    ASSERT_TRUE(props->OnUsed());
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "这个效果的-(使用时机)-暂时只能符文使用!!!"), 1);
}

// Effect 677 is configured with range ONE, yet the rune at (3,3) gets the 15, so matching runes
// are found by attribute and not by distance. The owner has m_type 1 itself and therefore counts
// as a match.
TEST_F(AuraEffectsTest, ProbabilityAuraReachesMatchingRunesAnywhereIncludingItsOwn) {
    const auto far = Place(1, {3, 3});
    const auto owner = Place(377, {0, 0});
    const auto otherKind = Place(2, {0, 1});
    EXPECT_EQ(Probability(*far), 15);
    EXPECT_EQ(Probability(*owner), 15);
    EXPECT_EQ(Probability(*otherKind), 0);
}

// The cross around (0,0) holds (1,0), and the cross around (3,2) holds (3,3). Each target is
// checked for both values, so neither aura may leak into the other's area.
TEST_F(AuraEffectsTest, ContinuousTriggerAndRoundReduceAurasStayInTheirRange) {
    const auto near = Place(1, {1, 0});
    const auto far = Place(1, {3, 3});
    Place(391, {0, 0});
    Place(392, {3, 2});
    EXPECT_EQ(near->BuffEffectData().ProbabilityOfContinuousTrigger, 20);
    EXPECT_EQ(far->BuffEffectData().ProbabilityOfContinuousTrigger, 0);
    EXPECT_EQ(far->BuffEffectData().RoundNumReduce, 2);
    EXPECT_EQ(near->BuffEffectData().RoundNumReduce, 0);
}

TEST_F(AuraEffectsTest, InvalidationUndoesAnAuraAndLiftingItBringsTheAuraBack) {
    const auto aura = Place(309, {1, 1});
    const auto near = Place(1, {1, 2});
    ASSERT_EQ(near->GetDamage(), 20);
    // Effect 681 names effect 609, so the aura rune stays on the machine while its effect is
    // disposed and the doubled damage falls back to 10.
    const auto invalidator = Place(381, {3, 3});
    EXPECT_TRUE(aura->BuffEffectData().IsInvalidated(609));
    EXPECT_EQ(near->GetDamage(), 10);
    EXPECT_TRUE(aura->Effects().front()->IsDisposed());

    Remove(*invalidator);
    EXPECT_FALSE(aura->BuffEffectData().IsInvalidated(609));
    EXPECT_EQ(near->GetDamage(), 20);
    // The effect is fetched from the rune again, so the check looks at whichever effect the rune
    // holds now.
    EXPECT_FALSE(aura->Effects().front()->IsDisposed());
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

// Here the invalidator is first. The rune at (1,2) would be an initial target of the aura, but it
// stays at 10 because the aura is already invalid when it arrives.
TEST_F(AuraEffectsTest, InvalidationReachesAnAuraPlacedLater) {
    Place(381, {3, 3});
    const auto near = Place(1, {1, 2});
    const auto aura = Place(309, {1, 1});
    EXPECT_TRUE(aura->BuffEffectData().IsInvalidated(609));
    EXPECT_EQ(near->GetDamage(), 10);
}

TEST_F(AuraEffectsTest, ProbabilityByTargetCountRevaluesEveryTarget) {
    std::vector<std::shared_ptr<BaseRune>> targets{Place(1, {0, 0}), Place(1, {1, 0}), Place(1, {2, 0})};
    const auto owner = Place(393, {3, 3});
    // Each target gets 10 for every target present: three give 30, and the fourth raises all of
    // them to 40, including those that were buffed earlier.
    for (const auto& t : targets) EXPECT_EQ(Probability(*t), 30);
    targets.push_back(Place(1, {0, 1}));
    for (const auto& t : targets) EXPECT_EQ(Probability(*t), 40);
    // A rune that is no longer a target keeps its last value until the aura leaves.
    Remove(*targets[0]);
    EXPECT_EQ(Probability(*targets[0]), 40);
    EXPECT_EQ(Probability(*targets[1]), 30);

    // Save and load: the buffs of the runes on the machine are found again by rune uid.
    Core::Archive::EffectArchive saved = owner->Effects().front()->CreateArchive();
    EXPECT_EQ(saved._intPar, (std::vector<int>{targets[1]->Uid(), targets[2]->Uid(), targets[3]->Uid()}));
    // No rune has this uid. Loading must log one error and drop the entry, so the next archive
    // again lists three uids.
    saved._intPar.push_back(999);
    owner->Effects().front()->ApplyArchive(saved);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未找到?????"), 1);
    EXPECT_EQ(owner->Effects().front()->CreateArchive()._intPar.size(), 3u);

    Remove(*owner);
    // Starts at 1 because targets[0] has already left the machine and is not part of this check.
    for (std::size_t i = 1; i < targets.size(); ++i) EXPECT_EQ(Probability(*targets[i]), 0);
}

// The tool starts yellow and takes the place of the blue rune, so blue on the tool can only come
// from the target. The red rune at (1,2) is in the cross and turns blue; the one at (3,3) stays
// red.
TEST_F(AuraEffectsTest, ColourToolTakesTheTargetsColourAndGivesItToItsRange) {
    const auto target = Place(2, {1, 1});
    const auto inRange = Place(1, {1, 2});
    const auto outOfRange = Place(1, {3, 3});
    auto tool = std::make_shared<BaseRune>(398);
    UseOn(tool, {1, 1});
    EXPECT_TRUE(OnMachine(*tool));
    EXPECT_FALSE(OnMachine(*target));
    EXPECT_EQ(tool->RuneColorType(), Conf_RuneColorType_Enum::BLUE);
    EXPECT_EQ(inRange->RuneColorType(), Conf_RuneColorType_Enum::BLUE);
    EXPECT_EQ(outOfRange->RuneColorType(), Conf_RuneColorType_Enum::RED);

    // Arrives after the tool was used, which shows that the colour is a lasting aura and not a
    // single change. Both runes return to their own red once the tool leaves.
    const auto arriving = Place(1, {0, 1});
    EXPECT_EQ(arriving->RuneColorType(), Conf_RuneColorType_Enum::BLUE);
    Remove(*tool);
    EXPECT_EQ(inRange->RuneColorType(), Conf_RuneColorType_Enum::RED);
    EXPECT_EQ(arriving->RuneColorType(), Conf_RuneColorType_Enum::RED);
}

TEST_F(AuraEffectsTest, ColourToolRunsBeforeOtherEffectsOfItsMoment) {
    // Pins only the priority number; no effect is queued or run here.
    EXPECT_EQ(EffectFactory::GetEffect(698)->Priority(), 3);
}

}  // namespace
