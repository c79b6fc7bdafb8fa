/*
 * Tests what the effect base class gives its subclasses: the id and target group filters, the
 * watch an effect keeps for a buff that invalidates its id, and the staging that leaves such an
 * effect out. The filter tests ask an effect directly and need no battle moment. The other tests
 * give runes buffs or moments and then check how much was staged or queued, running the queue
 * where the outcome matters. The last fixture turns to the machine and records the notices sent
 * for placed, replaced and removed runes, which arrive while the queue runs and therefore reflect
 * the cells as they are by then.
 */
#include "core/effect/BaseEffect.h"

#include <gtest/gtest.h>

#include "core/effect/EffectFactory.h"
#include "core/effect/EffectTestFixture.h"
#include "core/effect/ProbeEffect.h"
#include "core/effect/buff/InvalidateTheEffectIdBuff.h"
#include "framework/event/Events.h"

namespace {

using ConfigData::Conf_Effect_Struct;
using ConfigData::Conf_EffectRangeType_Enum;
using ConfigData::Conf_EffectType_Enum;
using ConfigData::Conf_TargetGroupType_Enum;
using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

// Rune 1: type 2, colour 3, hide type 4, quality 5.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":2,"m_color":3,"m_hideType":4,"m_quality":5,"m_baseDamage":1},
  {"m_id":2,"m_type":1,"m_color":1,"m_hideType":1,"m_quality":1,"m_baseDamage":1}
])";

std::shared_ptr<BaseEffect> Filter(std::vector<int> params, Conf_TargetGroupType_Enum group = Conf_TargetGroupType_Enum::ALL) {
    // Any built class carries the row (its own parameter check may complain; the filters do not care).
    return EffectFactory::GetBaseEffect(Conf_Effect_Struct(9, Conf_EffectType_Enum::ADD_DAMAGE_ON_FINISH_LOTTO,
                                                           Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, std::move(params),
                                                           Conf_EffectRangeType_Enum::ALL, group, 0));
}

// Installs just the rune table. Effect rows are passed in code or installed by the test that needs
// them.
class BaseEffectTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
    }
};

// A null error means that no error may be logged; otherwise exactly one is expected, with exactly
// this text.
struct IdCase {
    int type;
    int id;
    bool matchesRune1;
    const char* error;
};

// Id 0 accepts the rune even under the unknown type 42 and logs nothing, whereas type 6 is refused
// with an error even for id 0. The optional arguments name the slots of type and id: with (rune,
// 2, 3) the list {0, 0, 1, 1} is read as type 1, id 1.
TEST_F(BaseEffectTest, IdConditionComparesTheNamedAttribute) {
    BaseRune rune(1);
    const std::vector<IdCase> cases{
        {1, 1, true, nullptr},  {1, 2, false, nullptr}, {2, 2, true, nullptr}, {2, 1, false, nullptr},
        {3, 3, true, nullptr},  {4, 4, true, nullptr},  {5, 5, true, nullptr}, {5, 4, false, nullptr},
        {3, 0, true, nullptr},  {42, 0, true, nullptr},
        {6, 0, false, "FORM_PLATFORM 不能作为筛选Id参数,只能作为抽取ID参数\n比如谁变身成谁,只能作为第二个ID"},
        {42, 1, false, "未实现的目标ID类型,类型: 42"},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " id " + std::to_string(c.id));
        const auto effect = Filter({c.type, c.id});
        // Opened after Filter(), so a complaint from building the effect is not counted against
        // the check itself.
        engine::test::CapturedLog log;
        EXPECT_EQ(effect->IDConditionIsSuccess(rune), c.matchesRune1);
        if (c.error != nullptr) {
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
            EXPECT_EQ(log.Messages().back().text, c.error);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        }
    }
    // Other parameter slots, and a colour changed by a buff counts.
    EXPECT_TRUE(Filter({0, 0, 1, 1})->IDConditionIsSuccess(rune, 2, 3));
    // The row still says colour 3; the filter {3, 3} now fails because the check reads the rune's
    // current colour.
    rune.SetRuneColorType(ConfigData::Conf_RuneColorType_Enum{1});
    EXPECT_FALSE(Filter({3, 3})->IDConditionIsSuccess(rune));
}

