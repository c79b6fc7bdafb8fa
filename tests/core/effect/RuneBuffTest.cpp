/*
 * Checks the buffs a rune carries: how they combine, how they are taken back, and how they survive
 * a save. A rune folds its buff list, in order of adding, into a damage result with a readable
 * trail and into a set of effect modifiers, and it recomputes both when buffs leave. Buffs are
 * tied to a source effect that they do not keep alive, so the tests hold their sources in shared
 * pointers for as long as a match is wanted. Restoring takes two steps: the factory builds a buff
 * from its class name, then ApplyArchive() fills in its values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/effect/EffectTestFixture.h"
#include "core/effect/ProbeEffect.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/effect/buff/BuffFactory.h"
#include "core/effect/buff/ChangeChangeIdentityTargetBuff.h"
#include "core/effect/buff/ChangeEffectContinuousTriggerProbabilityBuff.h"
#include "core/effect/buff/ChangeEffectProbabilityBuff.h"
#include "core/effect/buff/ChangeEffectRoundCountBuff.h"
#include "core/effect/buff/ChangeRuneColorBuff.h"
#include "core/effect/buff/EmissionBulletAdditionalBuff.h"
#include "core/effect/buff/InvalidateTheEffectIdBuff.h"
#include "core/effect/buff/MultiplyDamageBuff.h"

namespace {

using ConfigData::Conf_RuneColorType_Enum;
using ConfigData::Conf_TriggerType_Enum;

// One step of a buff sequence: add a buff of that kind with that value.
struct Step {
    enum Kind { Add, Multiply } kind;
    std::int64_t value;
};

// One parameter set: the steps are applied in order to baseDamage, and both the final damage and
// the text trail must match.
struct DamageCase {
    const char* name;
    int baseDamage;
    std::vector<Step> steps;
    std::int64_t damage;
    const char* trail;
};

class RuneBuffTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Colour 1 is the configured colour of rune 1.
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10,"m_color":1}])");
    }
    // The caller has to keep the returned pointer; once it is released, buffs made from the effect
    // lose their source.
    std::shared_ptr<ProbeEffect> Source(int id) { return ProbeEffect::Make(id, journal); }
    std::vector<std::string> journal;
};

class RuneBuffDamageCases : public RuneBuffTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RuneBuffDamageCases, BuffsFoldInTheOrderTheyWereAdded) {
    const DamageCase& c = GetParam();
    // Installed before the rune is built, so that rune 1 starts from this case's base damage
    // instead of the 10 set by the fixture.
    InstallTable<ConfigData::Conf_Rune>("[{\"m_id\":1,\"m_baseDamage\":" + std::to_string(c.baseDamage) + "}]");
    BaseRune rune(1);
    const auto source = Source(100);
    for (const Step& step : c.steps) {
        if (step.kind == Step::Add) rune.AddBuff(std::make_unique<AddDamageBuff>(rune, source.get(), step.value));
        else rune.AddBuff(std::make_unique<MultiplyDamageBuff>(rune, source.get(), static_cast<int>(step.value)));
    }
    EXPECT_EQ(rune.GetDamage(), c.damage);
    EXPECT_EQ(rune.BuffDamageData().LogString, c.trail);
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Order decides the result: 10 * 2 + 5 = 25, but (10 + 5) * 2 = 30. Results below zero become 0,
// as with 10 * −2. The trail writes a plus only for additions above zero, so adding 0 reads "- 0
// ". For the product, 2^30 * 2^30 * 2^3 is 2^63, one more than the 64-bit maximum, and is held at
// that maximum; 10 + kMax is held there too.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RuneBuffDamageCases,
    ::testing::Values(DamageCase{"MultiplyThenAdd", 10, {{Step::Multiply, 2}, {Step::Add, 5}}, 25, "* 2 + 5 "},
                      DamageCase{"AddThenMultiply", 10, {{Step::Add, 5}, {Step::Multiply, 2}}, 30, "+ 5 * 2 "},
                      DamageCase{"AddThenTriple", 10, {{Step::Add, 5}, {Step::Multiply, 3}}, 45, "+ 5 * 3 "},
                      DamageCase{"NegativeFactor", 10, {{Step::Multiply, -2}}, 0, "* -2 "},
                      DamageCase{"NegativeAddition", 10, {{Step::Add, -20}}, 0, "- 20 "},
                      DamageCase{"ZeroAddition", 10, {{Step::Add, 0}}, 10, "- 0 "},
                      DamageCase{"ProductOverflowSaturates", 1 << 30, {{Step::Multiply, 1 << 30}, {Step::Multiply, 1 << 3}},
                                 kMax, "* 1073741824 * 8 "},
                      DamageCase{"SumOverflowSaturates", 10, {{Step::Add, kMax}}, kMax, "+ 9223372036854775807 "}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Probability and bullet additions are summed across sources (10 + 15 and 1 + 2), while the
// identity target is replaced as a pair, so b's (3, 2) hides a's (1, 7) until b is removed.
TEST_F(RuneBuffTest, EffectModifiersAreSumsAndTheLastIdentityTargetWins) {
    BaseRune rune(1);
    const auto a = Source(100);
    const auto b = Source(101);
    rune.AddBuff(std::make_unique<ChangeEffectProbabilityBuff>(rune, a.get(), 10));
    rune.AddBuff(std::make_unique<ChangeEffectProbabilityBuff>(rune, b.get(), 15));
    rune.AddBuff(std::make_unique<ChangeEffectRoundCountBuff>(rune, a.get(), 2));
    rune.AddBuff(std::make_unique<ChangeEffectContinuousTriggerProbabilityBuff>(rune, a.get(), 30));
    rune.AddBuff(std::make_unique<EmissionBulletAdditionalBuff>(rune, a.get(), 1));
    rune.AddBuff(std::make_unique<EmissionBulletAdditionalBuff>(rune, b.get(), 2));
    rune.AddBuff(std::make_unique<ChangeChangeIdentityTargetBuff>(rune, a.get(), 1, 7));
    rune.AddBuff(std::make_unique<ChangeChangeIdentityTargetBuff>(rune, b.get(), 3, 2));
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, a.get(), 17));
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, b.get(), 17));

    const RuneBuffEffectData& data = rune.BuffEffectData();
    EXPECT_EQ(data.ProbabilityAddition, 25);
    EXPECT_EQ(data.RoundNumReduce, 2);
    EXPECT_EQ(data.ProbabilityOfContinuousTrigger, 30);
    EXPECT_EQ(data.EmissionBulletAdditional, 3);
    EXPECT_EQ(data.ChangeIdentityTargetIDType, 3);
    EXPECT_EQ(data.ChangeIdentityTargetID, 2);
    // Duplicates are kept on purpose of the rule tested below: with one entry per buff, removing
    // b's still leaves effect 17 switched off by a.
    EXPECT_EQ(data.InvalidateTheEffectIdList, (std::vector<int>{17, 17}));

    // Taking back what b gave leaves a's contribution.
    EXPECT_EQ(rune.RemoveBuffsBySource(b.get()), 4);
    EXPECT_EQ(rune.BuffEffectData().ProbabilityAddition, 10);
    EXPECT_EQ(rune.BuffEffectData().EmissionBulletAdditional, 1);
    EXPECT_EQ(rune.BuffEffectData().ChangeIdentityTargetIDType, 1);
    EXPECT_EQ(rune.BuffEffectData().InvalidateTheEffectIdList, (std::vector<int>{17}));
}

TEST_F(RuneBuffTest, RemovingASourceReportsEachRemovalAndTheLaterColourShows) {
    BaseRune rune(1);
    const auto red = Source(100);
    const auto blue = Source(101);
    int buffChanges = 0;
    rune.OnBuffChanged.Attach([&] { ++buffChanges; });

    rune.AddBuff(std::make_unique<ChangeRuneColorBuff>(rune, red.get(), Conf_RuneColorType_Enum{2}));
    rune.AddBuff(std::make_unique<ChangeRuneColorBuff>(rune, blue.get(), Conf_RuneColorType_Enum{3}));
    rune.AddBuff(std::make_unique<AddDamageBuff>(rune, blue.get(), 5));
    rune.AddBuff(std::make_unique<MultiplyDamageBuff>(rune, blue.get(), 2));
    EXPECT_EQ(rune.RuneColorType(), Conf_RuneColorType_Enum{3});
    // (10 + 5) * 2 = 30; colour buffs take no part in the damage.
    EXPECT_EQ(rune.GetDamage(), 30);

    // Reset so that only removals are counted from here on, without the reports made while adding.
    buffChanges = 0;
    EXPECT_EQ(rune.RemoveBuffsBySource(blue.get()), 3);
    // One report is made per removed buff, not one per call: blue gave a colour, an addition and a
    // factor.
    EXPECT_EQ(buffChanges, 3);
    // The removed colour resets to the configured one, then the remaining buff re-applies its own.
    EXPECT_EQ(rune.RuneColorType(), Conf_RuneColorType_Enum{2});
    EXPECT_EQ(rune.GetDamage(), 10);

    rune.RemoveBuffsBySource(red.get());
    EXPECT_EQ(rune.RuneColorType(), Conf_RuneColorType_Enum{1});

    buffChanges = 0;
    // Red's only buff is already gone, so the call returns 0 and listeners hear nothing.
    EXPECT_EQ(rune.RemoveBuffsBySource(red.get()), 0);
    EXPECT_EQ(buffChanges, 0);
}

TEST_F(RuneBuffTest, AReleasedSourceNoLongerMatchesAndIsNotSaved) {
    BaseRune rune(1);
    auto source = Source(100);
    rune.AddBuff(std::make_unique<AddDamageBuff>(rune, source.get(), 5));
    // Kept only as an address to compare with; the effect itself is destroyed by the reset that
    // follows.
    const BaseEffect* gone = source.get();
    source.reset();
    EXPECT_EQ(rune.Buffs().front()->EffectSource(), nullptr);
    EXPECT_EQ(rune.RemoveBuffsBySource(gone), 0);
    const Core::Archive::BuffArchive archive = rune.Buffs().front()->CreateArchive();
    EXPECT_EQ(archive._effect, 0);
    EXPECT_EQ(archive._effectSourceRune, 0);
    // The buff outlives its source: 10 + 5 still applies, although no source can take it back any
    // more.
    EXPECT_EQ(rune.GetDamage(), 15);
}

// Every buff class survives its save: built again by class name for another rune, it writes
// the same values.
TEST_F(RuneBuffTest, EveryBuffClassRoundTripsThroughItsArchive) {
    // Three separate runes keep the roles apart: one owns the source effect, one is named as the
    // buffs' carrier, and one receives the rebuilt buffs. A mix-up of uids in the archive would
    // therefore show.
    BaseRune owner(1);
    BaseRune carrier(1);
    BaseRune restored(1);
    const auto source = Source(321);
    source->SetRune(&owner);

    std::vector<std::unique_ptr<BaseBuff>> buffs;
    // The value does not fit in 32 bits, so a narrowing anywhere on the way through the archive
    // would fail the comparison.
    buffs.push_back(std::make_unique<AddDamageBuff>(carrier, source.get(), 123456789012345));
    buffs.push_back(std::make_unique<MultiplyDamageBuff>(carrier, source.get(), 3));
    buffs.push_back(std::make_unique<ChangeEffectProbabilityBuff>(carrier, source.get(), 11));
    buffs.push_back(std::make_unique<ChangeEffectContinuousTriggerProbabilityBuff>(carrier, source.get(), 12));
    buffs.push_back(std::make_unique<ChangeEffectRoundCountBuff>(carrier, source.get(), 13));
    buffs.push_back(std::make_unique<ChangeRuneColorBuff>(carrier, source.get(), Conf_RuneColorType_Enum{3}));
    buffs.push_back(std::make_unique<EmissionBulletAdditionalBuff>(carrier, source.get(), 14));
    buffs.push_back(std::make_unique<InvalidateTheEffectIdBuff>(carrier, source.get(), 15));
    buffs.push_back(std::make_unique<ChangeChangeIdentityTargetBuff>(carrier, source.get(), 1, 16));
    // Ties this list to the factory: a class registered there must also get an entry here, or the
    // test stops at this line.
    ASSERT_EQ(buffs.size(), BuffFactory::ListClasses().size());

    for (const std::unique_ptr<BaseBuff>& buff : buffs) {
        const Core::Archive::BuffArchive saved = buff->CreateArchive();
        SCOPED_TRACE(saved._id);
        EXPECT_EQ(saved._rune, carrier.Uid());
        EXPECT_EQ(saved._effect, 321);
        EXPECT_EQ(saved._effectSourceRune, owner.Uid());
        EXPECT_EQ(saved._effectSourceProps, 0);
        // JSON round trip of the record itself.
        Core::Archive::BuffArchive read;
        std::string error;
        // The record is written to text and parsed again, so the rebuilt buff depends on what the
        // JSON carries and not on the object in memory.
        ASSERT_TRUE(Core::Archive::BuffArchive::ReadJson(nlohmann::ordered_json::parse(Core::Archive::ArchiveWriter::TextOf(saved)), read, "buff", error)) << error;

        std::unique_ptr<BaseBuff> rebuilt = BuffFactory::GetBuff(read._id, restored, source.get());
        ASSERT_NE(rebuilt, nullptr);
        rebuilt->ApplyArchive(read);
        Core::Archive::BuffArchive again = rebuilt->CreateArchive();
        // The rebuilt buff names the restored rune as its carrier, so that one field is aligned
        // before the whole records are compared.
        again._rune = carrier.Uid();
        EXPECT_EQ(again, saved);
    }
}

TEST_F(RuneBuffTest, UnknownClassNameAndShortRecordsAreReportedWithoutCrashing) {
    BaseRune rune(1);
    EXPECT_EQ(BuffFactory::GetBuff("NoSuchBuff", rune, nullptr), nullptr);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "NoSuchBuff"), 1);

    Core::Archive::BuffArchive damaged;
    damaged._id = "ChangeChangeIdentityTargetBuff";
    // This buff needs two integers, an id type and an id. With only one present nothing is taken
    // over: the type stays 0 instead of becoming 4, and one error is logged.
    damaged._intPar = std::vector<int>{4};
    std::unique_ptr<BaseBuff> buff = BuffFactory::GetBuff(damaged._id, rune, nullptr);
    ASSERT_NE(buff, nullptr);
    buff->ApplyArchive(damaged);
    EXPECT_EQ(static_cast<ChangeChangeIdentityTargetBuff&>(*buff).IdType(), 0);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "ChangeChangeIdentityTargetBuff"), 1);

    Core::Archive::BuffArchive badColour;
    badColour._id = "ChangeRuneColorBuff";
    // 999 is not a known colour, so the buff ends up with the enum's zero value instead of an
    // out-of-range one.
    badColour._intPar = std::vector<int>{999};
    std::unique_ptr<BaseBuff> colour = BuffFactory::GetBuff(badColour._id, rune, nullptr);
    colour->ApplyArchive(badColour);
    EXPECT_EQ(static_cast<ChangeRuneColorBuff&>(*colour).Color(), Conf_RuneColorType_Enum{});
}

TEST_F(RuneBuffTest, AnInvalidationBuffRestoredFromASaveSwitchesTheEffectOffAgain) {
    BaseRune rune(1);
    const auto source = Source(981);
    source->SetRune(&rune);
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, source.get(), 17));

    Core::Archive::RuneArchive archive = rune.CreateArchive();
    ASSERT_EQ(archive._buffArchives.size(), 1u);
    // A fresh rune reads the record back (its source is not on the machine: loaded without one).
    BaseRune loaded(1);
    loaded.ApplyArchiveBuff(archive);
    ASSERT_EQ(loaded.Buffs().size(), 1u);
    EXPECT_EQ(loaded.Buffs().front()->ClassName(), "InvalidateTheEffectIdBuff");
    // Loading has to rebuild the modifier data as well as the buff list, because the switched-off
    // state is read from that data.
    EXPECT_TRUE(loaded.BuffEffectData().IsInvalidated(17));
}

}  // namespace
