// Reading tables from JSON: every field type, and the located message of every kind of fault.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/ConfigData/Conf_Effect.h"
#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/ConfigData/Conf_OpeningComic.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/TableLoader.h"

using namespace ConfigData;
using nlohmann::json;

namespace {

// Runs JSON rows through TableLoader::FromJson and FromText, then checks either the typed values
// of the built table or the exact text of the errors. Most fault tests copy one of the constant
// rows, spoil a single field and compare the one message that results. LoadErrors turns a result
// into texts, and RuneErrors puts the spoiled row behind a good one, so the message has to pick
// the right row. The constant rows must stay complete: a missing or unknown field is a fault too,
// and would add an error where one is expected.
const json StoneRow = json::parse(R"({"m_id": 1101, "m_type": 8, "m_color": 0, "m_quality": 1, "m_hideType": 0,
    "m_precursorList": [], "m_baseDamage": 1, "m_conditionDamage": 0, "m_condition": 0, "m_effect": [],
    "m_weight": 100, "m_lottoType": [], "m_name": 3101101, "m_skillDes": 0, "m_composeDes": 0, "m_icon": "rune_stone"})");

// The row that RuneErrors edits. Its id is part of the expected messages ("row 2 (id 1203)"), and
// its filled lists and non-zero colour are read back by the first test, so a changed value here
// has to be changed there too.
const json BombRow = json::parse(R"({"m_id": 1203, "m_type": 3, "m_color": 3, "m_quality": 2, "m_hideType": 0,
    "m_precursorList": [], "m_baseDamage": 1, "m_conditionDamage": 0, "m_condition": 0, "m_effect": [3],
    "m_weight": 60, "m_lottoType": [1], "m_name": 3101203, "m_skillDes": 3201203, "m_composeDes": 0, "m_icon": "rune_bomb"})");

// Supplies the 2-D vectors, floats and bools that rune rows lack. m_endPos mixes a float and an
// integer, so a coordinate must be accepted in either number form.
const json PanelRow = json::parse(R"({"m_id": 10003, "m_resName": "comic_reel", "m_startPos": [0, -1500],
    "m_endPos": [12.5, -560], "m_moveTime": 0.6, "m_moveCurve": "OutQuad", "m_flashesTime": 1.0,
    "m_flashesCount": 2, "m_needMask": false, "m_needClear": true, "m_nextId": 10004})");

// Supplies a list of strings. One case later adds a number to that list.
const json StepRow = json::parse(R"({"m_id": 10001, "m_guideType": 7, "m_view": 1, "m_uiObj": "",
    "m_disableOriginClick": false, "m_content": 0, "m_argList": [1], "m_argStringList": ["OnlyRandomHasEffectRune"],
    "m_triggerType": 1, "m_triggerArgList": [], "m_triggerDelay": 0, "m_closeType": 1})");

// Valid as it stands. Two cases replace one enumeration value each, so that value is the only
// fault in the row.
const json EffectRow = json::parse(R"({"m_id": 3, "m_effectType": 3, "m_triggerType": 6, "m_paramDataList": [2, 8, 5, 2],
    "m_effectRangeType": 2, "m_targetGroupType": 2, "m_specialEffectsId": 0})");

// Loads under the file name that TableLoader gives for the table, which is why the messages start
// with names like "Conf_Rune.json". An empty answer means the document loaded.
template <class Table>
std::vector<std::string> LoadErrors(const json& document) {
    std::vector<std::string> texts;
    const auto result = TableLoader::FromJson<Table>(document, TableLoader::FileName<Table>());
    for (const ContentError& error : result.errors) texts.push_back(error.ToString());
    // Ties the two signs of success together: ok() must hold exactly when there are no errors. It
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(result.ok(), texts.empty());
    return texts;
}

// The document [StoneRow, BombRow] with the bomb row changed by `edit`; faults land in row 2.
std::vector<std::string> RuneErrors(const std::function<void(json&)>& edit) {
    // A copy, so an edit does not carry over into the next case.
    json bomb = BombRow;
    edit(bomb);
    // StoneRow is valid and adds no error, so every text returned here comes from the edit.
    return LoadErrors<Conf_Rune>(json::array({StoneRow, bomb}));
}

}  // namespace

