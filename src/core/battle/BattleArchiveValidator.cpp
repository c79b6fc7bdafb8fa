/*
 * Decides whether a parsed battle save holds values the battle can go on from. Check runs a
 * Checker over the sections in turn, and these lean on shared tests for ranges, list sizes and
 * table rows. A failing test records a message in problem and answers false, so && chains and
 * early returns stop at the first bad value. Message paths are built from the JSON member letters:
 * "e.a[2].f" is the bullet counter of the third rune.
 */
#include "core/battle/BattleArchiveValidator.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "config/ConfRoleLvDataCache.h"
#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/Conf_Effect.h"
#include "config/ConfigData/Conf_EffectRangeType.h"
#include "config/ConfigData/Conf_Item.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_Role.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/TablestoreSingle.h"
#include "core/effect/buff/BuffFactory.h"
#include "core/effect/buff/RoleBuffFactory.h"
#include "core/rune/RunePlatform.h"

namespace Core::Archive {
namespace {

using ConfigData::TablestoreSingle;
using Validator = BattleArchiveValidator;

// Collects the first problem; each check answers whether the save is still good.
class Checker {
public:
    std::optional<std::string> problem;

    // Answers false so that a caller can record the problem and leave in one statement; a message
    // already held is kept.
    bool Fail(const std::string& path, const std::string& why) {
        if (!problem) problem = path + ": " + why;
        return false;
    }

    // Both ends belong to the range: with low 1 and high 5, the values 1 and 5 pass while 0 and 6
    // fail.
    bool InRange(const std::string& path, std::int64_t value, std::int64_t low, std::int64_t high) {
        if (value >= low && value <= high) return true;
        return Fail(path, "值" + std::to_string(value) + "超出范围[" + std::to_string(low) + ", " +
                              std::to_string(high) + "]");
    }

    bool Counter(const std::string& path, int value) { return InRange(path, value, 0, Validator::MaxCounter); }
    // Unlike Counter, this accepts negative numbers down to -MaxCounter, for values that may drop
    // below zero.
    bool Value(const std::string& path, int value) {
        return InRange(path, value, -Validator::MaxCounter, Validator::MaxCounter);
    }

    // Callers test the size before walking a list, so an oversized one is refused before its
    // entries are looked at.
    bool Size(const std::string& path, std::size_t size, std::size_t max) {
        if (size <= max) return true;
        return Fail(path, "有" + std::to_string(size) + "项, 超过上限" + std::to_string(max));
    }

    template <class Table>
    bool Row(const std::string& path, int id) {
        const Table* table = TablestoreSingle<Table>::ins();
        // Without the table no id can be confirmed, so the save is refused instead of passing with
        // the id unchecked.
        if (table == nullptr) return Fail(path, std::string(Table::TableName) + "表不可用");
        if (table->Item(id) != nullptr) return true;
        return Fail(path, std::string(Table::TableName) + "中没有id为" + std::to_string(id) + "的行");
    }

    bool Values(const std::string& path, const std::vector<int>& values) {
        if (!Size(path, values.size(), Validator::MaxValuesPerRecord)) return false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!Value(path + "[" + std::to_string(i) + "]", values[i])) return false;
        }
        return true;
    }

    bool Effects(const std::string& path, const std::vector<EffectArchive>& effects) {
        if (!Size(path, effects.size(), Validator::MaxEffectsPerOwner)) return false;
        for (std::size_t i = 0; i < effects.size(); ++i) {
            const std::string item = path + "[" + std::to_string(i) + "]";
            if (!Row<ConfigData::Conf_Effect>(item + ".a", effects[i]._id) || !Values(item + ".b", effects[i]._intPar))
                return false;
        }
        return true;
    }

