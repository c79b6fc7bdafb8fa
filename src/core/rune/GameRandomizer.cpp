/*
 * Makes new runes and items by random draws and picks the platform's runes for a spin. An ordinary
 * rune draw takes a quality first, by the role level's weights, then filters the runes of that
 * quality and hands the rest to RandomRuneOnRuneList, which picks by weight. The GenerateRunes
 * overload with a target type is a dispatcher onto the more specific generators. Boosts and
 * filters are shared state in GameRandomizerData, read during the draw, so they must be set
 * beforehand. A spin draws without replacement from a pool that GetCanLottoRuneList builds.
 */
#include "core/rune/GameRandomizer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/rune/ConfCanUsedEffectDataCache.h"
#include "config/ConfPropsDataCache.h"
#include "config/ConfRoleLvDataCache.h"
#include "config/ConfRuneDataCache.h"
#include "config/TablestoreSingle.h"
#include "core/battle/BattleManager.h"
#include "core/battle/Role.h"
#include "core/battle/props/BaseProps.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizerData.h"
#include "core/rune/RunePlatform.h"
#include "engine/random/Random.h"
#include "framework/common/Logger.h"

namespace {

using ConfigData::Conf_Qualitytype_Enum;
using ConfigData::Conf_Rune_Struct;
using ConfigData::Conf_TargetIDType_Enum;
using ConfigData::QualityWeightMap;
using CandidateList = std::vector<const Conf_Rune_Struct*>;

// draw(n): an integer in [0, n); 0 for n ≤ 0.
int Draw(std::int64_t n) { return engine::Random::Range(0, static_cast<int>(std::min<std::int64_t>(n, INT_MAX))); }

// A level without a row answers the static empty map, so a reference can be returned either way.
// With an empty map DrawRuneQuality comes out as QUALITY_WHITE.
const QualityWeightMap& RuneQualityWeights(const RandomizerBattleInfo& info) {
    static const QualityWeightMap kNone;
    const auto* level = ConfRoleLvDataCache::GetStructByRoleLv(info.roleId, info.roleLv);
    return level != nullptr ? level->runeQualityWeight() : kNone;
}

// Here an empty map leads to a total of 0, which GenerateProps answers with no item.
const QualityWeightMap& ItemQualityWeights(const RandomizerBattleInfo& info) {
    static const QualityWeightMap kNone;
    const auto* level = ConfRoleLvDataCache::GetStructByRoleLv(info.roleId, info.roleLv);
    return level != nullptr ? level->itemQualityWeight() : kNone;
}

// Walks the weights in order with r; the first entry with r < weight, else QUALITY_WHITE.
template <class Skip>
Conf_Qualitytype_Enum PickQuality(const QualityWeightMap& weights, int r, Skip skip) {
    // With weights 70, 25 and 5, r = 80 passes the first entry (80 − 70 = 10) and stops at the
    // second, as 10 < 25. The caller's total must leave out the same entries as `skip`, or r can
    // run past the end and turn into white.
    std::int64_t left = r;
    for (const QualityWeightMap::Entry& entry : weights) {
        if (skip(entry.quality)) continue;
        if (left < entry.weight) return entry.quality;
        left -= entry.weight;
    }
    return Conf_Qualitytype_Enum::QUALITY_WHITE;
}

Conf_Qualitytype_Enum DrawRuneQuality(const QualityWeightMap& weights, std::int64_t total, bool ignoreLvQuality) {
    // Ignoring the level weights gives each listed quality the same chance, even one with weight
    // 0. The level still decides which qualities are on the list.
    if (ignoreLvQuality) {
        const int index = Draw(static_cast<std::int64_t>(weights.size()));
        // Draw answers 0 for an empty list, an index no entry backs, so this test must come before
        // the access.
        if (weights.empty()) return Conf_Qualitytype_Enum::QUALITY_WHITE;
        return (weights.begin() + index)->quality;
    }
    return PickQuality(weights, Draw(total), [](Conf_Qualitytype_Enum) { return false; });
}

// The candidates minus the kinds already made; all of them when that leaves none.
CandidateList WithoutMade(const CandidateList& candidates, const GameRandomizer::RuneList& made) {
    // Kinds are compared by configuration id, since uids differ between runes of one kind.
    CandidateList fresh = candidates;
    std::erase_if(fresh, [&made](const Conf_Rune_Struct* row) {
        return std::any_of(made.begin(), made.end(),
                           [row](const std::shared_ptr<BaseRune>& rune) { return rune->ConfId() == row->id(); });
    });
    // Falling back to the full list allows repeats instead of failing: three runes wanted from two
    // kinds can give both kinds and then one of them again.
    return fresh.empty() ? candidates : fresh;
}

// The list works as an exclusion: a rune whose lottoType holds notShowType is left out, and an
// empty list excludes nothing.
bool ExcludedFrom(const Conf_Rune_Struct& row, ConfigData::Conf_RuneLottoType_Enum notShowType) {
    const auto& types = row.lottoType();
    return std::find(types.begin(), types.end(), notShowType) != types.end();
}

}  // namespace

