/*
 * Runs conditions from a small installed table through ConditionHandlerFactory and checks the
 * answer each gives for a list of picked runes. Rows refer to one another by id, so a row of type
 * 97, 98 or 99 is the root of a tree: 97 behaves as or, 98 as and, 99 as not. Evaluate looks up a
 * row, has the factory build its handler and asks that handler about the picks, while errors land
 * in the fixture's log. The last tests turn to ConditionTreeCheck, which finds broken trees from
 * the table alone, and apply it to the shipped data as well.
 */
#include "core/battle/condition/ConditionHandlerFactory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "config/ConfigData/Conf_Condition.h"
#include "config/TableLoader.h"
#include "core/battle/condition/ConditionTreeCheck.h"
#include "core/rune/RuneTestFixture.h"

namespace {

using ConfigData::Conf_Condition_Struct;
using ConfigData::Conf_ConditionType_Enum;

class ConditionTest : public RuneTest {
protected:
    void SetUp() override {
        RuneTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1},{"m_id":2},{"m_id":3}])");
        // Rows 1 to 3 and 18 ask about the picks, row 4 about the machine. Rows 5 to 12 combine
        // conditions: 9 is and(10, 11), which unfolds to and(or(3, 1), not(4)). Rows 13 to 17
        // cannot be evaluated: 13 names the absent 99, 14 and 15 name each other, 16 has type 0
        // and 17 has 16 as its child.
        InstallTable<ConfigData::Conf_Condition>(R"([
            {"m_id":1,"m_conditionType":1,"m_conditionPara":[1]},
            {"m_id":2,"m_conditionType":1,"m_conditionPara":[1,1]},
            {"m_id":3,"m_conditionType":1,"m_conditionPara":[1,2]},
            {"m_id":4,"m_conditionType":2,"m_conditionPara":[3]},
            {"m_id":5,"m_conditionType":97,"m_conditionPara":[]},
            {"m_id":6,"m_conditionType":98,"m_conditionPara":[]},
            {"m_id":7,"m_conditionType":99,"m_conditionPara":[]},
            {"m_id":8,"m_conditionType":99,"m_conditionPara":[1,4]},
            {"m_id":9,"m_conditionType":98,"m_conditionPara":[10,11]},
            {"m_id":10,"m_conditionType":97,"m_conditionPara":[3,1]},
            {"m_id":11,"m_conditionType":99,"m_conditionPara":[4]},
            {"m_id":12,"m_conditionType":97,"m_conditionPara":[1,8]},
            {"m_id":13,"m_conditionType":98,"m_conditionPara":[1,99]},
            {"m_id":14,"m_conditionType":97,"m_conditionPara":[15]},
            {"m_id":15,"m_conditionType":98,"m_conditionPara":[14]},
            {"m_id":16,"m_conditionType":0,"m_conditionPara":[]},
            {"m_id":17,"m_conditionType":98,"m_conditionPara":[16]},
            {"m_id":18,"m_conditionType":1,"m_conditionPara":[]}])");
        a = MakeRune(1);
        b = MakeRune(2);
    }

    // The answer of condition `id` for a spin of `picks`; none when the factory rejects it.
    static std::optional<bool> Evaluate(int id, const GameRandomizer::RuneList& picks) {
        // The row is dereferenced unchecked, so `id` must be in the table, and `picks` must not be
        // empty because its front rune is passed on beside the whole result. A rejection gives
        // nullopt, which compares unequal to false, so a test expecting false cannot pass on a
        // rejected tree.
        const Conf_Condition_Struct* row = ConfigData::TablestoreSingle<ConfigData::Conf_Condition>::ins()->Item(id);
        const auto handler = ConditionHandlerFactory::GetHandlerByCondition(*row);
        if (!handler) return std::nullopt;
        const LottoResult result(picks);
        return handler->IsSuccess(*picks.front(), result);
    }

    std::shared_ptr<BaseRune> a;
    std::shared_ptr<BaseRune> b;
};

TEST_F(ConditionTest, LeavesLookAtThePicksAndAtTheMachine) {
    struct Case {
        int id;
        GameRandomizer::RuneList picks;
        bool expected;
    };
    // Row 3 lists ids 1 and 2 and needs both, in either order: {a} lacks kind 2, {b, a} has both.
    const std::vector<Case> cases = {
        {1, {a}, true},      // the rune's own kind satisfies it
        {1, {b}, false},
        {2, {a, b}, true},   // a repeated id needs one pick
        {3, {a}, false},
        {3, {b, a}, true},
        {18, {b}, true},     // no ids: true
        {4, {a}, false},     // rune 3 is not on the machine
    };
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.id, c.picks), c.expected) << c.id;

    PlaceRune(3, {2, 2});
    EXPECT_EQ(Evaluate(4, {a}), true);
    RunePlatform::SetCurrent(nullptr);
    EXPECT_EQ(Evaluate(4, {a}), false) << "no machine is an empty machine";
}

