// The content checker on the shipped content folder, and on copies of it with one fault each.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/ContentChecker.h"
#include "ConfigTestSupport.h"

using ConfigTest::ContentCopy;
using nlohmann::json;

namespace {

// Puts each fault on an indented line of its own. The assertions use it as their message, so a
// wrong count shows what the checker did report.
std::string Listing(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& error : errors) text += "  " + error.ToString() + "\n";
    return text;
}

// The fault a broken copy must produce: where (row found by id after the edit; 0 = the table)
// and a part of the message.
struct ExpectedFault {
    // Given without the .json ending, which ExpectFault adds before it compares file names.
    std::string table;
    // The id that the row has after the edit: a case that changes 5 to 50 expects 50. Left empty
    // for a fault of the table as a whole, where the reported id must be empty too.
    std::optional<int> id;
    // Compared in full, unlike the message, and empty when the fault belongs to no single field.
    std::string field;
    std::string message;
};

// One way to break a copy of the content, with the fault that must come of it. The count stands
// last and has a default, so a case names it only when it does not want exactly one fault.
struct FaultCase {
    // Shown in the trace of a failure, to tell the cases of one test apart.
    const char* what;
    // Takes the copy as const because its helpers change files on disk, not the object.
    std::function<void(const ContentCopy&)> breakIt;
    ExpectedFault expected;
    // The checker reports exactly this many faults (0 = do not count).
    std::size_t count = 1;
};

