/*
 * Tests a rune's own state: its uid, its damage and colour, its effects and the notices it raises.
 * Adding or removing a buff makes the rune recompute its results from the buffs it holds, in the
 * order they were added, and the tests read those results back. Effects are built from the rune's
 * record and point back to their rune. A saved platform is restored in three passes, runes first,
 * then buffs, then effects, because a buff may have its source on another rune.
 */
#include "core/rune/BaseRune.h"

#include <gtest/gtest.h>

#include "core/rune/ConfCanUsedEffectDataCache.h"
#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "core/archive/RuneArchive.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/effect/buff/ChangeRuneColorBuff.h"
#include "core/effect/buff/InvalidateTheEffectIdBuff.h"
#include "core/effect/buff/MultiplyDamageBuff.h"
#include "core/rune/RuneTestFixture.h"

namespace {

using ConfigData::Conf_RuneColorType_Enum;

// Rune 3 names an effect, 905, that has no row, which one test needs. The tests without effects of
// their own use rune 1.
class BaseRuneTest : public RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        // Rune 1: base damage 10, green (1). Rune 2 carries effect 500 (AddDamageOnFinishLotto).
        InstallTable<ConfigData::Conf_Rune>(R"([
            {"m_id":1,"m_baseDamage":10,"m_color":1},
            {"m_id":2,"m_baseDamage":3,"m_effect":[500]},
            {"m_id":3,"m_effect":[905, 500]}])");
        InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":500,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[5]}])");
    }
};

TEST_F(BaseRuneTest, UidsRunOnAndARestoreRaisesTheCounter) {
    const auto first = MakeRune(1);
    const auto second = MakeRune(1);
    EXPECT_EQ(second->Uid(), first->Uid() + 1);

    while (BaseRune::CurrentUId() < 12) MakeRune(1);
    BaseRune restored(40, 1);
    EXPECT_EQ(BaseRune::CurrentUId(), 12) << "the saved-uid constructor allocates nothing";
    Core::Archive::RuneArchive archive = restored.CreateArchive();
    // Applying the archive raises the counter from 12 to the saved 40, so the next new rune gets
    // 41. Without this a new rune could receive the uid of a loaded one.
    restored.ApplyArchive(archive);
    EXPECT_EQ(MakeRune(1)->Uid(), 41);

    // A lower saved uid never lowers the counter.
    BaseRune old(5, 1);
    // The counter stands at 41 and the archive says 5. The higher value stays, so the next uid is
    // 42.
    old.ApplyArchive(old.CreateArchive());
    EXPECT_EQ(MakeRune(1)->Uid(), 42);
}

TEST_F(BaseRuneTest, DamageBuffsApplyInTheOrderTheyWereAdded) {
    const auto addThenMultiply = MakeRune(1);
    addThenMultiply->AddBuff(std::make_unique<AddDamageBuff>(*addThenMultiply, nullptr, 5));
    addThenMultiply->AddBuff(std::make_unique<MultiplyDamageBuff>(*addThenMultiply, nullptr, 3));
    // (10 + 5) * 3 = 45. The same two buffs in the other order give 10 * 3 + 5 = 35 further down,
    // so the order has to be kept wherever buffs are stored.
    EXPECT_EQ(addThenMultiply->GetDamage(), 45);
    // The log text adds one piece per buff in the same order, each ending in a space.
    EXPECT_EQ(addThenMultiply->BuffDamageData().LogString, "+ 5 * 3 ");

    const auto multiplyThenAdd = MakeRune(1);
    multiplyThenAdd->AddBuff(std::make_unique<MultiplyDamageBuff>(*multiplyThenAdd, nullptr, 3));
    multiplyThenAdd->AddBuff(std::make_unique<AddDamageBuff>(*multiplyThenAdd, nullptr, 5));
    EXPECT_EQ(multiplyThenAdd->GetDamage(), 35);
    EXPECT_EQ(multiplyThenAdd->BuffDamageData().LogString, "* 3 + 5 ");

    RuneBuffDamageData negative = RuneBuffDamageData::NewInstance(0);
    // A negative total can be stored, but GetDamage returns 0 for it, so callers never see damage
    // below zero.
    negative.FinallyDamage = -7;
    multiplyThenAdd->SetBuffDamageData(negative);
    EXPECT_EQ(multiplyThenAdd->GetDamage(), 0);
}