// ---- The battle's role and items -------------------------------------------------------------------------

RandomizerBattleInfo GameRandomizer::BattleInfo() {
    // A value set for tests wins before the battle is looked at.
    if (_battleInfoForTests) return *_battleInfoForTests;
    RandomizerBattleInfo info;
    if (!BattleManager::HasIns()) return info;
    const BattleManager& battle = *BattleManager::Ins();
    // Role and items are filled separately, so a battle without role data still reports the items
    // held.
    if (const Role* role = battle.Role(); role != nullptr && role->Data() != nullptr) {
        info.roleId = role->Data()->RoleId();
        info.roleLv = role->Data()->Lv();
    }
    for (const std::shared_ptr<BaseProps>& props : battle.PropsList()) {
        if (props) info.heldPropsConfIds.push_back(props->ConfId());
    }
    return info;
}

// ---- Runes ---------------------------------------------------------------------------------------------------

GameRandomizer::RuneList GameRandomizer::GenerateRunes(int count, std::optional<ConfigData::Conf_RuneType_Enum> runeType,
                                                        std::optional<ConfigData::Conf_RuneColorType_Enum> runeColorType,
                                                        std::optional<int> hideType, bool ignoreLvQuality,
                                                        ConfigData::Conf_RuneLottoType_Enum notShowType) {
    RuneList result;
    if (count <= 0) return result;
    const QualityWeightMap& weights = RuneQualityWeights(BattleInfo());
    std::int64_t total = 0;
    // The total may stay 0 when the level is ignored, because DrawRuneQuality does not read it
    // then.
    if (!ignoreLvQuality) {
        for (const QualityWeightMap::Entry& entry : weights) total += entry.weight;
    }
    const auto* runeTable = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();

    // One budget serves the whole call and is not renewed per slot. Once it is spent, each later
    // slot gets a single try, so the result can be shorter than count.
    int budget = FailureBudget;
    for (int slot = 0; slot < count;) {
        const Conf_Qualitytype_Enum quality = DrawRuneQuality(weights, total, ignoreLvQuality);
        // Must be a copy: boosted rows are added to it and the filters erase from it.
        CandidateList candidates = ConfRuneDataCache::GetRunesByQuality(quality);
        // Boosted runes of a lower quality may appear in a higher draw, never the other way round.
        for (const auto& [runeId, addition] : GameRandomizerData::RuneWeightAdditionDic()) {
            // Zero and negative additions bring in no rune here, though RandomRuneOnRuneList still
            // counts them in the weight. The strict comparison keeps out runes of the drawn
            // quality, which are in the list already and would be entered twice.
            if (addition <= 0 || runeTable == nullptr) continue;
            const Conf_Rune_Struct* row = runeTable->Item(runeId);
            if (row != nullptr && row->quality() < quality) candidates.push_back(row);
        }
        // The tests add up, and an unset optional restricts nothing. Boosted rows were added
        // before this point, so they have to pass as well.
        std::erase_if(candidates, [&](const Conf_Rune_Struct* row) {
            if (ExcludedFrom(*row, notShowType)) return true;
            if (runeType && row->type() != *runeType) return true;
            if (runeColorType && row->color() != *runeColorType) return true;
            if (hideType && row->hideType() != *hideType) return true;
            if (GameRandomizerData::OnlyRandomHasEffectRune() && row->effect().empty()) return true;
            if (GameRandomizerData::CantRandomCanUsedRune() && ConfCanUsedEffectDataCache::CanUse(*row)) return true;
            if (GameRandomizerData::CantRandomCanMergeRune() && ConfRuneDataCache::CanMerge(row->id())) return true;
            return false;
        });
        if (candidates.empty()) {
            // With a budget of 3, the first two failures (3 to 2, 2 to 1) redraw the quality for
            // the same slot; the third brings it to 0 and gives the slot up.
            --budget;
            if (budget >= 1) continue;  // the same slot again, with a new quality draw
            Logger::Error("循环了100次,都没有合适的符文");
            ++slot;
            continue;
        }
        // An all-zero weight list yields nothing: the slot is given up.
        if (const Conf_Rune_Struct* record = RandomRuneOnRuneList(WithoutMade(candidates, result))) {
            result.push_back(std::make_shared<BaseRune>(record->id()));
        }
        ++slot;
    }
    return result;
}

