/*
 * Checks how the picks of one spin turn into total damage, a list of runes whose condition holds,
 * a combined skill name and a damage trail on the console. SetUp installs small config tables, and
 * the tests build runes from them, wrap them in a LottoResult and query it. Conditions are judged
 * at query time against the picks and the machine, so tables and placed runes must be ready before
 * a getter is called. Each damage query also writes one trail entry, so the number of calls
 * matters wherever the trail is examined.
 */
#include "core/battle/LottoResult.h"

#include <gtest/gtest.h>

#include "config/ConfigData/Conf_CombineSkill.h"
#include "config/ConfigData/Conf_Language.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/rune/RuneTestFixture.h"
#include "framework/event/Events.h"

namespace {

using Orvel::Event::EventManager;

class LottoResultTest : public RuneTest {
protected:
    // The base fixture is set up before the tables go in, and the runes that the tests make later
    // take their damage, type and condition from these rows.
    void SetUp() override {
        RuneTest::SetUp();
        // 1: needs its own kind in the spin (+5). 2: type NATURAL, no condition. 3: needs rune 9 on
        // the machine (+100). 4: its condition holds and takes damage away (−20).
        InstallTable<ConfigData::Conf_Rune>(R"([
            {"m_id":1,"m_baseDamage":10,"m_condition":1,"m_conditionDamage":5,"m_type":1},
            {"m_id":2,"m_baseDamage":7,"m_type":2},
            {"m_id":3,"m_baseDamage":3,"m_condition":2,"m_conditionDamage":100,"m_type":3},
            {"m_id":4,"m_baseDamage":5,"m_condition":1,"m_conditionDamage":-20,"m_type":3},
            {"m_id":9}])");
        // Condition 1 asks for kind 1 among the picks, while condition 2 asks for kind 9 on the
        // machine. Runes 1 and 4 share the first one, so a pick of rune 1 switches on both.
        InstallTable<ConfigData::Conf_Condition>(R"([
            {"m_id":1,"m_conditionType":1,"m_conditionPara":[1]},
            {"m_id":2,"m_conditionType":2,"m_conditionPara":[9]}])");
        // All three parts ask for type 2, which among the runes above only rune 2 has. The name is
        // an id into the language table, not the text itself.
        InstallTable<ConfigData::Conf_CombineSkill>(R"([{"m_id":1,"m_part1":2,"m_part2":2,"m_part3":2,"m_name":777}])");
        InstallTable<ConfigData::Conf_Language>(R"([{"m_id":777,"m_textCN":"三连","m_textEN":"Triple"}])");
    }

    // Keeps the order of writing and drops other channels, so an index in the result equals the
    // number of earlier damage queries.
    std::vector<std::string> DamageTraces() const {
        std::vector<std::string> traces;
        for (const auto& entry : console.entries) {
            if (entry.channel == "Damage") traces.push_back(entry.text);
        }
        return traces;
    }
};

TEST_F(LottoResultTest, AnEmptySpinDealsNothingAndFormsNoSkill) {
    const LottoResult result;
    EXPECT_EQ(result.GetDamage(), 0);
    EXPECT_EQ(result.GetSkillName(), "");
    EXPECT_TRUE(result.ConditionSuccessRuneList().empty());
}

// Rune 1 gives 10 + 5 = 15 and rune 2 adds 7, so the total is 22. The trail shows the running
// total after each pick, and a pick without a condition has no condition line.
TEST_F(LottoResultTest, DamageAddsEveryPickAndItsConditionAndWritesTheTrail) {
    const auto first = MakeRune(1, {0, 1});
    const auto second = MakeRune(2, {2, 3});
    const LottoResult result({first, second});
    EXPECT_EQ(result.ConditionSuccessRuneList(), (std::vector<BaseRune*>{first.get()})) << "its own kind satisfies it";
    EXPECT_EQ(result.GetDamage(), 22);
    const std::string expected =
        "\n(0, 1) 伤害:\n\t基本伤害 + Buff伤害共计: 10\n\t条件成立,增加条件伤害: 5\n\t当前总伤害为: 15\n"
        "(2, 3) 伤害:\n\t基本伤害 + Buff伤害共计: 7\n\t当前总伤害为: 22\n"
        "\t<color=#FF1111>结算总伤害为: 22</color>\n^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^\n";
    // Listing the successful conditions above wrote no damage trail; only the one damage query
    // did. The assertion stops the test before an empty list would be indexed.
    ASSERT_EQ(DamageTraces().size(), 1u);
    EXPECT_EQ(DamageTraces()[0], expected);

    // Consecutive spins alternate between print and warning style.
    result.GetDamage();
    result.GetDamage();
    ASSERT_EQ(DamageTraces().size(), 3u);
    EXPECT_EQ(DamageTraces()[1], "<color=#faff00>" + expected + "</color>");
    EXPECT_EQ(DamageTraces()[2], expected);
}