// Runs one case from start to end: copy the content, break it, check it, then look for the
// expected fault among the results. The copy is local, so a case never sees the edits of another,
// and its folder goes away when the function returns.
void ExpectFault(const FaultCase& c) {
    SCOPED_TRACE(c.what);
    ContentCopy copy;
    c.breakIt(copy);
    // The checker reads the folder, so the edit has to be on disk by now.
    const std::vector<ContentError> errors = CheckContent(copy.Path());
    const ExpectedFault& e = c.expected;
    int row = 0;
    // Looked up in the edited table, so a changed id is found and rows that moved up after an
    // erase are counted at their new place. An id that is not there gives 0.
    if (e.id) row = ContentCopy::RowNumber(copy.Read(e.table), *e.id);
    bool found = false;
    for (const ContentError& error : errors) {
        // One error must match in all parts at once; the right message at the wrong row does not
        // count.
        found = found || (error.file == e.table + ".json" && error.row == row && error.id == e.id && error.field == e.field &&
                          error.message.find(e.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected " << e.table << ".json row " << row << " field " << e.field << ": …" << e.message
                       << "…\ngot:\n"
                       << Listing(errors);
    // With 0 the expected fault must still be there, but others may come with it. This suits edits
    // that break more than one rule.
    if (c.count != 0) {
        EXPECT_EQ(errors.size(), c.count) << Listing(errors);
    }
}

// Replaces one field in the row with this id and saves the table. The id must exist, or the test
// fails. The field must be spelt as in the table, since a new name would be added beside the old
// one. After a change of m_id, later edits have to use the new id.
void SetField(const ContentCopy& copy, const std::string& table, int id, const std::string& field, const json& value) {
    copy.Edit(table, [&](json& rows) { ContentCopy::Row(rows, id)[field] = value; });
}

}  // namespace

// The baseline for the fault cases: their exact counts mean something only while the unbroken
// tables give no fault at all.
TEST(ContentChecker, ShippedContentHasNoFaults) {
    const auto errors = CheckContent(ConfigTest::ShippedContentFolder());
    EXPECT_TRUE(errors.empty()) << Listing(errors);
    // The assets folder itself is accepted too.
    EXPECT_TRUE(CheckContent(ConfigTest::ShippedContentFolder().parent_path()).empty());
}

// Breaks references from one row to another and rules about a row's own parameters. A bad
// reference is reported at the row that holds it, since the row it names may not exist.
TEST(ContentChecker, ReferenceFaultsAreLocated) {
    // Each entry gives a name, the edit, and the expected table, id, field and part of the
    // message. The edited row is not always the one reported: when item 103 stops opening pool 1,
    // the fault belongs to item 104, which waits in that pool.
    const FaultCase cases[] = {
        {"rune naming a missing effect", [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1201, "m_effect", {1, 905}); },
         {"Conf_Rune", 1201, "m_effect", "effect 905 does not exist"}},
        {"rune naming a missing condition", [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1105, "m_condition", 77); },
         {"Conf_Rune", 1105, "m_condition", "condition 77 does not exist"}},
        {"rune naming a missing text", [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1101, "m_skillDes", 3999999); },
         {"Conf_Rune", 1101, "m_skillDes", "text 3999999 does not exist"}},
        {"rune without icon", [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1101, "m_icon", ""); },
         {"Conf_Rune", 1101, "m_icon", "must not be empty"}},
        {"rune carrying an item-only effect", [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1102, "m_effect", {102}); },
         {"Conf_Rune", 1102, "m_effect", "works only on items"}},
        {"item carrying a rune-only effect", [](const ContentCopy& c) { SetField(c, "Conf_Item", 101, "m_effectList", {3}); },
         {"Conf_Item", 101, "m_effectList", "works only on runes"}},
        {"duplicate merge recipe in the other order",
         [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1502, "m_precursorList", {1101, 1105}); },
         {"Conf_Rune", 1502, "m_precursorList", "already the recipe of rune 1402"}},
        {"merge recipe with a missing precursor",
         [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1502, "m_precursorList", {1201, 1999}); },
         {"Conf_Rune", 1502, "m_precursorList", "rune 1999 does not exist"}},
        {"merge recipe of three", [](const ContentCopy& c) { SetField(c, "Conf_Rune", 1502, "m_precursorList", {1201, 1101, 1101}); },
         {"Conf_Rune", 1502, "m_precursorList", "exactly two precursors"}},
        {"condition cycle",
         [](const ContentCopy& c) {
             // Two fields have to change together, so this edits the rows directly instead of
             // using SetField, which sets one.
             c.Edit("Conf_Condition", [](json& rows) {
                 // Condition 4 already negates 3, so making 3 depend on 4 closes the loop. The
                 // path is told from 3, but the fault sits at 4, whose parameter leads back to the
                 // start.
                 ContentCopy::Row(rows, 3)["m_conditionType"] = 98;  // 3 = AND [4], 4 = NOT [3]
                 ContentCopy::Row(rows, 3)["m_conditionPara"] = {4};
             });
         },
         {"Conf_Condition", 4, "m_conditionPara", "condition cycle: 3 → 4 → 3"}},
        {"condition naming itself",
         [](const ContentCopy& c) { SetField(c, "Conf_Condition", 6, "m_conditionPara", {1, 6}); },
         {"Conf_Condition", 6, "m_conditionPara", "condition cycle: 6 → 6"}},
        {"combinator naming a missing condition",
         [](const ContentCopy& c) { SetField(c, "Conf_Condition", 6, "m_conditionPara", {1, 50}); },
         {"Conf_Condition", 6, "m_conditionPara", "condition 50 does not exist"}},
        {"not with two conditions", [](const ContentCopy& c) { SetField(c, "Conf_Condition", 4, "m_conditionPara", {3, 1}); },
         {"Conf_Condition", 4, "m_conditionPara", "exactly one condition id"}},
        {"leaf condition without runes", [](const ContentCopy& c) { SetField(c, "Conf_Condition", 2, "m_conditionPara", json::array()); },
         {"Conf_Condition", 2, "m_conditionPara", "needs at least one rune id"}},
        {"effect with the wrong parameter count",
         [](const ContentCopy& c) { SetField(c, "Conf_Effect", 3, "m_paramDataList", {2, 8, 5}); },
         {"Conf_Effect", 3, "m_paramDataList", "takes 4 parameters, got 3"}},
        {"effect at a trigger its type does not act at", [](const ContentCopy& c) { SetField(c, "Conf_Effect", 5, "m_triggerType", 3); },
         {"Conf_Effect", 5, "m_triggerType", "does not act at ROUND_BEGIN"}},
        {"effect filtering by FORM_PLATFORM",
         [](const ContentCopy& c) { SetField(c, "Conf_Effect", 6, "m_paramDataList", {6, 0, 1}); },
         {"Conf_Effect", 6, "m_paramDataList", "FORM_PLATFORM cannot filter targets"}},
        {"effect filtering by a missing rune",
         [](const ContentCopy& c) { SetField(c, "Conf_Effect", 2, "m_paramDataList", {1, 1999, 0, 0, 2}); },
         {"Conf_Effect", 2, "m_paramDataList", "rune 1999 does not exist"}},
        {"unknown special variant", [](const ContentCopy& c) { SetField(c, "Conf_Effect", 1, "m_specialEffectsId", 2); },
         {"Conf_Effect", 1, "m_specialEffectsId", "no special variant 2"}},
        {"absorbing a missing item", [](const ContentCopy& c) { SetField(c, "Conf_Effect", 103, "m_paramDataList", {999, 15}); },
         {"Conf_Effect", 103, "m_paramDataList", "item 999 does not exist"}},
        {"tool effect that does not exist", [](const ContentCopy& c) { SetField(c, "Conf_CanUsedEffect", 4, "m_id", 944); },
         {"Conf_CanUsedEffect", 944, "m_id", "effect 944 does not exist"}},
        {"combine skill part that is no rune type",
         [](const ContentCopy& c) { SetField(c, "Conf_CombineSkill", 2, "m_part2", 12); },
         {"Conf_CombineSkill", 2, "m_part2", "neither a rune type"}},
        {"combine skill naming a missing rune", [](const ContentCopy& c) { SetField(c, "Conf_CombineSkill", 1, "m_part1", 1999); },
         {"Conf_CombineSkill", 1, "m_part1", "rune 1999 does not exist"}},
        {"item from a pool no item opens", [](const ContentCopy& c) { SetField(c, "Conf_Item", 103, "m_openPoolID", 0); },
         {"Conf_Item", 104, "m_poolID", "pool 1 is never opened"}},
    };
    for (const FaultCase& c : cases) ExpectFault(c);
}