GameRandomizer::RuneList GameRandomizer::GenerateRunes(int count, Conf_TargetIDType_Enum idType, int id, int uId,
                                                        bool ignoreLvQuality, ConfigData::Conf_RuneLottoType_Enum notShowType) {
    // Handled ahead of the zero test, because the id is 0 by rule for this type and would
    // otherwise lead to an unrestricted draw. A non-zero id is logged but does not stop the call.
    // uId matters on this path alone.
    if (idType == Conf_TargetIDType_Enum::FORM_PLATFORM) {
        if (id != 0) Logger::Error("FORM_PLATFORM 类型的ID参数必须是0");
        return GenerateRunesByPlatformRunes(count, uId);
    }
    // For the remaining types 0 means no restriction, so this is an ordinary draw.
    if (id == 0) return GenerateRunes(count, std::nullopt, std::nullopt, std::nullopt, ignoreLvQuality, notShowType);
    switch (idType) {
        case Conf_TargetIDType_Enum::RUNE: {
            const auto* runeTable = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
            // Checked before building, because BaseRune accepts an unknown id and would carry on
            // with an empty record.
            if (runeTable == nullptr || runeTable->Item(id) == nullptr) {
                Logger::ErrorFormat("符文配置不存在, 符文ID: {0}", id);
                return {};
            }
            // A named rune comes back once, whatever count says.
            return {std::make_shared<BaseRune>(id)};
        }
        case Conf_TargetIDType_Enum::ATTRIBUTE:
            return GenerateRunes(count, static_cast<ConfigData::Conf_RuneType_Enum>(id), std::nullopt, std::nullopt,
                                 ignoreLvQuality, notShowType);
        case Conf_TargetIDType_Enum::COLOR:
            return GenerateRunes(count, std::nullopt, static_cast<ConfigData::Conf_RuneColorType_Enum>(id), std::nullopt,
                                 ignoreLvQuality, notShowType);
        case Conf_TargetIDType_Enum::HIDE_TYPE:
            return GenerateRunes(count, std::nullopt, std::nullopt, id, ignoreLvQuality, notShowType);
        case Conf_TargetIDType_Enum::QUALITY:
            // With the quality given, the level weights, notShowType and the filters in
            // GameRandomizerData play no part.
            return GenerateSpecifyQualityRunes(count, static_cast<Conf_Qualitytype_Enum>(id));
        case Conf_TargetIDType_Enum::FORM_PLATFORM:
            break;
    }
    Logger::ErrorFormat("参数超出范围: idType = {0}", static_cast<int>(idType));
    return {};
}