    // Checks buffs against the classes their owner accepts. Role passes the list of
    // RoleBuffFactory and Platform that of BuffFactory, so a name found in only one list is
    // refused for the other owner.
    template <class Entry>
    bool Buffs(const std::string& path, const std::vector<BuffArchive>& buffs, std::span<const Entry> classes) {
        if (!Size(path, buffs.size(), Validator::MaxBuffs)) return false;
        for (std::size_t i = 0; i < buffs.size(); ++i) {
            const std::string item = path + "[" + std::to_string(i) + "]";
            const BuffArchive& buff = buffs[i];
            const bool known = std::any_of(classes.begin(), classes.end(),
                                           [&](const Entry& entry) { return entry.name == buff._id; });
            if (!known) return Fail(item + ".a", "未知的增益类\"" + buff._id + "\"");
            if (!Counter(item + ".b", buff._rune) || !Counter(item + ".c", buff._effectSourceRune) ||
                !Counter(item + ".d", buff._effectSourceProps) || !Row<ConfigData::Conf_Effect>(item + ".e", buff._effect))
                return false;
            // Both value lists are optional: an absent one is passed over, a present one must keep
            // to the limits.
            if (buff._intPar && !Values(item + ".f", *buff._intPar)) return false;
            if (buff._longPar) {
                if (!Size(item + ".g", buff._longPar->size(), Validator::MaxValuesPerRecord)) return false;
                for (std::size_t v = 0; v < buff._longPar->size(); ++v) {
                    // These values are bounded by MaxHp in both directions, not by MaxCounter as
                    // the int values are.
                    if (!InRange(item + ".g[" + std::to_string(v) + "]", (*buff._longPar)[v], -Validator::MaxHp,
                                 Validator::MaxHp))
                        return false;
                }
            }
        }
        return true;
    }

    // Alive means HP above 0; dead means 0. A role alive at 0 HP is allowed only in its last-hit
    // round, which the battle grants exactly then.
    bool Life(const std::string& path, const ActorArchive& actor, bool zeroHpAliveAllowed) {
        if (!InRange(path + ".c", actor._hp, 0, Validator::MaxHp)) return false;
        if (actor._isDie && actor._hp > 0) return Fail(path + ".c", "已死亡但HP为" + std::to_string(actor._hp));
        // For a living actor at 0 HP the flag decides: Check passes false for the monster, while
        // Role passes the battle's _isLastHit.
        if (!actor._isDie && actor._hp == 0 && !zeroHpAliveAllowed) return Fail(path + ".c", "未死亡但HP为0");
        return true;
    }

    // Runs before Role, which uses the role id confirmed here to look up a level.
    bool Battle(const BattleArchive& battle) {
        return Row<ConfigData::Conf_Role>("a.a", battle._roleId) &&
               InRange("a.b", battle._monsterIdIndex, 0, Validator::MaxMonsterIndex) &&
               Row<ConfigData::Conf_Monster>("a.c", battle._monsterConfId) && Counter("a.d", battle._roundNumber) &&
               Counter("a.e", battle._killMonsterUsedRoundNumber) && Counter("a.f", battle._killMonsterCount) &&
               Counter("a.g", battle._lastObtainRuneRound) && Counter("a.h", battle._lastObtainPropsRound);
    }

    bool Role(const ActorArchive& role, const BattleArchive& battle) {
        if (!InRange("b.b", role._lv, 1, Validator::MaxRoleLevel)) return false;
        const ConfigData::Conf_RoleLv_Struct* level = ConfRoleLvDataCache::GetStructByRoleLv(battle._roleId, role._lv);
        // A row at or below the saved level is accepted, a higher one is not: for saved level 7, a
        // row of level 5 passes and a row of level 9 fails.
        if (level == nullptr || level->lv() > role._lv)
            return Fail("b.b", "角色" + std::to_string(battle._roleId) + "没有等级" + std::to_string(role._lv));
        if (!Life("b", role, battle._isLastHit)) return false;
        return !role._buffArchives || Buffs("b.d", *role._buffArchives, RoleBuffFactory::ListClasses());
    }

    bool Props(const std::vector<PropsArchive>& props) {
        if (!Size("d", props.size(), Validator::MaxProps)) return false;
        // Uids must differ among the props only. Platform keeps a set of its own, so a prop and a
        // rune may share a uid.
        std::unordered_set<int> uids;
        for (std::size_t i = 0; i < props.size(); ++i) {
            const std::string item = "d[" + std::to_string(i) + "]";
            const PropsArchive& record = props[i];
            // The count goes through Value, so a negative one is accepted, while the uid must be 0
            // or more.
            if (!Effects(item + ".a", record._effectArchives) || !Counter(item + ".b", record._uid) ||
                !Row<ConfigData::Conf_Item>(item + ".c", record._cid) || !Value(item + ".d", record._count))
                return false;
            // The later of two equal uids is the one reported: for 4, 9, 4 the path is d[2].b.
            if (!uids.insert(record._uid).second) return Fail(item + ".b", "UID " + std::to_string(record._uid) + "重复");
        }
        return true;
    }