// Two rows sharing an id are reported at the second of them, because that is the row a lookup by
// id would return.
TEST(ContentChecker, DuplicateIdNamesTheLaterRow) {
    ContentCopy copy;
    // Items 101 and 102 are rows 1 and 2, so now both carry 101.
    SetField(copy, "Conf_Item", 102, "m_id", 101);
    const auto errors = CheckContent(copy.Path());
    // Item 102 no longer exists after the edit, which can cause further faults, so the test fixes
    // only the first one and not the count.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].ToString(), "Conf_Item.json row 2 (id 101) field m_id: id 101 is already used by row 1 (the later row would hide it)")
        << Listing(errors);
}

// Breaks what is expected of a table as a whole, such as ids without gaps, a row for each enum
// member or a boss among the monsters, and of single values, some of which are numbers stored as
// text. Where no row can be blamed, as with a missing one, the expected id and field are empty.
TEST(ContentChecker, TableContractFaultsAreLocated) {
    const FaultCase cases[] = {
        {"monster ids not consecutive", [](const ContentCopy& c) { SetField(c, "Conf_Monster", 5, "m_id", 50); },
         {"Conf_Monster", 50, "m_id", "expected id 5"}},
        {"no boss monster",
         [](const ContentCopy& c) {
             // Clears the flag in all rows, so that the table has monsters but no boss.
             c.Edit("Conf_Monster", [](json& rows) {
                 for (json& row : rows) row["m_isBoss"] = false;
             });
         },
         {"Conf_Monster", std::nullopt, "", "needs at least one boss row"}},
        {"only bosses before the increment row",
         [](const ContentCopy& c) {
             // The last monster row holds the increment and does not count as an ordinary monster.
             // Leaving it as the one non-boss row meets the rule about bosses and breaks only the
             // rule about the others.
             c.Edit("Conf_Monster", [](json& rows) {
                 for (json& row : rows) row["m_isBoss"] = true;
                 rows.back()["m_isBoss"] = false;
             });
         },
         {"Conf_Monster", std::nullopt, "", "at least one non-boss row other than the last"}},
        {"a single monster row",
         [](const ContentCopy& c) {
             // The row that is left becomes a boss, so the fault comes from the number of rows and
             // not from a missing boss.
             c.Edit("Conf_Monster", [](json& rows) { rows.erase(rows.begin() + 1, rows.end()); rows[0]["m_isBoss"] = true; });
         },
         {"Conf_Monster", std::nullopt, "", "needs at least 2 rows"}},
        {"monster without template", [](const ContentCopy& c) { SetField(c, "Conf_Monster", 3, "m_prefabName", ""); },
         {"Conf_Monster", 3, "m_prefabName", "must not be empty"}},
        {"monster music that is a sound effect", [](const ContentCopy& c) { SetField(c, "Conf_Monster", 4, "m_bgm", 2001); },
         {"Conf_Monster", 4, "m_bgm", "ButtonClick_1 is not music"}},
        {"role level without role", [](const ContentCopy& c) { SetField(c, "Conf_RoleLv", 103, "m_roleId", 9); },
         {"Conf_RoleLv", 103, "m_roleId", "role 9 does not exist"}, 0},
        {"role level repeated", [](const ContentCopy& c) { SetField(c, "Conf_RoleLv", 103, "m_lv", 2); },
         {"Conf_RoleLv", 103, "m_lv", "already has level 2"}, 0},
        {"role level weights shorter than their qualities",
         [](const ContentCopy& c) { SetField(c, "Conf_RoleLv", 104, "m_itemQualityWeight_v", {1, 2, 3}); },
         {"Conf_RoleLv", 104, "m_itemQualityWeight_v", "has 3 weights for 5 qualities"}},
        {"role levels with a gap",
         [](const ContentCopy& c) { c.Edit("Conf_RoleLv", [](json& rows) { rows.erase(rows.begin() + 4); }); },
         {"Conf_RoleLv", std::nullopt, "", "role 1 needs levels 1, 2, … M"}},
        {"enumeration table missing a member",
         [](const ContentCopy& c) { c.Edit("Conf_ConditionType", [](json& rows) { rows.erase(rows.begin() + 3); }); },
         {"Conf_ConditionType", std::nullopt, "", "no row for Conf_ConditionType_Enum member MULTIPLE_OR (97)"}},
        {"enumeration row with the wrong name", [](const ContentCopy& c) { SetField(c, "Conf_View", 2, "m_enumName", "Select"); },
         {"Conf_View", 2, "m_enumName", "expected \"SelectRune\""}},
        {"colour table without white",
         [](const ContentCopy& c) { c.Edit("Conf_RuneColorType", [](json& rows) { rows.erase(rows.begin()); }); },
         {"Conf_RuneColorType", std::nullopt, "", "member WHITE (0)"}},
        {"colour code that does not parse", [](const ContentCopy& c) { SetField(c, "Conf_RuneColorType", 3, "m_colorCode", "#E5533"); },
         {"Conf_RuneColorType", 3, "m_colorCode", "not of the form #RRGGBB"}},
        {"game constant that does not parse", [](const ContentCopy& c) { SetField(c, "Conf_GameConst", 2, "m_val", "three"); },
         {"Conf_GameConst", 2, "m_val", "expected a whole number"}},
        {"float game constant with a comma", [](const ContentCopy& c) { SetField(c, "Conf_GameConst", 1, "m_val", "0,2"); },
         {"Conf_GameConst", 1, "m_val", "decimal number"}},
        {"no screen shake for the monster",
         [](const ContentCopy& c) {
             // Gives all rows the role's source, which leaves none for the monster.
             c.Edit("Conf_ScreenShock", [](json& rows) {
                 for (json& row : rows) row["m_damageSource"] = 1;
             });
         },
         {"Conf_ScreenShock", std::nullopt, "", "no row for damage dealt by the monster"}},
        {"program text missing",
         [](const ContentCopy& c) {
             // RowNumber counts from 1 and erase needs an offset from 0, hence the - 1. The id
             // must be in the table: for a missing one RowNumber gives 0, and the offset would
             // point before the first row.
             c.Edit("Conf_Language", [](json& rows) { rows.erase(rows.begin() + ContentCopy::RowNumber(rows, 2000015) - 1); });
         },
         {"Conf_Language", std::nullopt, "", "text 2000015 is missing"}},
        {"program text with a placeholder it is not given",
         [](const ContentCopy& c) {
             // Both languages get the placeholder, yet one fault is expected, placed at the
             // Chinese text.
             SetField(c, "Conf_Language", 2000016, "m_textCN", "再战{0}回合");
             SetField(c, "Conf_Language", 2000016, "m_textEN", "{0} more round");
         },
         {"Conf_Language", 2000016, "m_textCN", "uses {0} but is shown with 0 argument(s)"}},
        {"empty English text", [](const ContentCopy& c) { SetField(c, "Conf_Language", 1000001, "m_textEN", ""); },
         {"Conf_Language", 1000001, "m_textEN", "must not be empty"}},
        {"an interval past the 32-bit limit", [](const ContentCopy& c) { SetField(c, "Conf_GameConst", 1, "m_val", "2147483648"); },
         {"Conf_GameConst", 1, "m_val", "expected seconds from 0 to 3600"}},
        {"an interval that is not a number", [](const ContentCopy& c) { SetField(c, "Conf_GameConst", 1, "m_val", "inf"); },
         {"Conf_GameConst", 1, "m_val", "expected seconds from 0 to 3600"}},
        {"an id at the bottom of the 32-bit range",
         [](const ContentCopy& c) { SetField(c, "Conf_ScreenShock", 1, "m_id", -2147483648LL); },
         {"Conf_ScreenShock", -2147483648, "m_id", "is outside 0"}, 0},
    };
    // The number cases sit at the edges of the signed 32-bit range. 2147483648 is one above its
    // largest value, so the limit must be tested before any narrowing; -2147483648 is its smallest
    // and has no positive counterpart in 32 bits.
    for (const FaultCase& c : cases) ExpectFault(c);
}