// Each table adds field types the others lack: runes have enumerations and integer lists, panels
// have vectors, floats and bools, and guide steps have string lists.
TEST(TableLoader, ReadsEveryFieldTypeInDeclaredOrder) {
    const auto runes = TableLoader::FromJson<Conf_Rune>(json::array({StoneRow, BombRow}), "Conf_Rune.json");
    ASSERT_TRUE(runes.ok());
    ASSERT_EQ(runes.table->DataList().size(), 2u);
    const Conf_Rune_Struct* bomb = runes.table->Item(1203);
    // Stops the test here if the id is not found, since the lines below read through the pointer.
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->type(), Conf_RuneType_Enum::DEVICE);
    EXPECT_EQ(bomb->color(), Conf_RuneColorType_Enum::RED);
    EXPECT_EQ(bomb->quality(), Conf_Qualitytype_Enum::QUALITY_GREEN);
    // The braces make a list that holds the number 3, not a list of three zeros.
    EXPECT_EQ(bomb->effect(), std::vector<int>{3});
    EXPECT_EQ(bomb->lottoType(), std::vector<Conf_RuneLottoType_Enum>{Conf_RuneLottoType_Enum::INITIAL});
    EXPECT_EQ(bomb->skillDes(), 3201203);
    EXPECT_EQ(bomb->icon(), "rune_bomb");

    const auto panels = TableLoader::FromJson<Conf_OpeningComic>(json::array({PanelRow}), "Conf_OpeningComic.json");
    ASSERT_TRUE(panels.ok());
    const Conf_OpeningComic_Struct& panel = panels.table->DataList()[0];
    EXPECT_EQ(panel.startPos(), engine::Vector2(0, -1500));
    // 12.5 has an exact float form, so plain equality works. 0.6 has none, hence the float
    // comparison for moveTime.
    EXPECT_EQ(panel.endPos(), engine::Vector2(12.5f, -560));
    EXPECT_FLOAT_EQ(panel.moveTime(), 0.6f);
    EXPECT_EQ(panel.moveCurve(), "OutQuad");
    EXPECT_TRUE(panel.needClear());
    EXPECT_FALSE(panel.needMask());
    EXPECT_EQ(panel.nextId(), 10004);

    json negativeLotto = StoneRow;
    // A negative number can be a member of an enumeration: -1 reads as NORMAL. The next test shows
    // that 0 is refused in the same list, so the members do not form an unbroken range.
    negativeLotto["m_lottoType"] = {-1, 2};
    const auto normal = TableLoader::FromJson<Conf_Rune>(json::array({negativeLotto}), "Conf_Rune.json");
    ASSERT_TRUE(normal.ok());
    EXPECT_EQ(normal.table->DataList()[0].lottoType(),
              (std::vector<Conf_RuneLottoType_Enum>{Conf_RuneLottoType_Enum::NORMAL, Conf_RuneLottoType_Enum::SELECT}));

    const auto steps = TableLoader::FromJson<Conf_Guide_Guide>(json::array({StepRow}), "Conf_Guide_Guide.json");
    ASSERT_TRUE(steps.ok());
    EXPECT_EQ(steps.table->DataList()[0].argStringList(), std::vector<std::string>{"OnlyRandomHasEffectRune"});
    EXPECT_EQ(steps.table->DataList()[0].closeType(), Conf_Guide_TriggerType_Enum::Immediate);
}