TEST_F(BaseRuneTest, ColourBuffsAndTheirRemoval) {
    const auto rune = MakeRune(1);
    int attributeNotices = 0;
    int buffNotices = 0;
    rune->OnAttributeChanged.Attach([&attributeNotices] { ++attributeNotices; });
    rune->OnBuffChanged.Attach([&buffNotices] { ++buffNotices; });

    // A recomputation without a colour buff does not touch the colour.
    rune->AddBuff(std::make_unique<AddDamageBuff>(*rune, nullptr, 1));
    EXPECT_EQ(attributeNotices, 0);
    EXPECT_EQ(buffNotices, 1);

    rune->AddBuff(std::make_unique<ChangeRuneColorBuff>(*rune, nullptr, Conf_RuneColorType_Enum::RED));
    rune->AddBuff(std::make_unique<ChangeRuneColorBuff>(*rune, nullptr, Conf_RuneColorType_Enum::BLUE));
    EXPECT_EQ(rune->RuneColorType(), Conf_RuneColorType_Enum::BLUE) << "the later colour wins";

    // The last buff is the blue one, since the list keeps the order of adding. The colour cannot
    // simply be left as it is: it goes back to the record's green, and then the red buff is
    // applied again.
    rune->RemoveBuff(*rune->Buffs().back());
    EXPECT_EQ(rune->RuneColorType(), Conf_RuneColorType_Enum::RED) << "reset to the record, then the remaining buff";
    rune->RemoveBuff(*rune->Buffs().back());
    EXPECT_EQ(rune->RuneColorType(), Conf_RuneColorType_Enum::GREEN);
    // The damage buff from the start is still there; removing the colours did not touch it.
    EXPECT_EQ(rune->Buffs().size(), 1u);
}

TEST_F(BaseRuneTest, RemoveBuffsBySourceTakesBackExactlyThatSourcesBuffs) {
    const auto rune = MakeRune(1);
    // Two separate effect objects serve purely as sources, because a buff is matched to its source
    // by pointer.
    auto source = std::make_shared<RecordingEffect>(7, "S", journal);
    auto other = std::make_shared<RecordingEffect>(8, "O", journal);
    int buffNotices = 0;
    rune->OnBuffChanged.Attach([&buffNotices] { ++buffNotices; });

    EXPECT_EQ(rune->RemoveBuffsBySource(source.get()), 0);
    EXPECT_EQ(buffNotices, 0) << "nothing removed, no notice";

    rune->AddBuff(std::make_unique<AddDamageBuff>(*rune, source.get(), 1));
    rune->AddBuff(std::make_unique<AddDamageBuff>(*rune, other.get(), 100));
    rune->AddBuff(std::make_unique<MultiplyDamageBuff>(*rune, source.get(), 2));
    rune->AddBuff(std::make_unique<AddDamageBuff>(*rune, source.get(), 3));
    rune->AddBuff(std::make_unique<AddDamageBuff>(*rune, nullptr, 1000));
    // The five additions raised notices too, so the count starts again before the removal.
    buffNotices = 0;

    EXPECT_EQ(rune->RemoveBuffsBySource(source.get()), 3);
    EXPECT_EQ(buffNotices, 3) << "one recomputation per removed buff";
    // 10 + 100 + 1000 = 1110. The doubling belonged to the removed source, so it no longer counts.
    EXPECT_EQ(rune->GetDamage(), 1110);
    // The buff of 1000 has no source, and asking for null must not sweep up such buffs by
    // accident.
    EXPECT_EQ(rune->RemoveBuffsBySource(nullptr), 0) << "a buff without source never matches";
    EXPECT_EQ(rune->Buffs().size(), 2u);
}