// Covers rows that form a sequence: comic panels linked by m_nextId, and guide steps that belong
// to a flow. The guide cases also cover arguments whose meaning depends on the step.
TEST(ContentChecker, ChainFaultsAreLocated) {
    // Where a broken chain is reported depends on the break. A link from 10005 back to 10002 is
    // blamed on 10005, which holds it. Ending the chain at 10004 is also blamed on 10005, the
    // panel that is no longer reached. A jump from 10003 to a missing panel can leave later ones
    // unreached as well, so that case does not count faults.
    const FaultCase cases[] = {
        {"comic chain cycle", [](const ContentCopy& c) { SetField(c, "Conf_OpeningComic", 10005, "m_nextId", 10002); },
         {"Conf_OpeningComic", 10005, "m_nextId", "returns to panel 10002"}},
        {"comic chain to a missing panel", [](const ContentCopy& c) { SetField(c, "Conf_OpeningComic", 10003, "m_nextId", 10009); },
         {"Conf_OpeningComic", 10003, "m_nextId", "panel 10009 does not exist"}, 0},
        {"comic panel off the chain",
         [](const ContentCopy& c) { SetField(c, "Conf_OpeningComic", 10004, "m_nextId", 0); },
         {"Conf_OpeningComic", 10005, "m_id", "not on the chain"}},
        {"comic without its first panel", [](const ContentCopy& c) { SetField(c, "Conf_OpeningComic", 10001, "m_id", 10000); },
         {"Conf_OpeningComic", std::nullopt, "", "starts at panel 10001"}},
        {"comic easing that does not exist", [](const ContentCopy& c) { SetField(c, "Conf_OpeningComic", 10002, "m_moveCurve", "outBack"); },
         {"Conf_OpeningComic", 10002, "m_moveCurve", "not an easing curve name"}},
        {"comic flashes without a count", [](const ContentCopy& c) { SetField(c, "Conf_OpeningComic", 10003, "m_flashesCount", 0); },
         {"Conf_OpeningComic", 10003, "m_flashesCount", "at least 1"}},
        {"guide flow without its finish step",
         [](const ContentCopy& c) {
             // The same shift from a 1-based row number to an offset as for the program text. With
             // the step gone there is no row to blame, so the fault names the flow and the table.
             c.Edit("Conf_Guide_Guide", [](json& rows) { rows.erase(rows.begin() + ContentCopy::RowNumber(rows, 20003) - 1); });
         },
         {"Conf_Guide_Guide", std::nullopt, "", "flow ObtainProps needs step 20003, which is missing"}},
        {"guide step with a missing text", [](const ContentCopy& c) { SetField(c, "Conf_Guide_Guide", 10002, "m_content", 5999999); },
         {"Conf_Guide_Guide", 10002, "m_content", "text 5999999 does not exist"}},
        {"guide step pointing at an unknown control", [](const ContentCopy& c) { SetField(c, "Conf_Guide_Guide", 10004, "m_uiObj", "spinBtn"); },
         {"Conf_Guide_Guide", 10004, "m_uiObj", "not a guide anchor of view BattleMain"}},
        {"guide event trigger without an event", [](const ContentCopy& c) { SetField(c, "Conf_Guide_Guide", 30001, "m_triggerArgList", {7}); },
         {"Conf_Guide_Guide", 30001, "m_triggerArgList", "Conf_GameEvent_Enum"}},
        {"guide switch that does not exist",
         [](const ContentCopy& c) { SetField(c, "Conf_Guide_Guide", 10001, "m_argStringList", {"OnlyRandomRunes"}); },
         {"Conf_Guide_Guide", 10001, "m_argStringList", "known switch"}},
        {"guide highlight with too few arguments", [](const ContentCopy& c) { SetField(c, "Conf_Guide_Guide", 10005, "m_argList", {0, 20}); },
         {"Conf_Guide_Guide", 10005, "m_argList", "at least 3 arguments"}},
        {"guide text with more placeholders than arguments",
         [](const ContentCopy& c) { SetField(c, "Conf_Guide_Guide", 10006, "m_argList", {1, 20, 0}); },
         {"Conf_Guide_Guide", 10006, "m_content", "uses {0} but is shown with 0 argument(s)"}},
    };
    for (const FaultCase& c : cases) ExpectFault(c);
}