TEST_F(ConditionTest, CombinatorsWithoutIds) {
    EXPECT_EQ(Evaluate(5, {a}), false);
    EXPECT_EQ(Evaluate(6, {a}), true);
    EXPECT_EQ(Evaluate(7, {a}), true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "单条件非操作,没有配置条件ID"), 1);

    // With `a` picked, condition 1 is true and condition 4 is false, so false can only come from
    // negating the first id; negating the second would give true.
    EXPECT_EQ(Evaluate(8, {a}), false) << "only the first id counts";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "单条件非操作,配置条件ID超过1条!将忽略多余的"), 1);
}

TEST_F(ConditionTest, NestedCombinatorsEvaluateDepthFirstAndShortCircuit) {
    EXPECT_EQ(Evaluate(9, {a}), true) << "and(or(false, true), not(false))";
    // Placing rune 3 makes condition 4 true and leaves the or branch as it was, so the changed
    // answer comes from the not branch.
    PlaceRune(3, {1, 1});
    EXPECT_EQ(Evaluate(9, {a}), false) << "and(or(false, true), not(true))";

    // or(true, not(two ids)): the misconfigured not is never reached.
    EXPECT_EQ(Evaluate(12, {a}), true);
    // The text is the beginning shared by both messages of the not condition, so a count of 0
    // rules out either.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "单条件非操作"), 0);
    EXPECT_EQ(Evaluate(12, {b}), true) << "or(false, not(condition 1)): the not is reached now";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "单条件非操作,配置条件ID超过1条!将忽略多余的"), 1);
}

TEST_F(ConditionTest, TreesThatCannotBeEvaluatedAreRejected) {
    EXPECT_EQ(Evaluate(13, {a}), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "condition 99 does not exist"), 1);
    EXPECT_EQ(Evaluate(14, {a}), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "condition cycle: 14 → 15 → 14"), 1);
    EXPECT_EQ(Evaluate(16, {a}), std::nullopt);
    // Row 16 fails by its own type and row 17 through its child 16, so the two calls together log
    // the message twice.
    EXPECT_EQ(Evaluate(17, {a}), std::nullopt) << "a child without evaluator";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "条件类型未实现"), 2);
}

TEST_F(ConditionTest, FactoryTableCoversEveryTypeButNone) {
    for (const auto& member : ConfigData::EnumMembers<Conf_ConditionType_Enum>()) {
        const Conf_Condition_Struct row(1, member.value, {});
        const bool expected = member.value != Conf_ConditionType_Enum::NONE;
        EXPECT_EQ(ConditionHandlerFactory::CreateHandler(row) != nullptr, expected) << member.name;
        EXPECT_EQ(ConditionTreeCheck::HasHandler(member.value), expected) << member.name;
    }
    // 50 is no declared type, or the loop above would have demanded a handler for it. A value
    // outside the enum must give null just as NONE does.
    EXPECT_EQ(ConditionHandlerFactory::CreateHandler(Conf_Condition_Struct(1, static_cast<Conf_ConditionType_Enum>(50), {})),
              nullptr);
}

TEST_F(ConditionTest, TableCheckReportsEachFaultOnce) {
    const auto faults = ConditionTreeCheck::CheckTable(*ConfigData::TablestoreSingle<ConfigData::Conf_Condition>::ins());
    using Kind = ConditionTreeFault::Kind;
    // The first number is the row at fault; for the first two faults the second is the id it
    // refers to. Row 15 is named for the cycle because its reference back to 14 closes it. Row 17
    // is absent although its child has no evaluator: that fault belongs to 16 and is told once.
    EXPECT_EQ(faults, (std::vector<ConditionTreeFault>{
                          {Kind::MissingCondition, 13, 99, 0, {}},
                          {Kind::Cycle, 15, 14, 0, {14, 15, 14}},
                          {Kind::UnknownType, 16, 0, 0, {}},
                      }));
    EXPECT_EQ(faults[1].Describe(), "condition cycle: 14 → 15 → 14");
    EXPECT_EQ(faults[2].Describe(), "condition type 0 has no evaluator");
}

TEST_F(ConditionTest, ShippedConditionsAreSound) {
    std::ifstream file(std::filesystem::path(RR_ASSET_DIR) / "ConfigData" / "Conf_Condition.json");
    // ASSERT stops the test here, since parsing a stream that did not open would throw; likewise
    // `loaded.table` is dereferenced only after loading is known to have worked.
    ASSERT_TRUE(file.good());
    const nlohmann::json rows = nlohmann::json::parse(file);
    auto loaded = ConfigData::TableLoader::FromJson<ConfigData::Conf_Condition>(rows, "Conf_Condition.json");
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(ConditionTreeCheck::CheckTable(*loaded.table).empty());
}

}  // namespace