TEST_F(BaseRuneTest, ABuffForAnotherRuneIsRefused) {
    const auto rune = MakeRune(1);
    const auto other = MakeRune(1);
    // The buff is built for one rune and handed to another. It is dropped with an error, and the
    // damage stays at the record's 10.
    rune->AddBuff(std::make_unique<AddDamageBuff>(*other, nullptr, 5));
    EXPECT_TRUE(rune->Buffs().empty());
    EXPECT_EQ(rune->GetDamage(), 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Buff不属于这个符文"), 1);
}

TEST_F(BaseRuneTest, InvalidatedEffectsAreLeftOutOfEveryMoment) {
    const auto rune = MakeRune(1);
    Record(*rune, 17, "A");
    Record(*rune, 18, "B");
    // Blocks by configuration id and not by object, so each effect with id 17 on this rune is
    // silenced, while 18 goes on.
    rune->AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(*rune, nullptr, 17));
    ASSERT_TRUE(rune->BuffEffectData().IsInvalidated(17));

    // Calls each of the seven moments once, because every one has to leave out blocked effects on
    // its own.
    rune->OnAddToPlatform();
    rune->OnRemoveFromPlatform();
    rune->OnBeginRoleRound();
    rune->OnLottoRuneFinish();
    rune->OnUsed();
    rune->OnAfterRoleAttack();
    rune->OnRoleDie();
    ASSERT_TRUE(RunQueue());
    // The journal follows the order of the calls, and a single "A" entry would show a moment that
    // ignores the block.
    EXPECT_EQ(journal, (std::vector<std::string>{"B APPEAR", "B DISAPPEAR", "B ROUND_BEGIN", "B FINISH_SELECT", "B USE",
                                                 "B AFTER_ROLE_ATTACK", "B ROLE_DIE"}));
}

TEST_F(BaseRuneTest, EffectsComeFromTheRecordAndAMissingRowIsLeftOut) {
    const auto rune = MakeRune(3);
    // Of the ids 905 and 500 just the second has a row. The missing one leaves no gap: 500 moves
    // up to index 0, while the error names the position in the record.
    ASSERT_EQ(rune->EffectCount(), 1);
    EXPECT_EQ(rune->EffectConfIdAt(0), 500);
    EXPECT_EQ(rune->Effects().front()->Rune(), rune.get());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "效果ID错误PropsID: 3,错误EffectID索引: 0"), 1);
}

TEST_F(BaseRuneTest, EffectsOutlivingTheirRuneNoLongerPointAtIt) {
    std::shared_ptr<BaseEffect> effect;
    {
        const auto rune = MakeRune(2);
        // This second owner keeps the effect alive after the rune is gone at the end of the block.
        effect = rune->Effects().front();
        EXPECT_EQ(effect->Rune(), rune.get());
    }
    // The rune clears the back pointer when it is destroyed; otherwise the effect would be left
    // with a dangling one.
    EXPECT_EQ(effect->Rune(), nullptr);
}

TEST_F(BaseRuneTest, CountersAndColourRaiseTheAttributeNotice) {
    const auto rune = MakeRune(1);
    EXPECT_EQ(rune->EffectNeedRoundNum(), 0);
    // Bullets start at -1 and rounds at 0, so a bullet count of 0 can be told apart from one that
    // was never set.
    EXPECT_EQ(rune->EffectNeedBulletNum(), -1);
    int notices = 0;
    rune->OnAttributeChanged.Attach([&notices] { ++notices; });
    rune->SetEffectNeedRoundNum(3);
    rune->SetEffectNeedBulletNum(0);
    // Sets the colour it already has. The setter does not compare, so listeners must expect
    // notices without a real change.
    rune->SetRuneColorType(rune->RuneColorType());
    rune->SetColorToOrigin();
    EXPECT_EQ(notices, 4) << "also when the value is unchanged";
}

TEST_F(BaseRuneTest, LookupsSeeTheRunesPresentState) {
    // Rune 2's effect 500 is a tool that works on red runes.
    InstallTable<ConfigData::Conf_CanUsedEffect>(R"([{"m_id":500,"m_usedToIdType":3,"m_usedToID":3,"m_effectRangeType":4}])");
    const auto tool = MakeRune(2);
    const auto target = MakeRune(1, {3, 3});
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUseTo(*tool, *target)) << "green as configured";
    // The record still says green, so the lookup can succeed only by reading the rune's present
    // colour.
    target->AddBuff(std::make_unique<ChangeRuneColorBuff>(*target, nullptr, Conf_RuneColorType_Enum::RED));
    EXPECT_TRUE(ConfCanUsedEffectDataCache::CanUseTo(*tool, *target)) << "red after the buff";
    EXPECT_FALSE(ConfCanUsedEffectDataCache::CanUseTo(*target, *tool)) << "rune 1 is no tool";
}