TEST_F(BaseEffectTest, TargetGroupSeparatesTheOwnerExceptForItemsEffects) {
    BaseRune owner(1);
    BaseRune other(2);
    const auto self = Filter({}, Conf_TargetGroupType_Enum::SELF);
    const auto others = Filter({}, Conf_TargetGroupType_Enum::OTHER);
    const auto all = Filter({}, Conf_TargetGroupType_Enum::ALL);
    // An item's effect: every rune passes.
    for (const auto& effect : {self, others, all}) {
        EXPECT_TRUE(effect->TargetGroupTypeConditionIsSuccess(owner));
        EXPECT_TRUE(effect->TargetGroupTypeConditionIsSuccess(other));
    }
    for (const auto& effect : {self, others, all}) effect->SetRune(&owner);
    EXPECT_TRUE(self->TargetGroupTypeConditionIsSuccess(owner));
    EXPECT_FALSE(self->TargetGroupTypeConditionIsSuccess(other));
    EXPECT_FALSE(others->TargetGroupTypeConditionIsSuccess(owner));
    EXPECT_TRUE(others->TargetGroupTypeConditionIsSuccess(other));
    EXPECT_TRUE(all->TargetGroupTypeConditionIsSuccess(owner));

    // No owner is set here, so a valid group would let the rune pass; the group out of range is
    // refused all the same.
    const auto broken = Filter({}, Conf_TargetGroupType_Enum{3});
    EXPECT_FALSE(broken->TargetGroupTypeConditionIsSuccess(other));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "目标组类型超出范围: 3"), 1);
}

TEST_F(BaseEffectTest, ALoadedEffectWatchesItsRuneAgainAndUndoesItselfWhenInvalidated) {
    std::vector<std::string> journal;
    BaseRune rune(1);
    const auto effect = ProbeEffect::Make(17, journal);
    effect->SetRune(&rune);
    const Core::Archive::EffectArchive archive = effect->CreateArchive();
    EXPECT_EQ(archive._id, 17);
    EXPECT_TRUE(archive._intPar.empty());

    effect->ApplyArchive(archive);  // instead of APPEAR
    // The buff names effect id 17, which is the watched one, so one action is queued. Running it
    // gives DISAPPEAR as the sole journal entry: loading did not replay APPEAR.
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, nullptr, 17));
    EXPECT_EQ(Executor().QueuedCount(), 1u);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, std::vector<std::string>{"17:DISAPPEAR"});

    // Disposed: no longer watching.
    effect->ApplyArchive(archive);
    // ApplyArchive has just set up the watch again, so it is Dispose that must end it; the same
    // buff now queues nothing.
    effect->Dispose();
    EXPECT_TRUE(effect->IsDisposed());
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, nullptr, 17));
    EXPECT_EQ(Executor().QueuedCount(), 0u);
}

TEST_F(BaseEffectTest, AnInvalidatedRuneEffectIsNeverHandedOver) {
    InstallTable<ConfigData::Conf_Effect>(R"([
      {"m_id":17,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[1]},
      {"m_id":18,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[1]}])");
    InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_effect":[17,18]}])");
    BaseRune rune(1);
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, nullptr, 17));
    rune.OnBeginRoleRound();
    rune.OnAfterRoleAttack();
    // Two moments for two effects would stage 4. With 17 invalidated, 18 alone is staged, once for
    // each moment, and its trigger type plays no part at this stage.
    EXPECT_EQ(Executor().StagedCount(), 2u);
}

// ---- Presentation of placements and removals --------------------------------------------------------

class RunePresentationTest : public BaseEffectTest {
protected:
    void SetUp() override {
        BaseEffectTest::SetUp();
        // Each pair is (placed, replaced): the second is null for an empty cell, the first is null
        // for a removal. The pointers are raw, so the tests keep their runes in shared pointers
        // until they compare.
        EventManager::AddListener<AddOrReplaceRuneEve>(this, [this](const AddOrReplaceRuneEve* e) {
            notices.push_back({e->Rune(), e->OldRune()});
        });
    }
    std::vector<std::pair<BaseRune*, BaseRune*>> notices;
};

TEST_F(RunePresentationTest, AReplacementSendsOneNoticeCarryingBothRunes) {
    const auto first = PlaceRune(1, {0, 0});
    ASSERT_TRUE(RunQueue());
    // The cell is still occupied. A separate removal would show up as an extra pair with a null
    // first rune.
    const auto second = PlaceRune(2, {0, 0});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(notices, (std::vector<std::pair<BaseRune*, BaseRune*>>{{first.get(), nullptr}, {second.get(), first.get()}}));
}

TEST_F(RunePresentationTest, TheRemovalNoticeIsSentAfterTheAnimationOnlyWhenTheCellStayedEmpty) {
    const auto first = PlaceRune(1, {1, 1});
    const auto kept = PlaceRune(1, {2, 2});
    ASSERT_TRUE(RunQueue());
    notices.clear();

    // The removal is presented only when the queue runs. By then (1, 1) holds the successor, so
    // nothing is sent for the first rune, while (2, 2) is still empty and its removal is
    // announced.
    Platform().RemoveRune(first.get(), {});
    const auto successor = PlaceRune(2, {1, 1});  // takes the cell before the removal is shown
    Platform().RemoveRune(kept.get(), {});
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(notices, (std::vector<std::pair<BaseRune*, BaseRune*>>{{successor.get(), nullptr}, {nullptr, kept.get()}}));
}

}  // namespace