// Repeated picks are kept as separate entries: rune 1 pays 15 each time and is listed twice,
// giving 37 in total.
TEST_F(LottoResultTest, ARunePickedTwiceCountsTwice) {
    const auto twice = MakeRune(1);
    const auto other = MakeRune(2);
    const LottoResult result({twice, other, twice});
    EXPECT_EQ(result.ConditionSuccessRuneList(), (std::vector<BaseRune*>{twice.get(), twice.get()}));
    EXPECT_EQ(result.GetDamage(), 15 + 7 + 15);
}

TEST_F(LottoResultTest, ConditionsReadTheCurrentMachine) {
    const auto needsNine = MakeRune(3);
    const LottoResult result({needsNine});
    EXPECT_EQ(result.GetDamage(), 3);
    PlaceRune(9, {3, 3});
    // The same result object answers differently once rune 9 is on the machine: 3 before, 3 + 100
    // afterwards. A stored total would still say 3.
    EXPECT_EQ(result.GetDamage(), 103) << "nothing is cached";
}

TEST_F(LottoResultTest, ANegativeTotalIsReportedAsTheLargestInt) {
    const auto huge = MakeRune(2);
    huge->AddBuff(std::make_unique<AddDamageBuff>(*huge, nullptr, INT64_MAX));
    // The buff is added to a base of 7, so the rune's own damage has already saturated here. Only
    // the summing over picks can still overflow.
    ASSERT_EQ(huge->GetDamage(), INT64_MAX);
    EXPECT_EQ(LottoResult({huge, huge}).GetDamage(), 2147483647) << "the 64-bit total overflowed";
    // Only a negative total is replaced, so a huge positive one passes through unchanged, even
    // though it is far above the replacement value of 2147483647.
    EXPECT_EQ(LottoResult({huge}).GetDamage(), INT64_MAX);

    const auto draining = MakeRune(4);
    const auto kind = MakeRune(1);
    EXPECT_EQ(LottoResult({draining, kind}).GetDamage(), 0) << "5 − 20 + 15 = 0 is not negative";
    EXPECT_EQ(LottoResult({draining, MakeRune(2), kind, draining}).GetDamage(), 2147483647) << "5−20+7+15+5−20 < 0";
}

// The pick count is tested separately from the types: a type 2 rune among three picks forms the
// skill, the same rune among two does not, and three picks without type 2 do not either.
TEST_F(LottoResultTest, CombinedSkillNeedsExactlyThreePicks) {
    const auto natural = MakeRune(2);
    EXPECT_EQ(LottoResult({natural, MakeRune(1), MakeRune(3)}).GetSkillName(), "三连")
        << "one rune of the type matches all three parts";
    EXPECT_EQ(LottoResult({natural, MakeRune(1)}).GetSkillName(), "");
    EXPECT_EQ(LottoResult({MakeRune(1), MakeRune(3), MakeRune(4)}).GetSkillName(), "");
}

TEST_F(LottoResultTest, AReplacedPickMovesToTheEnd) {
    const auto a = MakeRune(1);
    const auto b = MakeRune(2);
    const auto c = MakeRune(3);
    const auto d = MakeRune(2);
    LottoResult result({a, b, c});
    std::vector<std::pair<BaseRune*, BaseRune*>> events;
    // The listener writes into a local vector, so it has to be removed before the test returns.
    auto listener = [&events](const ReplaceLottoResultRuneEve* e) { events.emplace_back(e->Form(), e->To()); };
    EventManager::AddListener<ReplaceLottoResultRuneEve>(this, listener);

    result.ReplaceSelectedRune(a.get(), d);
    EXPECT_EQ(result.RuneList(), (GameRandomizer::RuneList{b, c, d}));
    EXPECT_EQ(events, (std::vector<std::pair<BaseRune*, BaseRune*>>{{a.get(), d.get()}}));
    // Rune 3 adds only its base 3, because no rune 9 is on the machine.
    EXPECT_EQ(result.GetDamage(), 7 + 3 + 7);

    // The first replacement already took this rune out, so it is no longer found: an error is
    // logged, the list stays as it was and no second event is sent.
    result.ReplaceSelectedRune(a.get(), MakeRune(1));
    EXPECT_EQ(result.RuneList(), (GameRandomizer::RuneList{b, c, d}));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "结果替换出错!"), 1);
    EventManager::RemoveListener<ReplaceLottoResultRuneEve>(this, listener);
}

TEST_F(LottoResultTest, AConditionThatCannotBeEvaluatedDoesNotHold) {
    // Replaces the table from SetUp. Condition 1 now has a type that is not implemented and
    // condition 2 has no row, which gives two different errors, and both count as a condition that
    // does not hold.
    InstallTable<ConfigData::Conf_Condition>(R"([{"m_id":1,"m_conditionType":0,"m_conditionPara":[]}])");
    const LottoResult result({MakeRune(1), MakeRune(3)});
    EXPECT_TRUE(result.ConditionSuccessRuneList().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "条件类型未实现"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "条件ID不存在: 2"), 1);
}

}  // namespace