TEST_F(BaseRuneTest, ArchiveRoundTripRestoresStateBuffsAndTheirSources) {
    // A source rune whose effect gave the buffs, and the rune that carries them.
    const auto source = PlaceRune(2, {0, 0});
    const auto rune = PlaceRune(1, {2, 3});
    // A plain pointer into the source rune, valid because the shared pointer above keeps that rune
    // for the whole test.
    BaseEffect* sourceEffect = source->Effects().front().get();
    rune->AddBuff(std::make_unique<AddDamageBuff>(*rune, sourceEffect, 5));
    rune->AddBuff(std::make_unique<MultiplyDamageBuff>(*rune, sourceEffect, 3));
    rune->AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(*rune, sourceEffect, 17));
    rune->SetEffectNeedRoundNum(2);
    rune->SetEffectNeedBulletNum(4);
    // Set directly and not through a buff, so it has to be saved as a value of its own and must
    // survive the recomputation when the buffs return.
    rune->SetRuneColorType(Conf_RuneColorType_Enum::YELLOW);

    const Core::Archive::RunePlatformArchive saved = Platform().CreateArchive();
    Core::Archive::RunePlatformArchive loaded;
    std::string error;
    // Goes through the written text and back, so writer and reader are both covered and not just a
    // copy in memory.
    ASSERT_TRUE(Core::Archive::RunePlatformArchive::ReadJson(nlohmann::ordered_json::parse(Core::Archive::ArchiveWriter::TextOf(saved)), loaded, "e", error)) << error;
    ASSERT_EQ(loaded, saved);

    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    // The order matters: the runes must all exist before the buffs can look up their sources among
    // them.
    Platform().ApplyArchiveBase(loaded);
    Platform().ApplyArchiveBuff(loaded);
    Platform().ApplyArchiveEffect(loaded);

    BaseRune* restored = Platform().ItemByUid(rune->Uid());
    ASSERT_NE(restored, nullptr);
    // The shared pointer still holds the old rune, so a different address proves that a new object
    // was built.
    EXPECT_NE(restored, rune.get());
    EXPECT_EQ(restored->GetDamage(), 45);
    EXPECT_EQ(restored->BuffDamageData().LogString, "+ 5 * 3 ");
    EXPECT_TRUE(restored->BuffEffectData().IsInvalidated(17));
    EXPECT_EQ(restored->EffectNeedRoundNum(), 2);
    EXPECT_EQ(restored->EffectNeedBulletNum(), 4);
    EXPECT_EQ(restored->RuneColorType(), Conf_RuneColorType_Enum::YELLOW);
    EXPECT_EQ(Platform().CreateArchive(), saved) << "restoring and saving again changes nothing";

    // The buffs found their source on the restored source rune.
    BaseRune* restoredSource = Platform().ItemByUid(source->Uid());
    ASSERT_NE(restoredSource, nullptr);
    // Matches by pointer, so the 3 shows that each buff was tied to the new effect object and not
    // to the old one. Without them the damage is back to 10.
    EXPECT_EQ(restored->RemoveBuffsBySource(restoredSource->FindEffectByConfId(500)), 3);
    EXPECT_EQ(restored->GetDamage(), 10);
}

TEST_F(BaseRuneTest, ASavedBuffWithoutItsSourceStaysAndAnUnknownClassIsSkipped) {
    Core::Archive::RuneArchive archive;
    archive._uid = 30;
    archive._cid = 1;
    archive._colorType = 1;
    // Names a source that does not exist here. The buff is kept with a null source and its saved
    // value still counts: 10 + 7 = 17.
    archive._buffArchives.push_back({"AddDamageBuff", 30, 99, 0, 500, std::vector<int>{}, std::vector<std::int64_t>{7}});
    // A class name that nothing can build is skipped, and the buff before it is not lost.
    archive._buffArchives.push_back({"NoSuchBuff", 30, 0, 0, 0, std::vector<int>{}, std::vector<std::int64_t>{}});
    BaseRune rune(30, 1);
    rune.ApplyArchive(archive);
    rune.ApplyArchiveBuff(archive);
    ASSERT_EQ(rune.Buffs().size(), 1u);
    EXPECT_EQ(rune.Buffs().front()->EffectSource(), nullptr);
    EXPECT_EQ(rune.GetDamage(), 17);
}

}  // namespace