// Two tables fail to load here, one missing and one with a value outside its enum. The unknown
// effect is in Conf_Rune, itself one of the two, so it goes unreported; a table that does load is
// still checked, as the next test shows.
TEST(ContentChecker, LoadFaultsComeAloneAndNameTheFile) {
    ContentCopy copy;
    copy.Remove("Conf_Item");
    SetField(copy, "Conf_Rune", 1101, "m_type", 12);
    SetField(copy, "Conf_Rune", 1201, "m_effect", {905});  // a reference fault: not reported while loads fail
    const auto errors = CheckContent(copy.Path());
    // Has to stop the test when the count is wrong, because the lines below index the list.
    ASSERT_EQ(errors.size(), 2u) << Listing(errors);
    // Relies on the order of the reports, with Conf_Item before Conf_Rune.
    EXPECT_EQ(errors[0].file, "Conf_Item.json");
    EXPECT_NE(errors[0].message.find("table file is missing"), std::string::npos);
    // Compares the full text to fix its layout: file, row, id, field, then message. The row number
    // comes from the edited file, so the test does not depend on where the rune stands.
    EXPECT_EQ(errors[1].ToString(),
              "Conf_Rune.json row " + std::to_string(ContentCopy::RowNumber(copy.Read("Conf_Rune"), 1101)) +
                  " (id 1101) field m_type: expected Conf_RuneType_Enum, got 12 (not a member)");
}

