#include "core/effect/EffectFactory.h"

#include <algorithm>
#include <array>
#include <string>

#include "config/ConfigData/ConfEnum.h"
#include "config/TablestoreSingle.h"
#include "core/effect/damage/AddAtkAndDestroyTargetEffect.h"
#include "core/effect/damage/AddAtkOnTargetDestroyEffect.h"
#include "core/effect/damage/AddDamageOnFinishLottoEffect.h"
#include "core/effect/damage/AtkAddAllTargetDamageEffect.h"
#include "core/effect/damage/MultiplyDamageByAbsorbPropsCountEffect.h"
#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"
#include "core/effect/damage/MultiplyDamageByRoundDestroyRuneCountEffect.h"
#include "core/effect/damage/MultiplyDamageBySelfDamageEffect.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_EffectType_Enum;

namespace {

template <class T>
std::shared_ptr<BaseEffect> Make(const ConfigData::Conf_Effect_Struct& effectStruct) {
    return std::make_shared<T>(effectStruct);
}

// Types whose family is not built yet have no row here; GetBaseEffect reports them.
constexpr std::array kTypes{
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_ATK_ON_TARGET_DESTROY, &Make<AddAtkOnTargetDestroyEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT,
                         &Make<MultiplyDamageByDestroyTargetCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_ATK_AND_DESTROY_TARGET, &Make<AddAtkAndDestroyTargetEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_SELF_DAMAGE, &Make<MultiplyDamageBySelfDamageEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ADD_DAMAGE_ON_FINISH_LOTTO, &Make<AddDamageOnFinishLottoEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ABSORB_PROPS_COUNT,
                         &Make<MultiplyDamageByAbsorbPropsCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_ROUND_DESTROY_RUNE_COUNT,
                         &Make<MultiplyDamageByRoundDestroyRuneCountEffect>},
    EffectFactory::Entry{Conf_EffectType_Enum::ATK_ADD_ALL_TARGET_DAMAGE, &Make<AtkAddAllTargetDamageEffect>},
};

// Special variants built so far (none yet).
constexpr std::array<EffectFactory::SpecialEntry, 0> kSpecialTypes{};

constexpr std::array kTypesWithVariants{
    Conf_EffectType_Enum::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT,
    Conf_EffectType_Enum::EMISSION_BULLET_ADDITIONAL_DAMAGE,
    Conf_EffectType_Enum::ON_ADD_RUNE_FAIL_ADD_ATK,
    Conf_EffectType_Enum::ALL_RUNE_COLOR_TO_REPLACE_RUNE_COLOR,
};

// The member name, or the number for a value outside the enumeration.
std::string TypeName(Conf_EffectType_Enum type) {
    const std::string_view name = ConfigData::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

std::shared_ptr<BaseEffect> EffectFactory::GetEffect(int effectId) {
    const ConfigData::Conf_Effect* table = ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ins();
    const ConfigData::Conf_Effect_Struct* row = table != nullptr ? table->Item(effectId) : nullptr;
    if (row == nullptr) {
        Logger::Error("效果配置不存在,效果ID: " + std::to_string(effectId));
        return nullptr;
    }
    return GetEffect(*row);
}

std::shared_ptr<BaseEffect> EffectFactory::GetEffect(const ConfigData::Conf_Effect_Struct& effectStruct) {
    if (effectStruct.specialEffectsId() != 0) {
        if (std::shared_ptr<BaseEffect> special = GetSpecialEffect(effectStruct)) return special;
    }
    return GetBaseEffect(effectStruct);
}

std::shared_ptr<BaseEffect> EffectFactory::GetSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) {
    const Conf_EffectType_Enum type = effectStruct.effectType();
    const int specialId = effectStruct.specialEffectsId();
    if (!HasSpecialVariants(type)) {
        Logger::ErrorFormat("未实现'特殊'效果: {0},特殊效果ID: {1}", TypeName(type), specialId);
        return nullptr;
    }
    for (const SpecialEntry& entry : kSpecialTypes) {
        if (entry.type == type && entry.specialEffectsId == specialId) return entry.create(effectStruct);
    }
    Logger::Error("未实现的'特殊'效果: " + std::to_string(specialId));
    return nullptr;
}

std::shared_ptr<BaseEffect> EffectFactory::GetBaseEffect(const ConfigData::Conf_Effect_Struct& effectStruct) {
    for (const Entry& entry : kTypes) {
        if (entry.type == effectStruct.effectType()) return entry.create(effectStruct);
    }
    Logger::Error("未实现的效果: " + TypeName(effectStruct.effectType()));
    return nullptr;
}

std::span<const EffectFactory::Entry> EffectFactory::ListTypes() { return kTypes; }

std::span<const EffectFactory::SpecialEntry> EffectFactory::ListSpecialTypes() { return kSpecialTypes; }

bool EffectFactory::HasSpecialVariants(Conf_EffectType_Enum type) {
    return std::find(kTypesWithVariants.begin(), kTypesWithVariants.end(), type) != kTypesWithVariants.end();
}
