#include "core/rune/GameRandomizerData.h"

#include <algorithm>

#include "config/ConfPropsDataCache.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/TablestoreSingle.h"
#include "engine/core/Saturating.h"
#include "framework/common/Logger.h"

namespace {

using ConfigData::Conf_Rune_Struct;
using ConfigData::Conf_TargetIDType_Enum;

// Whether a rune record belongs to the group an id type + id names.
bool InGroup(const Conf_Rune_Struct& row, Conf_TargetIDType_Enum idType, int id) {
    switch (idType) {
        case Conf_TargetIDType_Enum::ATTRIBUTE:
            return static_cast<int>(row.type()) == id;
        case Conf_TargetIDType_Enum::COLOR:
            return static_cast<int>(row.color()) == id;
        case Conf_TargetIDType_Enum::HIDE_TYPE:
            return row.hideType() == id;
        case Conf_TargetIDType_Enum::QUALITY:
            return static_cast<int>(row.quality()) == id;
        case Conf_TargetIDType_Enum::RUNE:
        case Conf_TargetIDType_Enum::FORM_PLATFORM:
            break;
    }
    return false;
}

}  // namespace

int GameRandomizerData::RuneWeightAdditionOf(int runeId) {
    for (const auto& [id, addition] : _runeWeightAdditionDic) {
        if (id == runeId) return addition;
    }
    return 0;
}

bool GameRandomizerData::TargetRuneIds(Conf_TargetIDType_Enum idType, int id, std::vector<int>& runeIds) {
    switch (idType) {
        case Conf_TargetIDType_Enum::RUNE:
            runeIds.push_back(id);
            return true;
        case Conf_TargetIDType_Enum::ATTRIBUTE:
        case Conf_TargetIDType_Enum::COLOR:
        case Conf_TargetIDType_Enum::HIDE_TYPE:
        case Conf_TargetIDType_Enum::QUALITY:
            if (const auto* runes = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins()) {
                for (const Conf_Rune_Struct& row : runes->DataList()) {
                    if (InGroup(row, idType, id)) runeIds.push_back(row.id());
                }
            }
            return true;
        case Conf_TargetIDType_Enum::FORM_PLATFORM:
            break;
    }
    Logger::ErrorFormat("参数超出范围: idType = {0}", static_cast<int>(idType));
    return false;
}

void GameRandomizerData::AddToRune(int runeId, int addition) {
    for (auto& entry : _runeWeightAdditionDic) {
        if (entry.first == runeId) {
            entry.second = engine::SaturatingAdd(entry.second, addition);
            return;
        }
    }
    _runeWeightAdditionDic.emplace_back(runeId, addition);
}

void GameRandomizerData::ReduceRune(int runeId, int reduce) {
    const auto found = std::find_if(_runeWeightAdditionDic.begin(), _runeWeightAdditionDic.end(),
                                    [runeId](const auto& entry) { return entry.first == runeId; });
    if (found == _runeWeightAdditionDic.end()) {
        // A rune without entry goes below its configured weight.
        _runeWeightAdditionDic.emplace_back(runeId, engine::SaturatingSub(0, reduce));
        return;
    }
    found->second = engine::SaturatingSub(found->second, reduce);
    if (found->second <= 0) _runeWeightAdditionDic.erase(found);
}

void GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum idType, int id, int addition) {
    if (idType == Conf_TargetIDType_Enum::FORM_PLATFORM) {
        Logger::Error("增加权重不能配置符文平台ID类型");
        return;
    }
    if (id == 0) {
        Logger::Error("全部都增加权重,没有意义!");
        return;
    }
    std::vector<int> runeIds;
    if (!TargetRuneIds(idType, id, runeIds)) return;
    for (const int runeId : runeIds) AddToRune(runeId, addition);
}

void GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum idType, int id, int reduce) {
    if (idType == Conf_TargetIDType_Enum::FORM_PLATFORM) {
        Logger::Error("减少权重不能配置符文平台ID类型");
        return;
    }
    if (id == 0) {
        Logger::Error("全部都减少权重,没有意义!");
        return;
    }
    std::vector<int> runeIds;
    if (!TargetRuneIds(idType, id, runeIds)) return;
    for (const int runeId : runeIds) ReduceRune(runeId, reduce);
}

void GameRandomizerData::OpenPropsPool(int poolId) {
    ConfPropsDataCache::OpenPool(poolId);
    _openingPools.push_back(poolId);
}

void GameRandomizerData::ClosePropsPool(int poolId) {
    ConfPropsDataCache::ClosePool(poolId);
    std::erase(_openingPools, poolId);
}

void GameRandomizerData::InitData() {
    ConfPropsDataCache::InitPool();
    _runeWeightAdditionDic.clear();
    _openingPools.clear();
}

Core::Archive::RandomizerDataArchive GameRandomizerData::CreateArchive() {
    Core::Archive::RandomizerDataArchive archive;
    archive._runeWeightAdditionDic = _runeWeightAdditionDic;
    archive._openingPools = _openingPools;
    return archive;
}

void GameRandomizerData::ApplyArchive(const Core::Archive::RandomizerDataArchive& archive) {
    for (const auto& saved : archive._runeWeightAdditionDic) {
        const int runeId = saved.first;
        const int addition = saved.second;
        const auto found = std::find_if(_runeWeightAdditionDic.begin(), _runeWeightAdditionDic.end(),
                                        [runeId](const auto& entry) { return entry.first == runeId; });
        if (found != _runeWeightAdditionDic.end()) {
            found->second = addition;
        } else {
            _runeWeightAdditionDic.emplace_back(runeId, addition);
        }
    }
    _openingPools = archive._openingPools;
    for (const int poolId : _openingPools) ConfPropsDataCache::OpenPool(poolId);
}

void GameRandomizerData::ResetForTests() {
    _onlyRandomHasEffectRune = false;
    _cantRandomCanUsedRune = false;
    _cantRandomCanMergeRune = false;
    _runeWeightAdditionDic.clear();
    _openingPools.clear();
}
