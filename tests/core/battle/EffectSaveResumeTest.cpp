// A battle saved while effects hold state — a round counter half-way through its countdown, an
// aura on the machine and a gun with bullets left — resumes to exactly the same next spin.

#include "core/battle/BattleTestSupport.h"

#include <fstream>

#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/effect/BaseEffect.h"

namespace {

using S = BattleStateEnum;
using Core::Archive::Archive;

// Three runes the shipped content does not draw (weight 0): a round counter that adds a stone
// rune every 3 rounds, an aura of +5 for every other rune, a gun of 6 bullets firing 1 per attack.
constexpr int kCounterRune = 99001;
constexpr int kAuraRune = 99002;
constexpr int kGunRune = 99003;

// The shipped rows of a table with `extraRows` appended.
template <class Table>
void InstallShippedWith(const std::string& file, const nlohmann::json& extraRows) {
    std::ifstream in(std::string(RR_ASSET_DIR) + "/ConfigData/" + file);
    nlohmann::json rows = nlohmann::json::parse(in);
    for (const nlohmann::json& row : extraRows) rows.push_back(row);
    InstallTable<Table>(rows.dump());
}

class EffectSaveResumeTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        InstallShippedWith<ConfigData::Conf_Effect>("Conf_Effect.json", nlohmann::json::parse(R"([
          {"m_id":99001,"m_effectType":7,"m_triggerType":3,"m_paramDataList":[1,1101,3,100],"m_effectRangeType":4},
          {"m_id":99002,"m_effectType":10,"m_triggerType":1,"m_paramDataList":[0,0,5],"m_effectRangeType":4,"m_targetGroupType":2},
          {"m_id":99003,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[6,1,3]}])"));
        InstallShippedWith<ConfigData::Conf_Rune>("Conf_Rune.json", nlohmann::json::parse(R"([
          {"m_id":99001,"m_type":1,"m_quality":1,"m_baseDamage":2,"m_weight":0,"m_effect":[99001],"m_icon":"rune_stone"},
          {"m_id":99002,"m_type":1,"m_quality":1,"m_baseDamage":2,"m_weight":0,"m_effect":[99002],"m_icon":"rune_stone"},
          {"m_id":99003,"m_type":1,"m_quality":1,"m_baseDamage":2,"m_weight":0,"m_effect":[99003],"m_icon":"rune_stone"}])"));
        ConfRuneDataCache::ResetState();
    }
    void TearDown() override {
        BattleTest::TearDown();
    }

    // What a spin leaves behind, without uids (a resumed run hands out other uids for new runes).
    struct Outcome {
        std::vector<int> picks;
        std::int64_t spinDamage = 0;
        std::int64_t monsterHp = 0;
        std::int64_t roleHp = 0;
        int round = 0;
        // Per cell: configuration id, damage, round counter, bullet counter (0s when empty).
        std::vector<std::array<std::int64_t, 4>> cells;
        std::vector<std::pair<int, int>> weights;
        bool operator==(const Outcome&) const = default;
    };

    Outcome Capture() {
        Outcome outcome;
        if (const LottoResult* result = Battle().LastLottoResult()) {
            for (const auto& rune : result->RuneList()) outcome.picks.push_back(rune->ConfId());
            outcome.spinDamage = result->GetDamage();
        }
        outcome.monsterHp = Battle().Monster()->Data()->Hp();
        outcome.roleHp = Battle().Role()->Data()->Hp();
        outcome.round = Battle().RoundNumber();
        const RunePlatform& platform = *RunePlatform::Current();
        for (int i = 0; i < RunePlatform::CellCount; ++i) {
            const BaseRune* rune = platform.Item({i % 4, i / 4});
            outcome.cells.push_back(rune == nullptr ? std::array<std::int64_t, 4>{}
                                                    : std::array<std::int64_t, 4>{rune->ConfId(), rune->GetDamage(),
                                                                                  rune->EffectNeedRoundNum(), rune->EffectNeedBulletNum()});
        }
        outcome.weights = GameRandomizerData::RuneWeightAdditionDic();
        return outcome;
    }

    BaseRune* PlaceOnFirstEmptyCell(int confId) {
        RunePlatform& platform = *RunePlatform::Current();
        auto rune = std::make_shared<BaseRune>(confId);
        for (int i = 0; i < RunePlatform::CellCount; ++i) {
            const RuneCell cell{i % 4, i / 4};
            if (platform.Item(cell)) continue;
            rune->SetPos(cell);
            platform.AddOrReplaceRune(rune, {}, false);
            return rune.get();
        }
        return nullptr;
    }

    // One spin from RoleRound with a fixed seed, through to the next RoleRound.
    Outcome SpinOnce() {
        engine::Random::Seed(777);
        Spin();
        EXPECT_TRUE(RunUntilState(S::RoleRound));
        EXPECT_TRUE(RunUntilEffectsIdle());
        return Capture();
    }
};

TEST_F(EffectSaveResumeTest, CountdownAuraAndBulletsResumeToTheSameNextSpin) {
    Choices().autoSpin = false;
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    BaseRune* counter = PlaceOnFirstEmptyCell(kCounterRune);
    BaseRune* aura = PlaceOnFirstEmptyCell(kAuraRune);
    BaseRune* gun = PlaceOnFirstEmptyCell(kGunRune);
    ASSERT_TRUE(counter && aura && gun);
    ASSERT_TRUE(RunUntilEffectsIdle());
    ASSERT_EQ(counter->EffectNeedRoundNum(), 3);

    SpinOnce();
    // Half-way: the countdown runs, the gun has fired, the aura holds.
    ASSERT_EQ(counter->EffectNeedRoundNum(), 2);
    ASSERT_EQ(gun->EffectNeedBulletNum(), 5);
    ASSERT_EQ(gun->GetDamage(), 2 + 5);
    const Archive saved = Battle().CreateFullArchive();
    const Outcome atSave = Capture();

    const Outcome played = SpinOnce();
    EXPECT_EQ(played.round, atSave.round + 1);

    BaseRune::ResetUIds();
    BaseProps::ResetState();
    GameRandomizerData::ResetState();
    StartBattle(std::make_shared<Archive>(saved));
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    // The restored machine is the saved one (the resumed battle has no spin result yet).
    const Outcome restored = Capture();
    EXPECT_EQ(restored.cells, atSave.cells);
    EXPECT_EQ(restored.monsterHp, atSave.monsterHp);
    EXPECT_EQ(restored.weights, atSave.weights);
    const Outcome resumed = SpinOnce();
    EXPECT_EQ(resumed.picks, played.picks);
    EXPECT_EQ(resumed.spinDamage, played.spinDamage);
    EXPECT_EQ(resumed.monsterHp, played.monsterHp);
    EXPECT_EQ(resumed.cells, played.cells);
    EXPECT_TRUE(resumed == played);
}

}  // namespace