TEST(ContentChecker, AnUnreadableFileHidesNoFaultOfAnother) {
    ContentCopy copy;
    // The doubled comma is not valid JSON, so none of the role table can be read.
    std::ofstream(copy.Path() / "Conf_Role.json") << "[{\"m_id\": 1,,}]";
    SetField(copy, "Conf_Rune", 1201, "m_effect", {905});
    const auto errors = CheckContent(copy.Path());
    // Role levels refer to roles, yet the count stays at two: a table that could not be read must
    // not cause a "does not exist" fault in each row that names it.
    ASSERT_EQ(errors.size(), 2u) << Listing(errors);
    EXPECT_EQ(errors[0].file, "Conf_Role.json");
    EXPECT_EQ(errors[1].file, "Conf_Rune.json");
    EXPECT_NE(errors[1].message.find("905"), std::string::npos) << Listing(errors);
}

// What the game's one JSON reader refuses, the checker reports first.
TEST(ContentChecker, FilesTheGameWouldRefuseAreFaults) {
    ContentCopy copy;
    // Reads the shipped file byte for byte, so the rewritten table differs from it only in what
    // the test puts in front.
    const auto original = [&](const std::string& table) {
        std::ifstream in(ConfigTest::ShippedContentFolder() / (table + ".json"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // These three bytes are the UTF-8 byte order mark. The table behind them is sound, so the mark
    // alone must cause the refusal.
    std::ofstream(copy.Path() / "Conf_Role.json", std::ios::binary) << "\xEF\xBB\xBF" << original("Conf_Role");
    // Both members have the same value, so nothing is ambiguous, and still the repeated name is a
    // fault.
    std::ofstream(copy.Path() / "Conf_Qualitytype.json", std::ios::binary)
        << R"([{"m_id":0,"m_enumName":"QUALITY_WHITE","m_enumName":"QUALITY_WHITE"}])";
    // Balanced brackets are valid by JSON's grammar; 1000 levels fail only because of the limit of
    // 64.
    std::ofstream(copy.Path() / "Conf_View.json", std::ios::binary) << std::string(1000, '[') << std::string(1000, ']');
    const auto errors = CheckContent(copy.Path());
    // One fault for each file. They come in the order of the table names, not in that of the
    // writes above.
    ASSERT_EQ(errors.size(), 3u) << Listing(errors);
    EXPECT_NE(errors[0].ToString().find("Conf_Qualitytype.json: not valid JSON: 对象的成员\"m_enumName\"出现了不止一次"),
              std::string::npos) << Listing(errors);
    EXPECT_NE(errors[1].ToString().find("Conf_Role.json: not valid JSON: 文本以UTF-8字节顺序标记(BOM)开头"), std::string::npos)
        << Listing(errors);
    EXPECT_NE(errors[2].ToString().find("Conf_View.json: not valid JSON: 嵌套超过64层"), std::string::npos) << Listing(errors);
}

// Rows name templates, sprites and sounds of the asset folder the tables belong to.
TEST(ContentChecker, AssetNamesWithNothingBehindThemAreFaults) {
    // Holds all the assets and not just the tables, because names are looked up among the
    // templates, sprites and sounds that lie beside the table folder.
    ConfigTest::TempFolder assets;
    std::filesystem::copy(RR_ASSET_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path tables = assets.Path() / "ConfigData";
    // Does the work of SetField for tables one folder deeper; ContentCopy keeps them at the top of
    // its folder.
    const auto edit = [&](const std::string& table, int id, const std::string& field, const json& value) {
        // The temporary stream closes at the end of this statement, before the same file is opened
        // for writing.
        json rows = json::parse(std::ifstream(tables / (table + ".json")));
        ContentCopy::Row(rows, id)[field] = value;
        std::ofstream(tables / (table + ".json")) << rows.dump(2);
    };
    // The untouched copy must pass first, so that the five faults below can come only from the
    // edits.
    ASSERT_TRUE(CheckContent(tables).empty()) << Listing(CheckContent(tables));
    // From here each edit names something that is not there: two templates, two sprites and a
    // sound.
    edit("Conf_Monster", 3, "m_prefabName", "NoSuchMonster");
    edit("Conf_Role", 1, "m_prefabName", "NoSuchHero");
    edit("Conf_Rune", 1101, "m_icon", "rune_nothing");
    edit("Conf_Item", 101, "m_icon", "item_nothing");
    edit("Conf_MusicDetail", 1001, "m_sourceName", "no_theme");
    const auto errors = CheckContent(tables);
    ASSERT_EQ(errors.size(), 5u) << Listing(errors);
    const std::string listing = Listing(errors);
    // Searches the joined listing, so the order of the faults is left open. The texts also show
    // where each name was looked for: runes and items have separate sprite atlases.
    for (const char* expected : {"Conf_Monster.json row 3 (id 3) field m_prefabName: template Prefabs/Monster/NoSuchMonster.json",
                                 "Conf_Role.json row 1 (id 1) field m_prefabName: template Prefabs/Role/NoSuchHero.json",
                                 "field m_icon: sprite \"rune_nothing\" does not exist in RuneIconAltas",
                                 "field m_icon: sprite \"item_nothing\" does not exist in PropsIconAltas",
                                 "field m_sourceName: sound Audio/BGM/no_theme does not exist"}) {
        EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\n" << listing;
    }
    // The check before a battle names the first of them.
    const std::optional<std::string> problem = ContentProblemBeforeBattle(assets.Path());
    // All faults are condensed into one text, the first in full and the rest as a number, here 5 -
    // 1 = 4. The next lines read the value, so the test stops if there is none.
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(errors.front().ToString()), std::string::npos) << *problem;
    EXPECT_NE(problem->find("另有4个错误"), std::string::npos) << *problem;
    // For the shipped assets the result is empty, which stands for no problem.
    EXPECT_FALSE(ContentProblemBeforeBattle(RR_ASSET_DIR));
}

TEST(ContentChecker, FileThatIsNotJsonNamesLineAndColumn) {
    ContentCopy copy;
    std::ofstream(copy.Path() / "Conf_Role.json") << "[\n  {\"m_id\": 1,,}\n]\n";
    const auto errors = CheckContent(copy.Path());
    ASSERT_EQ(errors.size(), 1u) << Listing(errors);
    // Matches up to the line number and leaves the rest of the parser's wording open.
    EXPECT_NE(errors[0].ToString().find("Conf_Role.json: not valid JSON: parse error at line 2"), std::string::npos)
        << errors[0].ToString();
}

// A folder that is not there gives a single fault, not one missing file for each table.
TEST(ContentChecker, MissingFolderIsOneFault) {
    const auto errors = CheckContent(ConfigTest::ShippedContentFolder() / "no-such-folder");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("does not exist"), std::string::npos);
}
