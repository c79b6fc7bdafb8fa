/*
 * Decides whether a rune is a tool and which target it may be used on, by looking effect ids up in
 * the Conf_CanUsedEffect table. CanUse asks whether a record has such an effect at all. CanUseTo
 * takes the tool's first listed effect, tests the target's cell, then compares the one attribute
 * that row names. Without the table both answer false.
 */
#include "core/rune/ConfCanUsedEffectDataCache.h"

#include <string>

#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "config/TablestoreSingle.h"
#include "core/rune/RuneRange.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_CanUsedEffect;
using ConfigData::Conf_CanUsedEffect_Struct;
using ConfigData::Conf_TargetIDType_Enum;

bool ConfCanUsedEffectDataCache::CanUse(const ConfigData::Conf_Rune_Struct& confRune) {
    const Conf_CanUsedEffect* table = ConfigData::TablestoreSingle<Conf_CanUsedEffect>::ins();
    if (table == nullptr) return false;
    for (int effectId : confRune.effect()) {
        if (table->Item(effectId) != nullptr) return true;
    }
    return false;
}

bool ConfCanUsedEffectDataCache::CanUseTo(const IRuneInfo& toolRune, const IRuneInfo& usedRune) {
    const Conf_CanUsedEffect* table = ConfigData::TablestoreSingle<Conf_CanUsedEffect>::ins();
    if (table == nullptr) return false;
    const Conf_CanUsedEffect_Struct* row = nullptr;
    for (int i = 0; i < toolRune.EffectCount() && row == nullptr; ++i) row = table->Item(toolRune.EffectConfIdAt(i));
    if (row == nullptr) return false;

    // The range comes first, so a row that accepts any rune still restricts the cell.
    if (!RuneRange::IsInRange(std::nullopt, RuneCell{usedRune.PosX(), usedRune.PosY()}, row->effectRangeType())) return false;
    // Tested ahead of the zero id below, which would otherwise let this type through as "any
    // rune".
    if (row->usedToIdType() == Conf_TargetIDType_Enum::FORM_PLATFORM) {
        Logger::Error("FORM_PLATFORM 不能作为筛选Id参数");
        return false;
    }
    if (row->usedToID() == 0) return true;

    switch (row->usedToIdType()) {
        case Conf_TargetIDType_Enum::RUNE:
            return usedRune.ConfId() == row->usedToID();
        case Conf_TargetIDType_Enum::ATTRIBUTE:
            return static_cast<int>(usedRune.RuneType()) == row->usedToID();
        case Conf_TargetIDType_Enum::COLOR:
            return static_cast<int>(usedRune.RuneColorType()) == row->usedToID();
        case Conf_TargetIDType_Enum::HIDE_TYPE:
            return usedRune.HideType() == row->usedToID();
        case Conf_TargetIDType_Enum::QUALITY:
            return static_cast<int>(usedRune.RuneQuality()) == row->usedToID();
        case Conf_TargetIDType_Enum::FORM_PLATFORM:
            break;
    }
    // Reached by a type outside the cases above; one without a name is logged as its number.
    const std::string_view name = ConfigData::EnumName(row->usedToIdType());
    Logger::Error("未实现的目标ID类型,类型: " +
                  (name.empty() ? std::to_string(static_cast<int>(row->usedToIdType())) : std::string(name)));
    return false;
}