GameRandomizer::RuneList GameRandomizer::GenerateSpecifyQualityRunes(int count, Conf_Qualitytype_Enum quality) {
    RuneList result;
    for (int slot = 0; slot < count; ++slot) {
        const CandidateList& candidates = ConfRuneDataCache::GetRunesByQuality(quality);
        // The quality is the same for each slot, so an empty list ends the whole batch.
        if (candidates.empty()) {
            Logger::Error("这个品质没有符文");
            break;
        }
        // Boosts still count here, since the pick goes through RandomRuneOnRuneList; a null pick
        // leaves the slot out.
        if (const Conf_Rune_Struct* record = RandomRuneOnRuneList(WithoutMade(candidates, result))) {
            result.push_back(std::make_shared<BaseRune>(record->id()));
        }
    }
    return result;
}

// Each pick becomes a new rune with its own uid, built from the kind's table row; buffs, counters
// and a changed colour of the original are not carried over. The rune with uid uId is left out as
// a model.
GameRandomizer::RuneList GameRandomizer::GenerateRunesByPlatformRunes(int count, int uId) {
    RuneList result;
    const RunePlatform* platform = RunePlatform::Current();
    for (int slot = 0; slot < count; ++slot) {
        RuneList candidates = platform != nullptr ? platform->OwnedRune() : RuneList{};
        std::erase_if(candidates, [uId](const std::shared_ptr<BaseRune>& rune) { return rune->Uid() == uId; });
        if (candidates.empty()) {
            Logger::Error("符文平台上没有符文");
            break;
        }
        RuneList fresh = candidates;
        std::erase_if(fresh, [&result](const std::shared_ptr<BaseRune>& rune) {
            return std::any_of(result.begin(), result.end(),
                               [&rune](const std::shared_ptr<BaseRune>& made) { return made->ConfId() == rune->ConfId(); });
        });
        const RuneList& pool = fresh.empty() ? candidates : fresh;
        // The draw is even over runes, not kinds: from A, A, A, B the first pick is A in three
        // cases of four. After that the copies of A are out of `fresh`, so the second pick is B.
        const std::shared_ptr<BaseRune>& picked = pool[static_cast<std::size_t>(Draw(static_cast<std::int64_t>(pool.size())))];
        result.push_back(std::make_shared<BaseRune>(picked->ConfId()));
    }
    return result;
}

const Conf_Rune_Struct* GameRandomizer::RandomRuneOnRuneList(const CandidateList& runeList) {
    // Shared by the sum and the walk, which must agree or r could run past the last row. With
    // weights 10, 30 and 0 and a boost of 20 on the third, the total is 60; r = 45 leaves 35, then
    // 5, and 5 < 20 picks the third.
    const auto effectiveWeight = [](const Conf_Rune_Struct& row) {
        return static_cast<std::int64_t>(row.weight()) + GameRandomizerData::RuneWeightAdditionOf(row.id());
    };
    std::int64_t total = 0;
    for (const Conf_Rune_Struct* row : runeList) total += effectiveWeight(*row);
    // A total of 0 gives r = 0, and 0 < 0 fails for each zero weight, so an empty or all-zero list
    // ends at the log and null. Callers have to test for that.
    std::int64_t r = Draw(total);
    for (const Conf_Rune_Struct* row : runeList) {
        const std::int64_t weight = effectiveWeight(*row);
        if (r < weight) return row;
        r -= weight;
    }
    Logger::Error("rune怎么会是空呢!!!");
    return nullptr;
}

// ---- Items ------------------------------------------------------------------------------------------------------