// Compares whole messages, so a change of wording in the loader has to be repeated here.
TEST(TableLoader, FieldFaultsAreLocatedByFileRowIdAndField) {
    struct Case {
        // Shown when a check fails, to tell which case of the table it was.
        const char* what;
        std::function<void(json&)> edit;
        std::string expected;
    };
    // The common start of the messages. The case with an unreadable id cannot use it, because its
    // message leaves out the "(id 1203)" part.
    const std::string at = "Conf_Rune.json row 2 (id 1203) field ";
    // Rows are counted from 1 but list elements from 0: the list {3, "4"} in the second row is
    // reported as "row 2 ... element 1". The two 32-bit cases differ in how far they go:
    // -2147483649 is just one below the smallest int, while 3000000000 is well above the largest.
    const Case cases[] = {
        {"list given a string", [](json& r) { r["m_effect"] = "3"; }, at + "m_effect: expected list of int, got string"},
        {"list element of the wrong type", [](json& r) { r["m_effect"] = {3, "4"}; },
         at + "m_effect: expected list of int; element 1: expected int, got string"},
        {"int given a float", [](json& r) { r["m_baseDamage"] = 2.5; }, at + "m_baseDamage: expected int, got float 2.5"},
        {"int given an integral float", [](json& r) { r["m_baseDamage"] = 2.0; },
         at + "m_baseDamage: expected int, got float 2.0"},
        {"int beyond 32 bits", [](json& r) { r["m_baseDamage"] = 3000000000LL; },
         at + "m_baseDamage: expected int, got 3000000000 (outside the 32-bit range)"},
        {"int below 32 bits", [](json& r) { r["m_baseDamage"] = -2147483649LL; },
         at + "m_baseDamage: expected int, got -2147483649 (outside the 32-bit range)"},
        {"int given a bool", [](json& r) { r["m_weight"] = true; }, at + "m_weight: expected int, got bool true"},
        {"enum value outside the set", [](json& r) { r["m_type"] = 12; },
         at + "m_type: expected Conf_RuneType_Enum, got 12 (not a member)"},
        {"enum given a name", [](json& r) { r["m_type"] = "DEVICE"; }, at + "m_type: expected Conf_RuneType_Enum, got string"},
        {"enum list element outside the set", [](json& r) { r["m_lottoType"] = {1, 0}; },
         at + "m_lottoType: expected list of Conf_RuneLottoType_Enum; element 1: expected Conf_RuneLottoType_Enum, got 0 (not a member)"},
        {"string given a number", [](json& r) { r["m_icon"] = 5; }, at + "m_icon: expected string, got int 5"},
        {"string given null", [](json& r) { r["m_icon"] = nullptr; }, at + "m_icon: expected string, got null"},
        {"missing field", [](json& r) { r.erase("m_weight"); }, at + "m_weight: missing field (expected int)"},
        {"missing list field", [](json& r) { r.erase("m_lottoType"); },
         at + "m_lottoType: missing field (expected list of Conf_RuneLottoType_Enum)"},
        {"unknown field", [](json& r) { r["m_colour"] = 3; }, at + "m_colour: unknown field"},
        {"unreadable id", [](json& r) { r["m_id"] = "1203"; }, "Conf_Rune.json row 2 field m_id: expected int, got string"},
    };
    for (const Case& c : cases) {
        const auto errors = RuneErrors(c.edit);
        // One edit must give one error, with no follow-up errors from the same field. The check
        // also guards errors[0]; when it fails, the remaining cases do not run.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0], c.expected) << c.what;
    }
}

