/*
 * Scans the table on every call for the first row whose three parts each find a matching rune.
 */
#include "config/ConfCombineSkillDataCache.h"

#include <algorithm>

#include "config/TablestoreSingle.h"

using ConfigData::Conf_CombineSkill;
using ConfigData::Conf_CombineSkill_Struct;

namespace {

// A part of 12 is compared with the rune's type, a part of 1001 with its ConfId. Null entries
// match nothing.
bool PartMatched(int part, std::span<const IRuneInfo* const> runes) {
    return std::any_of(runes.begin(), runes.end(), [part](const IRuneInfo* rune) {
        if (rune == nullptr) return false;
        return part <= ConfCombineSkillDataCache::RuneTypeMaxID ? static_cast<int>(rune->RuneType()) == part
                                                                : rune->ConfId() == part;
    });
}

}  // namespace

const Conf_CombineSkill_Struct* ConfCombineSkillDataCache::FindItemByRuneList(std::span<const IRuneInfo* const> runeList) {
    if (runeList.size() != 3) return nullptr;
    const Conf_CombineSkill* table = ConfigData::TablestoreSingle<Conf_CombineSkill>::ins();
    if (table == nullptr) return nullptr;
    for (const Conf_CombineSkill_Struct& row : table->DataList()) {
        // Neither order nor count matters: runes of types 1, 1 and 2 also satisfy parts 1, 2 and
        // 2.
        if (PartMatched(row.part1(), runeList) && PartMatched(row.part2(), runeList) && PartMatched(row.part3(), runeList))
            return &row;
    }
    return nullptr;
}