std::unique_ptr<BaseProps> GameRandomizer::GenerateProps() {
    // Qualities that turned out to have no candidate are kept here, so that later attempts share
    // the draw among the rest.
    std::vector<Conf_Qualitytype_Enum> excluded;
    const auto isExcluded = [&excluded](Conf_Qualitytype_Enum quality) {
        return std::find(excluded.begin(), excluded.end(), quality) != excluded.end();
    };
    for (int attempt = 1;; ++attempt) {
        const RandomizerBattleInfo info = BattleInfo();
        const QualityWeightMap& weights = ItemQualityWeights(info);
        std::int64_t total = 0;
        for (const QualityWeightMap::Entry& entry : weights) {
            if (!isExcluded(entry.quality)) total += entry.weight;
        }
        // Either the level has no weights or the qualities that carry weight are used up.
        if (total < 1) return nullptr;
        // The walk skips what the total left out. With weights 50, 30 and 20 and the first
        // excluded, the total is 50; r = 35 leaves 5 after the second and picks the third.
        const Conf_Qualitytype_Enum quality = PickQuality(weights, Draw(total), isExcluded);

        std::vector<const ConfigData::Conf_Item_Struct*> candidates = ConfPropsDataCache::GetPropsByQuality(quality);
        // An item already held stays in only if its row allows repeats.
        std::erase_if(candidates, [&info](const ConfigData::Conf_Item_Struct* item) {
            if (item->repeatDrop()) return false;
            const auto& held = info.heldPropsConfIds;
            return std::find(held.begin(), held.end(), item->id()) != held.end();
        });
        if (!candidates.empty()) {
            const auto* picked = candidates[static_cast<std::size_t>(Draw(static_cast<std::int64_t>(candidates.size())))];
            return std::make_unique<BaseProps>(picked->id());
        }
        excluded.push_back(quality);
        // attempt counts from 1, so with a limit of 3 the third quality without a candidate ends
        // the search.
        if (attempt >= PropsAttempts) return nullptr;
    }
}

// ---- The spin -----------------------------------------------------------------------------------------------------

void GameRandomizer::LottoOnce(RuneList& selectedList, int count) {
    RuneList pool = GetCanLottoRuneList();
    // Needed because the loop indexes the pool. Nothing in the loop changes the platform, so a
    // refill has runes whenever this first pool had.
    if (pool.empty()) return;
    for (int i = 0; i < count; ++i) {
        // No rune comes up twice before the pool is used up. Five picks from three runes take each
        // once, then two of them again. Picks are appended; selectedList is not cleared.
        if (pool.empty()) pool = GetCanLottoRuneList();
        const std::size_t index = static_cast<std::size_t>(Draw(static_cast<std::int64_t>(pool.size())));
        selectedList.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

GameRandomizer::RuneList GameRandomizer::GetCanLottoRuneList() {
    const RunePlatform* platform = RunePlatform::Current();
    RuneList runes = platform != nullptr ? platform->OwnedRune() : RuneList{};
    // An empty machine (every rune destroyed) is a state of play, not a fault: nothing to pick.
    if (runes.empty()) return runes;
    // platform is not null here: without one the list was empty and the function has already
    // returned.
    std::erase_if(runes, [platform](const std::shared_ptr<BaseRune>& rune) { return platform->IsLottoIgnored(*rune); });
    if (runes.empty()) {
        Logger::Error("全忽略了??逻辑有没有问题!");
        return runes;
    }
    // A second list, so that the runes before the range filter remain for the fallback.
    RuneList inRange = runes;
    std::erase_if(inRange, [platform](const std::shared_ptr<BaseRune>& rune) {
        return !RunePlatform::RuneIsInRange(nullptr, *rune, platform->LottoRange());
    });
    // A range without an eligible rune is not binding: the pool is then each rune that is not
    // ignored. With one rune in range the pool is that rune alone, and LottoOnce picks it again
    // after each refill.
    return inRange.empty() ? runes : inRange;
}