    bool Platform(const RunePlatformArchive& platform) {
        if (!Size("e.a", platform._runeArchives.size(), RunePlatform::CellCount)) return false;
        std::unordered_set<int> uids;
        std::vector<bool> taken(RunePlatform::CellCount, false);
        for (std::size_t i = 0; i < platform._runeArchives.size(); ++i) {
            const std::string item = "e.a[" + std::to_string(i) + "]";
            const RuneArchive& rune = platform._runeArchives[i];
            if (!Counter(item + ".a", rune._uid) || !Row<ConfigData::Conf_Rune>(item + ".b", rune._cid)) return false;
            if (!uids.insert(rune._uid).second) return Fail(item + ".a", "UID " + std::to_string(rune._uid) + "重复");
            if (!ConfigData::IsEnumMember<ConfigData::Conf_RuneColorType_Enum>(rune._colorType))
                return Fail(item + ".c", "未知的颜色" + std::to_string(rune._colorType));
            const RuneCell cell{rune._posX, rune._posY};
            // This must come before the index is computed, because taken has one slot per cell and
            // a cell off the wheel could index outside it or land on another cell's slot.
            if (!RunePlatform::IsInside(cell)) return Fail(item + ".d", "格子" + cell.ToString() + "不在转轮上");
            // Cells are numbered row by row. If MatriSize.x were 5, the cell x 2, y 1 would get 1
            // * 5 + 2 = 7.
            const auto index = static_cast<std::size_t>(cell.y * RunePlatform::MatriSize.x + cell.x);
            if (taken[index]) return Fail(item + ".d", "格子" + cell.ToString() + "上已有符文");
            taken[index] = true;
            // The two face counters use −1 for "none" and may be reduced below zero by buffs.
            if (!Value(item + ".f", rune._effectNeedBulletNum) || !Value(item + ".g", rune._effectNeedRoundNum) ||
                !Effects(item + ".h", rune._effectArchives) ||
                !Buffs(item + ".i", rune._buffArchives, BuffFactory::ListClasses()))
                return false;
        }
        // Follows the rune loop because it needs the full set of uids. Each ignored uid must
        // belong to a saved rune; the same uid listed twice is not refused.
        const std::vector<int>& ignored = platform._lottoIgnoreRuneArchives;
        if (!Size("e.b", ignored.size(), RunePlatform::CellCount)) return false;
        for (std::size_t i = 0; i < ignored.size(); ++i) {
            if (!uids.contains(ignored[i]))
                return Fail("e.b[" + std::to_string(i) + "]", "没有UID为" + std::to_string(ignored[i]) + "的符文");
        }
        // 0 is accepted without asking the enum, as it is the value a default RunePlatformArchive
        // holds.
        if (platform._lottoRange != 0 &&
            !ConfigData::IsEnumMember<ConfigData::Conf_EffectRangeType_Enum>(platform._lottoRange))
            return Fail("e.c", "未知的抽取范围" + std::to_string(platform._lottoRange));
        return true;
    }

    bool Randomizer(const RandomizerDataArchive& randomizer) {
        if (!Size("f.a", randomizer._runeWeightAdditionDic.size(), Validator::MaxRandomizerEntries)) return false;
        for (const auto& [runeId, addition] : randomizer._runeWeightAdditionDic) {
            // Weight additions are saved with the rune id as the member name, so the path carries
            // the id, such as f.a.1203, and not a position.
            const std::string item = "f.a." + std::to_string(runeId);
            if (!Row<ConfigData::Conf_Rune>(item, runeId) || !Value(item, addition)) return false;
        }
        if (!Size("f.b", randomizer._openingPools.size(), Validator::MaxRandomizerEntries)) return false;
        for (std::size_t i = 0; i < randomizer._openingPools.size(); ++i) {
            // Pool ids are tested only for their range; no table is asked whether the pool exists.
            if (!Counter("f.b[" + std::to_string(i) + "]", randomizer._openingPools[i])) return false;
        }
        return true;
    }
};

}  // namespace

std::optional<std::string> BattleArchiveValidator::Check(const Archive& archive) {
    Checker checker;
    // The value of the chain is not needed: a section that fails has left its message in problem,
    // and an empty problem means that every section passed.
    checker.Battle(archive._battleArchive) && checker.Role(archive._roleArchive, archive._battleArchive) &&
        checker.Life("c", archive._monsterArchive, false) && checker.Props(archive._propsArchives) &&
        checker.Platform(archive._runePlatformArchive) && checker.Randomizer(archive._randomizerDataArchive);
    return checker.problem;
}

}  // namespace Core::Archive
