// Content checks of single tables and of the tables paired with an enumeration: unique ids,
// one row per member, texts, constants, sounds, colours, screen shake, monsters and roles.

#include <charconv>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>

#include "config/ContentCheckerContext.h"

namespace ConfigData {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

constexpr int MaxId = 999'999'999;
// The longest wait a constant may ask for; the game turns seconds into timer ticks.
constexpr float MaxSeconds = 3600;

// Walks the rows in table order and remembers the first row number of each id, counted from 1.
// try_emplace leaves an existing entry alone, so with ids 5, 8, 5, 5 the third and fourth rows
// both name row 1. Tables paired with an enumeration take part too; the range test alone leaves
// them out.
template <class Table>
void CheckUniqueIdsOf(ContentCheckContext& context, const Table& table) {
    std::unordered_map<int, int> firstRow;
    int rowNumber = 0;
    for (const auto& row : table.DataList()) {
        ++rowNumber;
        // Ids are looked up, offset and counted with; one at the edge of the range breaks that.
        // (The ids of a table paired with an enumeration are its members, checked with them.)
        constexpr bool enumTable = requires { typename Table::Enum; };
        // A plain if, so both halves are compiled for all tables, and a table needs an id() that
        // compares with int even when its range is not tested. 0 is allowed; 1,000,000,000 is the
        // first id too large.
        if (!enumTable && (row.id() < 0 || row.id() > MaxId)) {
            context.RowError(table, row, "m_id",
                             "id " + std::to_string(row.id()) + " is outside 0 … " + std::to_string(MaxId));
        }
        const auto [found, inserted] = firstRow.try_emplace(row.id(), rowNumber);
        if (!inserted) {
            context.RowError(table, row, "m_id",
                             "id " + std::to_string(row.id()) + " is already used by row " +
                                 std::to_string(found->second) + " (the later row would hide it)");
        }
    }
}

// A table paired with an enumeration: one row per member, id = value, enumName = member name.
template <class Table>
void CheckEnumRows(ContentCheckContext& context, const Table& table) {
    using Enum = typename Table::Enum;
    // The two loops cover both directions: each row must belong to a member, and each member must
    // have a row. One row per member follows only together with CheckUniqueIds, since two rows
    // with the same id both pass here.
    const std::string enumName(EnumTypeName<Enum>());
    for (const auto& row : table.DataList()) {
        // The cast and the name lookup below need a real member, so a row with a stray id goes no
        // further.
        if (!IsEnumMember<Enum>(row.id())) {
            context.RowError(table, row, "m_id",
                             "id " + std::to_string(row.id()) + " is not a " + enumName + " member");
            continue;
        }
        const std::string_view memberName = EnumName(static_cast<Enum>(row.id()));
        if (row.enumName() != memberName) {
            context.RowError(table, row, "m_enumName",
                             "expected " + Quoted(memberName) + " (the member with value " + std::to_string(row.id()) +
                                 "), got " + Quoted(row.enumName()));
        }
    }
    for (const auto& member : EnumMembers<Enum>()) {
        if (table.Item(static_cast<int>(member.value)) == nullptr) {
            context.TableError<Table>("no row for " + enumName + " member " + std::string(member.name) + " (" +
                                      std::to_string(static_cast<int>(member.value)) + ")");
        }
    }
}

// Text ids the program itself asks for, with the number of arguments it formats them with.
struct ProgramText {
    int id;
    int argumentCount;
};
// CheckLanguage looks these up one by one, so a missing text is reported even if no table refers
// to it. A text that the program starts to show by id needs an entry here with its argument count;
// 0 means it is shown without arguments.
constexpr ProgramText ProgramTexts[] = {
    // dialog buttons and notices, the speed-up and resume questions
    {1000001, 0}, {1000002, 0}, {1000003, 0}, {1000004, 0}, {1000011, 0}, {1000012, 0}, {1000013, 1}, {1000014, 0},
    {1000015, 0}, {1000016, 0}, {1000017, 0},
    // rune selection, rune panel, item offer, last-hit offer
    {2000000, 0}, {2000003, 1}, {2000004, 0}, {2000005, 0}, {2000008, 0}, {2000009, 0}, {2000010, 0}, {2000014, 3},
    {2000015, 0}, {2000016, 0}, {2000017, 1},
    // leaderboard dialogs: buttons, the name dialog and its tips
    {2010001, 0}, {2010002, 0}, {2010003, 0}, {2010004, 0}, {2010009, 0}, {2010005, 1}, {2010006, 0}, {2010007, 0}, {2010008, 0},
    // rune details
    {4000000, 1},
};

// Succeeds only if the number uses up the whole text. For an int, "12" gives 12, while "12ms" and
// "1.5" stop early, and an empty text or an out-of-range number sets an error. from_chars ignores
// the locale and takes no leading space or plus sign, so " 12" and "+12" fail too. After a failure
// the value may hold a parsed beginning, so callers must test the result first.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

void CheckUniqueIds(ContentCheckContext& context) {
    ForEachTable(context.tables, [&](const auto& table) { CheckUniqueIdsOf(context, table); });
}

// A table paired with an enumeration has to be added to this list by hand. CheckUniqueIds
// recognises such a table by its Enum type and skips the range test for it, so one left out here
// would have its ids tested for duplicates and nothing more.
void CheckEnumTables(ContentCheckContext& context) {
    const ContentTables& t = context.tables;
    CheckEnumRows(context, *t.conditionType);
    CheckEnumRows(context, *t.effectRangeType);
    CheckEnumRows(context, *t.effectType);
    CheckEnumRows(context, *t.eventType);
    CheckEnumRows(context, *t.gameConst);
    CheckEnumRows(context, *t.gameEvent);
    CheckEnumRows(context, *t.guideType);
    CheckEnumRows(context, *t.guideTriggerType);
    CheckEnumRows(context, *t.musicDetail);
    CheckEnumRows(context, *t.musicType);
    CheckEnumRows(context, *t.qualityType);
    CheckEnumRows(context, *t.runeColorType);
    CheckEnumRows(context, *t.runeLottoType);
    CheckEnumRows(context, *t.runeType);
    CheckEnumRows(context, *t.targetGroupType);
    CheckEnumRows(context, *t.targetIdType);
    CheckEnumRows(context, *t.triggerType);
    CheckEnumRows(context, *t.view);
}

void CheckLanguage(ContentCheckContext& context) {
    const Conf_Language& language = *context.tables.language;
    for (const Conf_Language_Struct& row : language.DataList()) {
        if (row.textCN().empty()) context.RowError(language, row, "m_textCN", "text must not be empty");
        if (row.textEN().empty()) context.RowError(language, row, "m_textEN", "text must not be empty");
        const std::vector<int> cn = PlaceholderIndexes(row.textCN());
        const std::vector<int> en = PlaceholderIndexes(row.textEN());
        // Compared as sets, so order and repeats do not matter: indexes 0, 1 and 1, 0, 0 agree,
        // while 0, 1 against 0 alone is reported.
        if (std::set<int>(cn.begin(), cn.end()) != std::set<int>(en.begin(), en.end())) {
            context.RowError(language, row, "m_textEN", "uses other placeholders than m_textCN");
        }
    }
    for (const ProgramText& text : ProgramTexts) {
        const Conf_Language_Struct* row = language.Item(text.id);
        if (row == nullptr) {
            context.TableError<Conf_Language>("text " + std::to_string(text.id) +
                                              " is missing; the program shows it by this id");
            // Without a row there is nothing to hand to the argument check below.
            continue;
        }
        context.CheckTextArguments(language, *row, "m_textCN", text.id, text.argumentCount);
    }
}

// Constants are stored as text, so each is parsed as the number its kind requires and then tested
// against its range. The switch has no default: a member without a case would pass with whatever
// text it holds.
void CheckGameConstants(ContentCheckContext& context) {
    const Conf_GameConst& constants = *context.tables.gameConst;
    for (const Conf_GameConst_Struct& row : constants.DataList()) {
        if (!IsEnumMember<Conf_GameConst_Enum>(row.id())) continue;  // reported by CheckEnumTables
        const auto member = static_cast<Conf_GameConst_Enum>(row.id());
        switch (member) {
            case Conf_GameConst_Enum::RuneSelectRate:
            case Conf_GameConst_Enum::PropsSelectRate: {
                int value = 0;
                // Sign and size are free here: 0 and -5 pass, and only text that is not a whole
                // number in int range is refused.
                if (!ParseWhole(row.val(), value)) {
                    context.RowError(constants, row, "m_val", "expected a whole number, got " + Quoted(row.val()));
                }
                break;
            }
            case Conf_GameConst_Enum::VideoRewardRefreshCount: {
                // 0 would make a watched video grant nothing and hide the refresh button.
                int value = 0;
                if (!ParseWhole(row.val(), value) || value < 1) {
                    context.RowError(constants, row, "m_val",
                                     "expected a whole number of at least 1, got " + Quoted(row.val()));
                }
                break;
            }
            case Conf_GameConst_Enum::VibrateMilliseconds: {
                int value = 0;
                if (!ParseWhole(row.val(), value) || value < 0) {
                    context.RowError(constants, row, "m_val",
                                     "expected a whole number of milliseconds, got " + Quoted(row.val()));
                }
                break;
            }
            case Conf_GameConst_Enum::IntervalTime:
            case Conf_GameConst_Enum::GuideMinIdleTime: {
                float value = 0;
                // Written as a negated range because from_chars also reads "nan" as a float, and
                // comparisons such as value < 0 or value > MaxSeconds are false for NaN and would
                // let it pass. Both ends belong to the range: 0 and 3600 pass, 3600.5 does not.
                if (!ParseWhole(row.val(), value) || !(value >= 0 && value <= MaxSeconds)) {
                    context.RowError(constants, row, "m_val",
                                     "expected seconds from 0 to 3600 as a decimal number, got " + Quoted(row.val()));
                }
                break;
            }
            case Conf_GameConst_Enum::VibrateAmplitudeRate: {
                float value = 0;
                // Negated for the same reason as the range of seconds; 0 and 1 themselves pass.
                if (!ParseWhole(row.val(), value) || !(value >= 0 && value <= 1)) {
                    context.RowError(constants, row, "m_val",
                                     "expected a decimal number from 0 to 1, got " + Quoted(row.val()));
                }
                break;
            }
        }
    }
}

void CheckMusic(ContentCheckContext& context) {
    const Conf_MusicDetail& music = *context.tables.musicDetail;
    for (const Conf_MusicDetail_Struct& row : music.DataList()) {
        if (row.sourceName().empty()) context.RowError(music, row, "m_sourceName", "clip name must not be empty");
        if (row.volume() < 0) context.RowError(music, row, "m_volume", "volume must not be negative");
    }
}

void CheckRuneColors(ContentCheckContext& context) {
    const Conf_RuneColorType& colors = *context.tables.runeColorType;
    for (const Conf_RuneColorType_Struct& row : colors.DataList()) {
        const std::string& code = row.colorCode();
        // Seven characters are the '#' and six digits, so the short form "#1aF", with four, fails
        // here. The length is tested before the first character is read.
        bool valid = code.size() == 7 && code[0] == '#';
        // Having valid in the loop condition skips the loop after a failed first test and ends it
        // at the first bad character. "#12G45f" has the right length, passes at i = 1 and 2, and
        // stops at i = 3 on the G.
        for (std::size_t i = 1; valid && i < code.size(); ++i) {
            const char c = code[i];
            valid = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        }
        if (!valid) {
            context.RowError(colors, row, "m_colorCode", "colour " + Quoted(code) + " is not of the form #RRGGBB");
        }
    }
}

void CheckTypeNames(ContentCheckContext& context) {
    const Conf_RuneType& runeTypes = *context.tables.runeType;
    for (const Conf_RuneType_Struct& row : runeTypes.DataList()) {
        context.CheckTextId(runeTypes, row, "m_name", row.name(), true);
        context.CheckTextArguments(runeTypes, row, "m_name", row.name(), 0);
    }
    const Conf_TriggerType& triggerTypes = *context.tables.triggerType;
    for (const Conf_TriggerType_Struct& row : triggerTypes.DataList()) {
        context.CheckTextId(triggerTypes, row, "m_name", row.name(), true);
    }
}

void CheckScreenShock(ContentCheckContext& context) {
    const Conf_ScreenShock& shocks = *context.tables.screenShock;
    // The split is 1 against everything else, so a damage source of 0 or 7 counts as the
    // monster's. An empty table leaves both flags false and gives both errors.
    bool hasRoleRow = false;
    bool hasMonsterRow = false;
    for (const Conf_ScreenShock_Struct& row : shocks.DataList()) {
        (row.damageSource() == 1 ? hasRoleRow : hasMonsterRow) = true;
        if (row.fadeInTime() < 0) context.RowError(shocks, row, "m_fadeInTime", "time must not be negative");
        if (row.fadeOutTime() < 0) context.RowError(shocks, row, "m_fadeOutTime", "time must not be negative");
    }
    if (!hasRoleRow) context.TableError<Conf_ScreenShock>("no row for damage dealt by the role (m_damageSource 1)");
    if (!hasMonsterRow) {
        context.TableError<Conf_ScreenShock>("no row for damage dealt by the monster (m_damageSource other than 1)");
    }
}

// Position alone makes the last row the increment row; no field marks it. Appending a monster
// after it turns the old increment row into an ordinary one, with the stricter hp rule.
void CheckMonsters(ContentCheckContext& context) {
    const Conf_Monster& monsters = *context.tables.monster;
    const auto& rows = monsters.DataList();
    const int count = static_cast<int>(rows.size());
    if (count < 2) {
        context.TableError<Conf_Monster>("needs at least 2 rows (the last row is the increment row), has " +
                                         std::to_string(count));
    }
    bool hasBoss = false;
    bool hasFightableNonBoss = false;
    for (int i = 0; i < count; ++i) {
        const Conf_Monster_Struct& row = rows[i];
        const bool incrementRow = i == count - 1;
        // The row at position i must have id i + 1. A gap shifts what follows: with ids 1, 2, 4,
        // the third row is reported with expected id 3.
        if (row.id() != i + 1) {
            context.RowError(monsters, row, "m_id",
                             "expected id " + std::to_string(i + 1) + ": monster ids run 1, 2, … N in table order");
        }
        hasBoss = hasBoss || row.isBoss();
        // The increment row does not count. Rows normal, boss, normal satisfy the test through the
        // first one; with just boss, normal, the normal row is the increment and the test fails.
        hasFightableNonBoss = hasFightableNonBoss || (!row.isBoss() && !incrementRow);
        // An increment of 0 is allowed, while an ordinary row needs at least 1 hp.
        if (incrementRow ? row.hp() < 0 : row.hp() < 1) {
            context.RowError(monsters, row, "m_hp",
                             incrementRow ? "the increment must not be negative" : "must be at least 1");
        }
        if (row.atk() < 0) context.RowError(monsters, row, "m_atk", "must not be negative");
        context.CheckTextId(monsters, row, "m_name", row.name(), true);
        context.CheckTextArguments(monsters, row, "m_name", row.name(), 0);
        if (row.prefabName().empty()) {
            context.RowError(monsters, row, "m_prefabName", "template name must not be empty");
        }
        // The sound has to be found before its type can be read, so a missing sound and a sound of
        // the wrong type are reported as separate errors.
        const Conf_MusicDetail_Struct* music = context.tables.musicDetail->Item(static_cast<int>(row.bgm()));
        if (music == nullptr) {
            context.RowError(
                monsters, row, "m_bgm",
                "sound " + std::to_string(static_cast<int>(row.bgm())) + " does not exist in Conf_MusicDetail");
        } else if (music->musicType() != Conf_MusicType_Enum::BGM) {
            context.RowError(monsters, row, "m_bgm",
                             "sound " + std::string(EnumName(row.bgm())) + " is not music (BGM)");
        }
    }
    if (!hasBoss) context.TableError<Conf_Monster>("needs at least one boss row");
    // Silent for fewer than 2 rows, where the row count error above already covers it.
    if (count >= 2 && !hasFightableNonBoss) {
        context.TableError<Conf_Monster>("needs at least one non-boss row other than the last (increment) row");
    }
}

// Checks the role rows, then the level rows, which it also sorts into roleLevels, and last the
// finished levels of each role. That last part must wait until all level rows are in, because only
// then is the highest level, the increment row, known.
void CheckRoles(ContentCheckContext& context) {
    const Conf_Role& roles = *context.tables.role;
    for (const Conf_Role_Struct& row : roles.DataList()) {
        context.CheckTextId(roles, row, "m_name", row.name(), true);
        context.CheckTextArguments(roles, row, "m_name", row.name(), 0);
        if (row.prefabName().empty()) context.RowError(roles, row, "m_prefabName", "template name must not be empty");
    }
    if (roles.Item(1) == nullptr) context.TableError<Conf_Role>("role 1 is missing: a new battle starts with role 1");

    const Conf_RoleLv& levels = *context.tables.roleLv;
    // role id → level → first row with it
    std::map<int, std::map<int, const Conf_RoleLv_Struct*>> roleLevels;
    // Tests two parallel lists. The name runeQualityWeight yields m_runeQualityWeight_k and
    // m_runeQualityWeight_v for the messages. The loops never index one list by the length of the
    // other, so lists of unequal length are reported and still searched for repeated qualities and
    // negative weights.
    auto checkWeights = [&](const Conf_RoleLv_Struct& row, std::string_view name,
                            const std::vector<Conf_Qualitytype_Enum>& keys, const std::vector<int>& values) {
        const std::string field = "m_" + std::string(name) + "_v";
        if (keys.size() != values.size()) {
            context.RowError(levels, row, field,
                             "has " + std::to_string(values.size()) + " weights for " + std::to_string(keys.size()) +
                                 " qualities in m_" + std::string(name) + "_k");
        }
        // Compares each quality with those before it and reports once per matching pair: a quality
        // listed three times gives 1 + 2 = 3 errors.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (keys[j] == keys[i]) {
                    context.RowError(levels, row, "m_" + std::string(name) + "_k",
                                     "quality " + std::string(EnumName(keys[i])) + " is listed twice");
                }
            }
        }
        for (const int weight : values) {
            if (weight < 0) {
                context.RowError(levels, row, field, "weights must not be negative");
                break;
            }
        }
    };
    for (const Conf_RoleLv_Struct& row : levels.DataList()) {
        if (roles.Item(row.roleId()) == nullptr) {
            context.RowError(levels, row, "m_roleId",
                             "role " + std::to_string(row.roleId()) + " does not exist in Conf_Role");
        }
        // The outer [] creates a role's entry at its first level row, even if Conf_Role lacks the
        // role. try_emplace keeps the first row of a level, so a repeated one is reported and
        // stays out of the tests below. The stored addresses are used after this loop, so the rows
        // must outlive it.
        const auto [found, inserted] = roleLevels[row.roleId()].try_emplace(row.lv(), &row);
        if (!inserted) {
            context.RowError(levels, row, "m_lv",
                             "role " + std::to_string(row.roleId()) + " already has level " + std::to_string(row.lv()) +
                                 " (id " + std::to_string(found->second->id()) + ")");
        }
        checkWeights(row, "runeQualityWeight", row.runeQualityWeight_k(), row.runeQualityWeight_v());
        checkWeights(row, "itemQualityWeight", row.itemQualityWeight_k(), row.itemQualityWeight_v());
    }
    for (const auto& [roleId, byLevel] : roleLevels) {
        const int expectedLast = static_cast<int>(byLevel.size());
        // The inner keys are distinct and sorted, so starting at 1 and ending at the number of
        // levels rules out gaps: 1, 2, 4 has 3 entries but ends at 4 and is reported. begin() and
        // rbegin() can be read because an entry is created together with its first level.
        if (byLevel.size() < 2 || byLevel.begin()->first != 1 || byLevel.rbegin()->first != expectedLast) {
            context.TableError<Conf_RoleLv>(
                "role " + std::to_string(roleId) +
                " needs levels 1, 2, … M (M ≥ 2, no gaps; the highest is the increment row)");
        }
        // The highest level present serves as the increment row even after a level error, so the
        // hp tests still run. With levels 1, 2, 3, the first two need at least 1 hp and the third
        // may have 0.
        const Conf_RoleLv_Struct* top = byLevel.rbegin()->second;
        for (const auto& [level, row] : byLevel) {
            const bool incrementRow = row == top;
            if (incrementRow ? row->maxHp() < 0 : row->maxHp() < 1) {
                context.RowError(levels, *row, "m_maxHp",
                                 incrementRow ? "the increment must not be negative" : "must be at least 1");
            }
        }
    }
    for (const Conf_Role_Struct& role : roles.DataList()) {
        // The reverse of the role lookup in the level loop. find leaves the map as it is, where []
        // would add an empty entry for the role.
        if (roleLevels.find(role.id()) == roleLevels.end()) {
            context.RowError(roles, role, "m_id", "role " + std::to_string(role.id()) + " has no rows in Conf_RoleLv");
        }
    }
}

}  // namespace ConfigData