TEST(TableLoader, FaultsOfOtherFieldTypes) {
    struct Case {
        const char* what;
        // Holds a whole load rather than an edit, because the cases here use three different
        // tables.
        std::function<std::vector<std::string>()> load;
        std::string expected;
    };
    // Wraps an edit of PanelRow as a load to be run later. The inner lambda captures `edit` by
    // value, since the parameter refers to a temporary that is gone by the time the loop calls
    // load().
    auto panel = [](const std::function<void(json&)>& edit) {
        return [edit] {
            json row = PanelRow;
            edit(row);
            return LoadErrors<Conf_OpeningComic>(json::array({row}));
        };
    };
    const std::string at = "Conf_OpeningComic.json row 1 (id 10003) field ";
    // The JSON library reads braces by their content: {1, "2"} becomes a list, while {{"x", 1},
    // {"y", 2}}, made only of pairs that start with a string, becomes an object. 1e300 is a valid
    // double but too large for a float, so it tests the range and not the type.
    const Case cases[] = {
        {"vector of one value", panel([](json& r) { r["m_startPos"] = {1}; }),
         at + "m_startPos: expected 2-D vector [x, y], got a list of 1 value"},
        {"vector with a text", panel([](json& r) { r["m_endPos"] = {1, "2"}; }),
         at + "m_endPos: expected 2-D vector [x, y]; element 1: expected float, got string"},
        {"vector as an object", panel([](json& r) { r["m_endPos"] = {{"x", 1}, {"y", 2}}; }),
         at + "m_endPos: expected 2-D vector [x, y], got object"},
        {"bool given 1", panel([](json& r) { r["m_needMask"] = 1; }), at + "m_needMask: expected bool, got int 1"},
        {"float given a text", panel([](json& r) { r["m_moveTime"] = "0.6"; }), at + "m_moveTime: expected float, got string"},
        {"float beyond its range", panel([](json& r) { r["m_moveTime"] = 1e300; }),
         at + "m_moveTime: expected float, got 1e+300 (outside the float range)"},
        {"list of strings with a number",
         [] {
             json row = StepRow;
             row["m_argStringList"] = {"OnlyRandomHasEffectRune", 1};
             return LoadErrors<Conf_Guide_Guide>(json::array({row}));
         },
         "Conf_Guide_Guide.json row 1 (id 10001) field m_argStringList: expected list of string; element 1: expected "
         "string, got int 1"},
        {"trigger outside its enumeration",
         [] {
             json row = EffectRow;
             row["m_triggerType"] = 0;
             return LoadErrors<Conf_Effect>(json::array({row}));
         },
         "Conf_Effect.json row 1 (id 3) field m_triggerType: expected Conf_TriggerType_Enum, got 0 (not a member)"},
        {"effect type in the gap of its enumeration",
         [] {
             json row = EffectRow;
             // 500 lies between members of the enumeration, so a check against the smallest and
             // largest member would let it through. The value has to be looked up among the
             // members.
             row["m_effectType"] = 500;
             return LoadErrors<Conf_Effect>(json::array({row}));
         },
         "Conf_Effect.json row 1 (id 3) field m_effectType: expected Conf_EffectType_Enum, got 500 (not a member)"},
    };
    for (const Case& c : cases) {
        const auto errors = c.load();
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0], c.expected) << c.what;
    }
}

TEST(TableLoader, DocumentFaults) {
    // The document itself is at fault, so the message has no row. In the next check the bad entry
    // is not an object, so it gets a row number but no id.
    EXPECT_EQ(LoadErrors<Conf_Rune>(json::object()), std::vector<std::string>{"Conf_Rune.json: expected a list of rows, got object"});
    EXPECT_EQ(LoadErrors<Conf_Rune>(json::array({StoneRow, 7})),
              std::vector<std::string>{"Conf_Rune.json row 2: expected a row object, got int 7"});

    const auto broken = TableLoader::FromText<Conf_Rune>("[\n  {\"m_id\": 1,\n", "Conf_Rune.json");
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_FALSE(broken.ok());
    const std::string text = broken.errors[0].ToString();
    // rfind with start 0 can match only at the beginning, so this is a prefix check. The rest of
    // the message is the JSON library's own wording and is left open.
    EXPECT_EQ(text.rfind("Conf_Rune.json: not valid JSON: parse error at line 3", 0), 0u) << text;
}

// Loading goes on after a fault, both within a row and across rows, so one run reports all three.
// Errors come row by row.
TEST(TableLoader, CollectsEveryFaultOfTheFileAndBuildsNoTable) {
    json first = StoneRow;
    first["m_icon"] = 1;
    json second = BombRow;
    // The name is removed before the quality is spoiled, yet the quality is reported first: the
    // order of the edits has no effect.
    second.erase("m_name");
    second["m_quality"] = 6;
    const auto result = TableLoader::FromJson<Conf_Rune>(json::array({first, second}), "Conf_Rune.json");
    EXPECT_FALSE(result.ok());
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_EQ(result.errors[0].row, 1);
    EXPECT_EQ(result.errors[0].field, "m_icon");
    EXPECT_EQ(result.errors[1].row, 2);
    EXPECT_EQ(result.errors[1].id, 1203);
    EXPECT_EQ(result.errors[1].field, "m_quality");  // schema order: m_quality before m_name
    EXPECT_EQ(result.errors[2].field, "m_name");
}

// No rows is not a fault. The table exists, and looking up an id in it gives nullptr.
TEST(TableLoader, EmptyListIsAnEmptyTable) {
    const auto result = TableLoader::FromText<Conf_Rune>("[]", "Conf_Rune.json");
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.table->DataList().empty());
    EXPECT_EQ(result.table->Item(1101), nullptr);
}
